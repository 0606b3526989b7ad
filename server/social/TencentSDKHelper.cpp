/*
 * Wraps the QQ kit in one shared object. registerApp stores the app id and redirect URI and builds
 * the authorisation object. tencentOAuth() rebuilds that object from the stored values whenever it
 * is missing, so setAppId or setRedirectURI only take effect on a newly built object.
 * checkTencentOAuthValid discards an object whose expiry has passed. Returning URLs go first to
 * the authorisation handler and then to the message interface, and every kit callback is forwarded
 * to whichever login or share delegate is set at that moment.
 */
#include "TencentSDKHelper.h"

#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "platform/social/TencentOAuth.h"
#include "server/social/TencentSDKLoginDelegate.h"

TencentSDKHelper *TencentSDKHelper::sharedSDKHelper()
{
    // SingletonHolder hands back the same instance on every call; the static handleOpenURL reaches
    // the callbacks through it.
    return SingletonHolder<TencentSDKHelper>::instance();
}

TencentSDKHelper::TencentSDKHelper() = default;
TencentSDKHelper::~TencentSDKHelper() = default;

void TencentSDKHelper::registerApp(const QString &appId, const QString &withRedirectUri)
{
    m_appId = appId;
    m_redirectURI = withRedirectUri;
    // Replaces any earlier authorisation object, so a second registration destroys the previous
    // session object.
    m_tencentOAuth = std::make_unique<TencentOAuth>(appId, this);
    m_tencentOAuth->setRedirectURI(withRedirectUri);
    // Runs right after building a fresh object, so it only resets when the new object's expiry
    // already lies at or before now; tencentOAuth() then builds another.
    checkTencentOAuthValid();
}

TencentOAuth *TencentSDKHelper::tencentOAuth()
{
    if (!m_tencentOAuth) {
        m_tencentOAuth = std::make_unique<TencentOAuth>(m_appId, this);
        m_tencentOAuth->setRedirectURI(m_redirectURI);
    }
    return m_tencentOAuth.get();
}

void TencentSDKHelper::setTencentOAuth(std::unique_ptr<TencentOAuth> oauth)
{
    m_tencentOAuth = std::move(oauth);
}

void TencentSDKHelper::checkTencentOAuthValid()
{
    // An expiry exactly equal to now counts as expired, because the comparison is <=.
    if (m_tencentOAuth && m_tencentOAuth->expirationDate() <= Clock::now())
        m_tencentOAuth.reset();
    tencentOAuth();
}

void TencentSDKHelper::logout()
{
    tencentOAuth()->logout(this);
}

bool TencentSDKHelper::handleOpenURL(const QUrl &url)
{
    if (TencentOAuth::HandleOpenURL(url))
        return true;
    return QQApiInterface::handleOpenURL(url, sharedSDKHelper());
}

void TencentSDKHelper::tencentDidLogin()
{
    if (m_loginDelegate)
        m_loginDelegate->tencentDidLogin();
}

void TencentSDKHelper::tencentDidNotLogin(bool cancelled)
{
    if (m_loginDelegate)
        m_loginDelegate->tencentDidNotLogin(cancelled);
}

void TencentSDKHelper::tencentDidNotNetWork()
{
    if (m_loginDelegate)
        m_loginDelegate->tencentDidNotNetWork();
}

void TencentSDKHelper::getUserInfoResponse(const SocialKitResponse &response)
{
    if (m_loginDelegate)
        m_loginDelegate->getUserInfoResponse(response);
}

void TencentSDKHelper::tencentOAuthDoCloseViewController(TencentOAuth *oauth, QObject *viewController)
{
    if (m_loginDelegate)
        m_loginDelegate->tencentOAuthDoCloseViewController(oauth, viewController);
}

void TencentSDKHelper::onReq(const QVariantMap &request)
{
    if (m_shareDelegate)
        m_shareDelegate->onReq(request);
}

void TencentSDKHelper::onResp(const SocialKitResponse &response)
{
    if (m_shareDelegate)
        m_shareDelegate->onResp(response);
}

void TencentSDKHelper::isOnlineResponse(const QVariantMap &response)
{
    if (m_shareDelegate)
        m_shareDelegate->isOnlineResponse(response);
}
