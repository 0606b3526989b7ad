#pragma once

#include "platform/social/LocalSocialKit.h"
#include "platform/social/SinaWeiboRequest.h"
#include "platform/social/SocialShareRequests.h"

#include <QByteArray>
#include <QList>

class SinaWeiboRequestDelegate;
struct URLConnectionError;

// The microblog kit: a message with one image, the authorisation (scope, redirect address,
// user information), the authorised requests of the open API and the logout. The simulated
// open API knows "2/users/show.json" (the simulated account, for a token this kit handed out
// and that account's uid) and the logout, which takes the token back; anything else answers
// with an "error_code". Answers come on the scheduler; the delegate must outlive them or
// call cancelRequests.
class WeiboKit : public LocalSocialKit
{
public:
    struct AuthorizeRequest {
        QString scope;
        QString redirectURI;
        QVariantMap userInfo;
    };

    static QString apiBaseUrl();         // "https://api.weibo.com/"
    static QString defaultRedirectURI(); // the open API's default OAuth page

    WeiboKit();

    // False when the kit does not take the message (the app missing, ...); the install page
    // opens for a missing app only when both the request and the kit allow it.
    bool sendImageMessage(const WeiboImageMessage &message);
    bool shouldOpenInstallPage() const { return m_shouldOpenInstallPage; }
    void setShouldOpenInstallPage(bool open) { m_shouldOpenInstallPage = open; }
    int installPagesOpened() const { return m_installPagesOpened; }

    bool authorize(const AuthorizeRequest &request);
    AuthorizeRequest lastAuthorizeRequest() const { return m_lastAuthorizeRequest; }

    // An authorised request of `url` (a full address or a path of the open API).
    void requestWithAccessToken(const QString &url, const QString &httpMethod, const QVariantMap &params,
                                SinaWeiboRequestDelegate *delegate, const QString &tag);
    // The user's information: "2/users/show.json" with the token and uid, tagged
    // "sinaWeiboGetUserInfo".
    void requestUserInfo(const QString &accessToken, const QString &userId, SinaWeiboRequestDelegate *delegate);
    void logOutWithToken(const QString &accessToken, SinaWeiboRequestDelegate *delegate, const QString &tag);
    // Drops the answers still due to the delegate.
    void cancelRequests(SinaWeiboRequestDelegate *delegate);

private:
    struct Pending {
        quint64 id = 0;
        SinaWeiboRequest request;
        SinaWeiboRequestDelegate *delegate = nullptr;
    };
    void answer(const SinaWeiboRequest &request, SinaWeiboRequestDelegate *delegate);
    QByteArray replyTo(const SinaWeiboRequest &request);

    bool m_shouldOpenInstallPage = true;
    int m_installPagesOpened = 0;
    AuthorizeRequest m_lastAuthorizeRequest;
    QList<Pending> m_pending;
    quint64 m_nextRequest = 1;
};
