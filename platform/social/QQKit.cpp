/*
 * QQ's variant of the local kit. sendImage answers at once with a QQSendResult and otherwise goes
 * through sendShare. The two overrides give QQ's authorisation codes and a share reply carrying
 * result text, an error description, a type and extended information.
 */
#include "QQKit.h"

QQKit::QQKit()
    : LocalSocialKit(QStringLiteral("qq"), QStringLiteral("tencent"), QStringLiteral("com.tencent.mqq"))
{
}

QQSendResult QQKit::sendImage(const QQImageObject &image)
{
    // These are the same checks as shareRefusal, in the same order, but each gets its own code.
    // The refusing setting makes sendShare return false, which maps to Refused.
    if (!isRegistered())
        return QQSendResult::NotRegistered;
    if (!settings().installed)
        return QQSendResult::NotInstalled;
    if (!settings().apiSupported)
        return QQSendResult::NotSupported;
    const bool sent = sendShare(QStringLiteral("imageObject"),
                                {{QStringLiteral("title"), image.title}, {QStringLiteral("description"), image.description}},
                                image.data, image.previewImageData);
    return sent ? QQSendResult::Sent : QQSendResult::Refused;
}

bool QQKit::authorize(const QStringList &permissions)
{
    // The permissions are kept even when the authorisation is then refused for a missing
    // registration or app.
    m_permissions = permissions;
    return LocalSocialKit::authorize();
}

qint64 QQKit::authorizationStatus(SocialKitSettings::Authorization authorization) const
{
    switch (authorization) {
    case SocialKitSettings::Authorization::Granted: return 0;
    case SocialKitSettings::Authorization::Cancelled: return -2;
    case SocialKitSettings::Authorization::NoNetwork: return noNetworkStatus;
    // Refused and Failed both answer -1.
    default: return -1;
    }
}

QVariantMap QQKit::shareReplyValues(qint64 status) const
{
    const bool sent = status == 0;
    // -4 is QQ's cancel. Any other non-zero status, including the -1 of a failed outbox write,
    // reads as a failed share.
    const bool cancelled = status == -4;
    return {{QStringLiteral("status"), status},
            {QStringLiteral("result"), QString::number(status)},
            {QStringLiteral("errorDescription"), sent        ? QString()
                                                 : cancelled ? QStringLiteral("the user cancelled")
                                                             : QStringLiteral("the share failed")},
            {QStringLiteral("type"), 2},
            {QStringLiteral("extendInfo"), QString()}};
}
