#pragma once

#include "platform/social/LocalSocialKit.h"
#include "platform/social/SocialShareRequests.h"

#include <QStringList>

// QQ's kit: image shares answered at once with a result code and later by QQ's reply (a
// result text "0" sent, "-4" cancelled, or another, with an error description, a type and
// extended information), and the authorisation with a permission list.
class QQKit : public LocalSocialKit
{
public:
    // The answer's status when the phone has no network during the authorisation.
    static constexpr qint64 noNetworkStatus = -5;

    QQKit();

    QQSendResult sendImage(const QQImageObject &image);
    bool authorize(const QStringList &permissions);
    // The permissions of the latest authorisation.
    QStringList permissions() const { return m_permissions; }

protected:
    qint64 authorizationStatus(SocialKitSettings::Authorization authorization) const override;
    QVariantMap shareReplyValues(qint64 status) const override;

private:
    QStringList m_permissions;
};
