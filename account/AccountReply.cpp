/*
 * Reads an account-server reply into an AccountReply. A value that is not a map, or a map without
 * a usable "result", comes back unreadable, and AccountReply then handles it as a refusal.
 */
#include "AccountReply.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"

#include <QJsonDocument>
#include <QVariantMap>

AccountReply AccountReply::fromReply(const QVariant &reply)
{
    AccountReply read;
    if (reply.metaType().id() != QMetaType::QVariantMap) {
        qWarning("AccountReply: the reply is not a JSON object");
        return read;
    }
    const QVariantMap fields = reply.toMap();
    // "desc" and "token" are read before the result checks, so an unreadable reply still carries
    // its "desc" for refusalNotice.
    read.desc = fields.value(QStringLiteral("desc")).toString();
    read.token = fields.value(QStringLiteral("token")).toString();
    if (!fields.contains(QStringLiteral("result"))) {
        qWarning("AccountReply: the reply has no \"result\"");
        return read;
    }
    // A result that CheckedNumber cannot turn into an integer leaves readable false:
    // {"result":"0"} succeeds, while {"desc":"x"} without a result is refused with notice "x".
    const std::optional<qint64> result = CheckedNumber::toInteger(fields.value(QStringLiteral("result")), "result");
    if (!result)
        return read;
    read.readable = true;
    read.result = *result;
    return read;
}

QString AccountReply::refusalNotice() const
{
    // A readable refusal with an empty "desc" returns that empty text; only an unreadable reply
    // without one falls back to the network-error notice.
    if (readable || !desc.isEmpty())
        return desc;
    return LocalizedString(QStringLiteral("network_error"));
}

QString AccountReply::describe(const QVariant &reply)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact));
}
