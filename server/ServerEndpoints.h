#pragma once

#include <QString>
#include <QtGlobal>

// The one place for the addresses and fixed secrets of the maker's servers. Each address
// is a built-in constant that an environment variable can point elsewhere, for example
// at the local peers:
//   QZV_DATA_SERVER_URL      the data server (encrypted JSON envelope)
//   QZV_ACCOUNT_SERVER_URL   the account server (signed form requests)
//   QZV_FILE_SERVICE_URL     the file service of the cloud synchronisation (multipart)
//   QZV_WEATHER_SERVICE_URL  the weather service (air quality by city code)
namespace ServerEndpoints {

// "http://<host>:2761", requests go to the root.
QString dataServerUrl();
// "http://<host>:7892/", followed directly by a path such as "lapi/login".
QString accountServerUrl();

// "http://<data server host>:8080", followed by a path such as
// "/zolt/services/FileService/fileDownLoad".
QString fileServiceUrl();

// "http://<weather host>:8080", followed by a path such as "/=/pm2_5?cityid=...".
QString weatherServiceUrl();

// Every request waits this long for the server before it fails as timed out.
inline constexpr double requestTimeoutSeconds = 30.0;

// The file service's requests carry whole archives and wait longer.
inline constexpr double fileServiceTimeoutSeconds = 60.0;

// However busy a server keeps a request (a reply trickling in byte by byte), the request
// fails as timed out after this long.
inline constexpr double requestDeadlineSeconds = 120.0;
inline constexpr double fileServiceDeadlineSeconds = 600.0;

// The largest replies taken: every JSON reply (the data server's enciphered ones too), and
// the file service's archives, which are streamed into a file of the work folder.
inline constexpr qint64 jsonReplyByteLimit = 4LL * 1024 * 1024;
inline constexpr qint64 archiveByteLimit = 64LL * 1024 * 1024;

// The DES key of the data server's envelope and replies.
inline constexpr const char *dataServerKey = "k7_m3q9r";
// The application's identity in the data server's head: the decimal texts of two fixed
// 64-bit numbers, "lsb" negative, "msb" positive.
inline constexpr const char *dataServerLsb = "-4836129473650218347";
inline constexpr const char *dataServerMsb = "7216495830172648391";

// Appended to the signed values before the account server's MD5 "sign" (36 characters).
inline constexpr const char *accountSignConstant = "qzvBand#acct$sign:2016/v2.3-7Kp9Wm4x";
// The account server's device-information substitution: the character at position k of
// the destination alphabet is sent as the character at position k of the source alphabet
// (72 characters each). The padding sign "=" is not in the destination alphabet, so it
// is dropped.
inline constexpr const char *accountCharCodeSourceString =
    "es/X3A7Op1dr~nhi0Za4HVL-!qyS.wDzvEYBxbMk9CmR2jouF6tcf*P(WNU_ITG8+JQlKg'5";
inline constexpr const char *accountCharCodeDestinationString =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/-_.!*~'(";

// The messenger's device QR links ("http://<host>/d/<ticket>") and the prefix of its
// official accounts' user names.
inline constexpr const char *wechatDeviceQrHost = "we.qq.com";
inline constexpr const char *wechatOfficialAccountPrefix = "gh_";

} // namespace ServerEndpoints
