/*
 * Keeps the login state of an authorisation object and sends its answers to the session delegate.
 * Each object registers its app id with the kit and joins a static list of live objects.
 * HandleOpenURL searches that list to give a returned login URL to the object with the matching
 * scheme, and that object stores the open id, token and expiry. getUserInfo reads that state and
 * answers later on the scheduler, while QQApiInterface::handleOpenURL passes share answers through
 * a short-lived forwarder.
 */
#include "TencentOAuth.h"

#include "platform/CheckedNumber.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/social/LocalSocialKit.h"
#include "platform/social/QQKit.h"
#include "platform/social/SocialKitDelegate.h"
#include "platform/social/SocialKits.h"
#include "platform/social/TencentSessionDelegate.h"

#include <QList>
#include <QUrlQuery>

namespace {

// Every live TencentOAuth, in construction order; the constructor appends and the destructor
// removes, so HandleOpenURL only walks objects that still exist.
QList<TencentOAuth *> &liveObjects()
{
    static QList<TencentOAuth *> objects;
    return objects;
}

QString schemeFor(const QString &appId)
{
    // An appId of "123" gives "tencent123", which HandleOpenURL compares with the URL scheme
    // ignoring case.
    return QStringLiteral("tencent") + appId;
}

// Hands the QQ kit's share answers to a message delegate.
class MessageForwarder : public SocialKitDelegate
{
public:
    explicit MessageForwarder(QQApiInterfaceDelegate *delegate)
        : m_delegate(delegate)
    {
    }
    void didReceiveRequest(const QVariantMap &request) override
    {
        if (m_delegate)
            m_delegate->onReq(request);
    }
    void didReceiveResponse(const SocialKitResponse &response) override
    {
        if (m_delegate)
            m_delegate->onResp(response);
    }

private:
    // Not owned and may be null; when null both callbacks do nothing.
    QQApiInterfaceDelegate *m_delegate;
};

} // namespace

TencentOAuth::TencentOAuth(const QString &appId, TencentSessionDelegate *delegate)
    : m_appId(appId)
    , m_delegate(delegate)
{
    SocialKits::qq()->registerApp(appId);
    // Paired with the removal in the destructor; with two objects of the same app id,
    // HandleOpenURL gives the URL to the one constructed first.
    liveObjects().append(this);
}

TencentOAuth::~TencentOAuth()
{
    liveObjects().removeAll(this);
}

bool TencentOAuth::authorize(const QStringList &permissions)
{
    return SocialKits::qq()->authorize(permissions);
}

bool TencentOAuth::getUserInfo()
{
    const SocialKitSettings &settings = SocialKits::qq()->settings();
    if (settings.userInfoRefused) {
        qWarning("qq: the user-information request is refused");
        return false;
    }
    const QVariantMap account = LocalSocialKit::simulatedAccount();
    SocialKitResponse response;
    response.kind = SocialKitResponse::Kind::UserInfo;
    // Logged in means a non-empty token whose expiry is still ahead: an expiry set to now + 7200
    // passes this check for the next 7200 seconds.
    const bool loggedIn = !m_accessToken.isEmpty() && m_expirationDate > Clock::now();
    // A logged-out request gets 100030 whatever the settings say; otherwise the configured return
    // code is used, and only 0 fills in the values.
    response.statusCode = !loggedIn ? 100030 : settings.userInfoReturnCode;
    if (response.statusCode == 0)
        response.values = {{QStringLiteral("nickname"), account.value(QStringLiteral("screen_name"))},
                           {QStringLiteral("gender"), QStringLiteral("男")},
                           {QStringLiteral("figureurl_qq_2"), account.value(QStringLiteral("profile_image_url"))}};
    // The reply comes after replyDelay; the QPointer drops it if this object was destroyed
    // meanwhile, and the delegate is read at delivery, so a setSessionDelegate before then
    // redirects it.
    QPointer<TencentOAuth> self(this);
    Scheduler::instance().scheduleOnce(LocalSocialKit::replyDelay, [self, response] {
        if (self && self->m_delegate)
            self->m_delegate->getUserInfoResponse(response);
    });
    // True means only that the reply was scheduled; the outcome is in the response's status code.
    return true;
}

// Notifies the delegate passed in, not the session delegate, and only after the stored login is
// cleared.
void TencentOAuth::logout(TencentSessionDelegate *delegate)
{
    m_openId.clear();
    m_accessToken.clear();
    m_expirationDate = 0;
    if (delegate)
        delegate->tencentDidLogout();
}

bool TencentOAuth::HandleOpenURL(const QUrl &url)
{
    // Only URLs whose host is "authorize" are login answers; the first live object whose scheme
    // matches takes the URL and the search stops.
    if (url.host() != QLatin1String("authorize"))
        return false;
    for (TencentOAuth *object : liveObjects()) {
        if (url.scheme().compare(schemeFor(object->m_appId), Qt::CaseInsensitive) == 0) {
            object->takeAuthorization(url);
            return true;
        }
    }
    return false;
}

void TencentOAuth::takeAuthorization(const QUrl &url)
{
    const QUrlQuery query(url);
    // A missing or non-numeric status becomes -1, which reaches the not-logged-in branch as not
    // cancelled.
    const qint64 status =
        CheckedNumber::toInteger(query.queryItemValue(QStringLiteral("status")), "status").value_or(-1);
    // Tested before the general nonzero test so that this status gets its own callback.
    if (status == QQKit::noNetworkStatus) {
        if (m_delegate)
            m_delegate->tencentDidNotNetWork();
        return;
    }
    if (status != 0) {
        // -2 is reported as a cancellation, any other nonzero status as a plain failure.
        if (m_delegate)
            m_delegate->tencentDidNotLogin(status == -2);
        return;
    }
    m_openId = query.queryItemValue(QStringLiteral("uid"));
    m_accessToken = query.queryItemValue(QStringLiteral("access_token"));
    const qint64 lifetime =
        CheckedNumber::toInteger(query.queryItemValue(QStringLiteral("expires_in")), "expires_in", 0).value_or(0);
    // A missing or unreadable expires_in counts as 0, so the expiry is the current time and
    // getUserInfo's strict check already fails; "7200" read at time 1000 gives 8200.
    m_expirationDate = Clock::now() + double(lifetime);
    if (m_delegate)
        m_delegate->tencentDidLogin();
}

namespace QQApiInterface {

bool handleOpenURL(const QUrl &url, QQApiInterfaceDelegate *delegate)
{
    // The forwarder lives on the stack, so it is valid only until handleOpenURL returns.
    MessageForwarder forwarder(delegate);
    return SocialKits::qq()->handleOpenURL(url, &forwarder);
}

} // namespace QQApiInterface
