#pragma once

#include "platform/social/SocialKitResponse.h"

// A screen that takes the microblog kit's authorisation answer (the login screen).
class QZVSinaWeiboAuthReceiver
{
public:
    virtual ~QZVSinaWeiboAuthReceiver() = default;
    virtual void setSinaWeiboAuthResponse(const SocialKitResponse &response) = 0;
};
