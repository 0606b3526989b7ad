/*
 * Turns the account server's sign-in replies into what the login screen needs: a notice key for a
 * refusal, a display name, a success test, numeric codes, the open id and plain texts. Each reader
 * takes the reply as a map, so a non-map reply acts as an empty one and gives the absent result.
 */
#include "LoginReply.h"

#include "platform/CheckedNumber.h"
#include "store/helpers/BOAssistor.h"

#include <QVariantMap>

#include <array>
#include <utility>

namespace LoginReply {

namespace {

const QString lockedText = QStringLiteral("您的帐号已被锁定");

// Only the first "@" counts: "a@b@c" becomes "a", and a name without "@" is kept whole.
QString cutAtAt(const QString &name)
{
    const qsizetype at = name.indexOf(QLatin1Char('@'));
    return at < 0 ? name : name.left(at);
}

} // namespace

QString refusalNoticeKey(const QString &desc)
{
    static const std::array<std::pair<const char16_t *, const char *>, 6> known{{
        {u"密码错误，再输错1次将会锁定帐号。", "email_login_error1"},
        {u"密码错误，再输错2次将会锁定帐号。", "email_login_error2"},
        {u"密码错误，再输错3次将会锁定帐号。", "email_login_error3"},
        {u"密码错误，再输错4次将会锁定帐号。", "email_login_error4"},
        {u"密码错误", "password_error"},
        {u"用户不存在", "user_not_exist"},
    }};
    // Whole-text comparison, so the shorter password entry matches only a desc that is exactly
    // that text and never one of the four longer ones.
    for (const auto &[serverText, key] : known)
        if (desc == QString::fromUtf16(serverText))
            return QString::fromLatin1(key);
    // The locked text is searched for anywhere in desc, and only after every exact match has
    // failed.
    if (desc.contains(lockedText))
        return QStringLiteral("email_login_error5");
    return QStringLiteral("login_fail");
}

QString userName(const QString &nickname, const QString &fsName)
{
    // A trimmed nickname such as " bob@mail " becomes "bob"; "fs_name" is used only when the
    // trimmed nickname is empty.
    const QString nick = BOAssistor::stringTrim(nickname);
    if (!nick.isEmpty())
        return cutAtAt(nick);
    const QString second = BOAssistor::stringTrim(fsName);
    if (!second.isEmpty())
        return cutAtAt(second);
    return QStringLiteral("未命名");
}

bool succeeded(const QVariant &reply)
{
    const QVariant result = reply.toMap().value(QStringLiteral("result"));
    // A missing "result", or a reply that is not a map, counts as failure rather than as 0.
    if (!result.isValid())
        return false;
    const std::optional<qint64> value = CheckedNumber::toInteger(result, "login reply result");
    return value && *value == 0;
}

std::optional<qint64> code(const QVariant &reply, const QString &key, std::optional<qint64> whenAbsent)
{
    const QVariantMap map = reply.toMap();
    if (!map.contains(key))
        return whenAbsent;
    return CheckedNumber::toInteger(map.value(key), "data server reply code");
}

QString openId(const QVariant &reply)
{
    const QVariant id = reply.toMap().value(QStringLiteral("openid"));
    // Only a value stored as a string counts; a numeric openid gives an empty id.
    return id.metaType().id() == QMetaType::QString ? id.toString() : QString();
}

QString text(const QVariant &reply, const QString &key)
{
    const QVariant value = reply.toMap().value(key);
    // Numbers convert, so 12 gives "12"; a nested object gives "" even though it cannot be shown
    // as text.
    return value.canConvert<QString>() && value.metaType().id() != QMetaType::QVariantMap ? value.toString() : QString();
}

} // namespace LoginReply
