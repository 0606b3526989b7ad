#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// What the login screen reads from the account server's sign-in replies.
namespace LoginReply {

// The notice key of a refused login: the server's known "desc" texts compared whole, then
// the locked-account text sought anywhere, else "login_fail".
QString refusalNoticeKey(const QString &desc);
// The name shown for the account: "nickname", else "fs_name" (both trimmed), cut before the
// first "@"; "未命名" when both are empty.
QString userName(const QString &nickname, const QString &fsName);
// The reply's "result" is a whole 0 (a number or a decimal text).
bool succeeded(const QVariant &reply);
// A code of a data-server reply object: `whenAbsent` when the key is missing, nothing when
// its value is no whole number.
std::optional<qint64> code(const QVariant &reply, const QString &key, std::optional<qint64> whenAbsent);
// The account id of an accepted reply: "openid" when it is a non-empty text, else empty.
QString openId(const QVariant &reply);
// The reply's value for the key as text ("" when absent or not a text or number).
QString text(const QVariant &reply, const QString &key);

} // namespace LoginReply
