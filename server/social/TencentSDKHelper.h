#pragma once

#include "platform/social/TencentSessionDelegate.h"

#include <QString>
#include <QUrl>

#include <memory>

class TencentOAuth;
class TencentSDKLoginDelegate;
class TencentSDKShareDelegate;

// The application's one object around the QQ kit: it registers the application, owns the
// kit's authorisation object, takes the URLs with which the QQ app returns, and passes the
// kit's login callbacks to the visible login screen and its share callbacks to the visible
// share screen. Callbacks that arrive while no screen listens are dropped.
class TencentSDKHelper : public TencentSessionDelegate, public QQApiInterfaceDelegate
{
public:
    static TencentSDKHelper *sharedSDKHelper();

    TencentSDKHelper();
    ~TencentSDKHelper() override;

    void registerApp(const QString &appId, const QString &withRedirectUri);
    // The authorisation object; made from appId and redirectURI when there is none.
    TencentOAuth *tencentOAuth();
    void setTencentOAuth(std::unique_ptr<TencentOAuth> oauth);
    // Drops an expired authorisation (no expiry date counts as expired), then makes sure one exists.
    void checkTencentOAuthValid();
    void logout();
    static bool handleOpenURL(const QUrl &url);

    QString appId() const { return m_appId; }
    void setAppId(const QString &appId) { m_appId = appId; }
    QString redirectURI() const { return m_redirectURI; }
    void setRedirectURI(const QString &uri) { m_redirectURI = uri; }
    TencentSDKLoginDelegate *loginDelegate() const { return m_loginDelegate; }
    void setLoginDelegate(TencentSDKLoginDelegate *delegate) { m_loginDelegate = delegate; }
    TencentSDKShareDelegate *shareDelegate() const { return m_shareDelegate; }
    void setShareDelegate(TencentSDKShareDelegate *delegate) { m_shareDelegate = delegate; }

    // The kit's authorisation callbacks, passed on to the login delegate.
    void tencentDidLogin() override;
    void tencentDidNotLogin(bool cancelled) override;
    void tencentDidNotNetWork() override;
    void tencentDidLogout() override {}
    void getUserInfoResponse(const SocialKitResponse &response) override;
    void tencentOAuthDoCloseViewController(TencentOAuth *oauth, QObject *viewController) override;
    // The kit's message callbacks, passed on to the share delegate.
    void onReq(const QVariantMap &request) override;
    void onResp(const SocialKitResponse &response) override;
    void isOnlineResponse(const QVariantMap &response) override;

private:
    QString m_appId;
    QString m_redirectURI;
    std::unique_ptr<TencentOAuth> m_tencentOAuth;
    TencentSDKLoginDelegate *m_loginDelegate = nullptr;
    TencentSDKShareDelegate *m_shareDelegate = nullptr;
};
