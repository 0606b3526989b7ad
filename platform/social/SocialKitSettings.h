#pragma once

#include <QString>

class QJsonObject;

// How a simulated social app behaves, one set per kit. Tests set it on the kit; a run reads
// it from "SocialKits.json" in the data folder when that file exists:
//
//   { "wechat": { "installed": true, "apiSupported": true, "refusing": false, "replyStatus": -2 },
//     "weibo":  { "authorization": "refused", "userInfoErrorCode": 20003, "userRequestFails": false },
//     "qq":     { "authorization": "noNetwork", "emptyAccessToken": false, "userInfoRefused": false,
//                 "userInfoReturnCode": 100030, "replyStatus": -4 } }
//
// Every key is optional; a missing one keeps the default (an app that is there and says yes).
struct SocialKitSettings {
    // What the user does in the app when asked for an authorisation.
    enum class Authorization { Granted, Cancelled, Refused, Failed, NoNetwork };

    bool installed = true;
    bool apiSupported = true;
    // The kit refuses every share although the app is there.
    bool refusing = false;
    // The status of the app's answer to a share: 0 sent, the messenger's -2 and the
    // microblog's -1 cancelled, QQ's -4 cancelled, anything else failed.
    qint64 replyStatus = 0;
    Authorization authorization = Authorization::Granted;
    // QQ: a login without an access token; the user-information request refused at once.
    bool emptyAccessToken = false;
    bool userInfoRefused = false;
    // QQ's return code of the user information; the microblog's "error_code" of the user reply
    // (20003: the account cannot be used). 0: the user's information.
    qint64 userInfoReturnCode = 0;
    // The microblog's user request fails in transport.
    bool userRequestFails = false;

    static QString filePath();
    // The settings of the kit named `kit` in the file; the defaults (and a log line) when the
    // file is unreadable, and the defaults for a kit it does not name.
    static SocialKitSettings fromFile(const QString &path, const QString &kit);
    static SocialKitSettings fromJson(const QJsonObject &object, const QString &kit);
};
