#pragma once

#include "platform/social/SocialKitResponse.h"

// What a social kit tells the object that handed it an opened URL (both optional).
class SocialKitDelegate
{
public:
    virtual ~SocialKitDelegate() = default;
    virtual void didReceiveRequest(const QVariantMap &request) { (void)request; }
    virtual void didReceiveResponse(const SocialKitResponse &response) { (void)response; }
};
