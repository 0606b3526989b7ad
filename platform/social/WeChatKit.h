#pragma once

#include "platform/social/LocalSocialKit.h"
#include "platform/social/SocialShareRequests.h"

// The messenger's kit: image messages to a chat or the moments, and the jump to an official
// account's profile. Each answers at once whether the kit took the request.
class WeChatKit : public LocalSocialKit
{
public:
    WeChatKit();

    bool sendImageMessage(const WeChatImageMessage &message);
    bool sendProfileJump(const WeChatProfileRequest &request);

protected:
    qint64 authorizationStatus(SocialKitSettings::Authorization authorization) const override;
};
