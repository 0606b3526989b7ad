#pragma once

#include "platform/social/SocialKitResponse.h"

class TencentOAuth;

// What the QQ kit's authorisation object tells its delegate; every method is optional.
class TencentSessionDelegate
{
public:
    virtual ~TencentSessionDelegate() = default;
    virtual void tencentDidLogin() {}
    virtual void tencentDidNotLogin(bool cancelled) { (void)cancelled; }
    virtual void tencentDidNotNetWork() {}
    virtual void tencentDidLogout() {}
    // The answer to getUserInfo: status 0 on success, the user's fields in the values.
    virtual void getUserInfoResponse(const SocialKitResponse &response) { (void)response; }
    virtual void tencentOAuthDoCloseViewController(TencentOAuth *oauth, QObject *viewController)
    {
        (void)oauth;
        (void)viewController;
    }
};

// What the QQ kit's message (share) handling tells its delegate; every method is optional.
class QQApiInterfaceDelegate
{
public:
    virtual ~QQApiInterfaceDelegate() = default;
    virtual void onReq(const QVariantMap &request) { (void)request; }
    virtual void onResp(const SocialKitResponse &response) { (void)response; }
    virtual void isOnlineResponse(const QVariantMap &response) { (void)response; }
};
