#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class TencentSessionDelegate;
class QQApiInterfaceDelegate;

// The QQ kit's authorisation object: the application id and redirect address it was made
// with, and, after a login, the account's open id, access token and expiry date. Login and
// user-information answers go to its session delegate.
class TencentOAuth : public QObject
{
    Q_OBJECT
public:
    TencentOAuth(const QString &appId, TencentSessionDelegate *delegate);
    ~TencentOAuth() override;

    QString appId() const { return m_appId; }
    QString redirectURI() const { return m_redirectURI; }
    void setRedirectURI(const QString &uri) { m_redirectURI = uri; }
    QString openId() const { return m_openId; }
    void setOpenId(const QString &openId) { m_openId = openId; }
    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString &token) { m_accessToken = token; }
    // Seconds since 1970; 0 when there is none.
    double expirationDate() const { return m_expirationDate; }
    void setExpirationDate(double date) { m_expirationDate = date; }
    TencentSessionDelegate *sessionDelegate() const { return m_delegate; }
    void setSessionDelegate(TencentSessionDelegate *delegate) { m_delegate = delegate; }

    // Asks the QQ app for a login with these permissions; the answer returns through the
    // application's open-URL path.
    bool authorize(const QStringList &permissions = {});
    // Asks for the logged-in user's name, sex and picture; the answer goes to
    // getUserInfoResponse. False when the kit does not take the request.
    bool getUserInfo();
    void logout(TencentSessionDelegate *delegate);

    // The kit's authorisation handling of a URL the QQ app opened: a login answer for a live
    // authorisation object of the same application id. True when the URL was taken.
    static bool HandleOpenURL(const QUrl &url);

private:
    void takeAuthorization(const QUrl &url);

    QString m_appId;
    QString m_redirectURI;
    QString m_openId;
    QString m_accessToken;
    double m_expirationDate = 0;
    TencentSessionDelegate *m_delegate = nullptr;
};

// The QQ kit's message (share) handling of a URL the QQ app opened: a share answer goes to
// the delegate. True when the URL was taken.
namespace QQApiInterface {
bool handleOpenURL(const QUrl &url, QQApiInterfaceDelegate *delegate);
}
