/*
 * Passes the messenger's share requests to the local kit. Each request is checked and turned into
 * a named share with its fields and data, then given to sendShare, whose result is returned at
 * once. authorizationStatus maps the kit's authorisation settings to the messenger's status codes.
 */
#include "WeChatKit.h"

WeChatKit::WeChatKit()
    : LocalSocialKit(QStringLiteral("wechat"), QString(), QStringLiteral("com.tencent.xin"))
{
}

bool WeChatKit::sendImageMessage(const WeChatImageMessage &message)
{
    // Only the chat and moments scenes pass; any other value is logged and refused before
    // sendShare.
    if (message.scene != WeChatImageMessage::sceneSession && message.scene != WeChatImageMessage::sceneTimeline) {
        qWarning("wechat share refused: unknown scene %lld", qlonglong(message.scene));
        return false;
    }
    return sendShare(QStringLiteral("imageMessage"),
                     {{QStringLiteral("scene"), message.scene}, {QStringLiteral("bText"), message.bText}},
                     message.imageData, message.thumbData);
}

bool WeChatKit::sendProfileJump(const WeChatProfileRequest &request)
{
    // Carries no image or thumbnail data, only the three profile fields.
    return sendShare(QStringLiteral("profileJump"),
                     {{QStringLiteral("profileType"), request.profileType},
                      {QStringLiteral("username"), request.username},
                      {QStringLiteral("extMsg"), request.extMsg}},
                     {}, {});
}

qint64 WeChatKit::authorizationStatus(SocialKitSettings::Authorization authorization) const
{
    // The messenger's codes: -2 cancelled, -4 refused, -1 anything else.
    switch (authorization) {
    case SocialKitSettings::Authorization::Granted: return 0;
    case SocialKitSettings::Authorization::Cancelled: return -2;
    case SocialKitSettings::Authorization::Refused: return -4;
    default: return -1;
    }
}
