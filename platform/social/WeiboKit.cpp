/*
 * Answers the microblog's share, authorisation and open-API requests locally instead of over the
 * network. Each API request gets a growing id and waits in m_pending. After replyDelay a scheduler
 * task takes it out by id and calls answer, which either fails it as offline or gives the delegate
 * a JSON body from replyTo. Because the task looks the id up rather than holding the request,
 * cancelRequests can drop an answer before it is due.
 */
#include "WeiboKit.h"

#include "platform/Scheduler.h"
#include "platform/net/URLConnection.h"
#include "platform/social/SinaWeiboRequestDelegate.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString userShowPath = QStringLiteral("2/users/show.json");
const QString logoutPath = QStringLiteral("oauth2/revokeoauth2");

QByteArray json(const QVariantMap &values)
{
    return QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact);
}

// apiError(10020, "Api not found", "x") gives {"error_code":10020,"error":"Api not
// found","request":"/x"} in compact form.
QByteArray apiError(qint64 code, const QString &text, const QString &path)
{
    return json({{QStringLiteral("error_code"), code},
                 {QStringLiteral("error"), text},
                 {QStringLiteral("request"), QStringLiteral("/") + path}});
}

} // namespace

QString WeiboKit::apiBaseUrl()
{
    return QStringLiteral("https://api.weibo.com/");
}

QString WeiboKit::defaultRedirectURI()
{
    return apiBaseUrl() + QStringLiteral("oauth2/default.html");
}

WeiboKit::WeiboKit()
    : LocalSocialKit(QStringLiteral("weibo"), QStringLiteral("wb"), QStringLiteral("com.sina.weibo"))
{
}

bool WeiboKit::sendImageMessage(const WeiboImageMessage &message)
{
    // The install page is counted only when the kit is registered, the app is missing and both the
    // message and the kit allow it; the share is sent either way, and its result is the return
    // value.
    const bool installPageAllowed = message.shouldOpenWeiboAppInstallPageIfNotInstalled && m_shouldOpenInstallPage;
    if (isRegistered() && !settings().installed && installPageAllowed) {
        ++m_installPagesOpened;
        qInfo("weibo: the app is not installed; the kit shows its install page");
    }
    return sendShare(QStringLiteral("imageMessage"),
                     {{QStringLiteral("userInfo"), message.userInfo},
                      {QStringLiteral("shouldOpenWeiboAppInstallPageIfNotInstalled"),
                       message.shouldOpenWeiboAppInstallPageIfNotInstalled}},
                     message.imageData, {});
}

bool WeiboKit::authorize(const AuthorizeRequest &request)
{
    // Stored before the base authorize runs, so lastAuthorizeRequest holds the attempt even when
    // it is refused.
    m_lastAuthorizeRequest = request;
    return LocalSocialKit::authorize();
}

void WeiboKit::requestUserInfo(const QString &accessToken, const QString &userId, SinaWeiboRequestDelegate *delegate)
{
    requestWithAccessToken(userShowPath, QStringLiteral("GET"),
                           {{QStringLiteral("access_token"), accessToken}, {QStringLiteral("uid"), userId}}, delegate,
                           QStringLiteral("sinaWeiboGetUserInfo"));
}

void WeiboKit::logOutWithToken(const QString &accessToken, SinaWeiboRequestDelegate *delegate, const QString &tag)
{
    requestWithAccessToken(logoutPath, QStringLiteral("GET"), {{QStringLiteral("access_token"), accessToken}}, delegate,
                           tag);
}

void WeiboKit::requestWithAccessToken(const QString &url, const QString &httpMethod, const QVariantMap &params,
                                      SinaWeiboRequestDelegate *delegate, const QString &tag)
{
    SinaWeiboRequest request{QUrl(url.startsWith(QLatin1String("https://")) ? url : apiBaseUrl() + url), httpMethod,
                             params, tag};
    // Ids start at 1 and only grow, so each scheduled task finds only its own request.
    const quint64 id = m_nextRequest++;
    m_pending.append({id, request, delegate});
    Scheduler::instance().scheduleOnce(replyDelay, [this, id] {
        // If cancelRequests removed the entry, the search finds nothing and no answer is
        // delivered.
        for (qsizetype index = 0; index < m_pending.size(); ++index) {
            if (m_pending.at(index).id == id) {
                // Taken out before answering, so a delegate that cancels or sends new requests
                // inside its callback does not touch this entry.
                const Pending due = m_pending.takeAt(index);
                answer(due.request, due.delegate);
                return;
            }
        }
    });
}

void WeiboKit::cancelRequests(SinaWeiboRequestDelegate *delegate)
{
    // Drops every entry still pending for that delegate; answers already delivered are not
    // affected.
    m_pending.removeIf([delegate](const Pending &pending) { return pending.delegate == delegate; });
}

void WeiboKit::answer(const SinaWeiboRequest &request, SinaWeiboRequestDelegate *delegate)
{
    // With userRequestFails set, every request fails the same way, before any path or token check.
    if (settings().userRequestFails) {
        // The address leaves out its query, where the token travels.
        const URLConnectionError error{-1009, QStringLiteral("The Internet connection appears to be offline."),
                                       URLConnection::loggableAddress(request.url)};
        qWarning("weibo request %s failed: %s", qPrintable(error.failingURLString),
                 qPrintable(error.localizedDescription));
        if (delegate)
            delegate->requestDidFailWithError(request, error);
        return;
    }
    const QByteArray reply = replyTo(request);
    if (delegate)
        delegate->requestDidFinishLoadingWithDataResult(request, reply);
}

QByteArray WeiboKit::replyTo(const SinaWeiboRequest &request)
{
    // Drops the leading slash: "/2/users/show.json" becomes "2/users/show.json"; only the path is
    // compared, so the host does not matter.
    const QString path = request.url.path().mid(1);
    const QString token = request.params.value(QStringLiteral("access_token")).toString();
    if (path != userShowPath && path != logoutPath)
        return apiError(10020, QStringLiteral("Api not found"), path);
    if (!isTokenValid(token))
        return apiError(21332, QStringLiteral("invalid_access_token"), path);
    // The logout needs a valid token but no uid.
    if (path == logoutPath) {
        revokeToken(token);
        return json({{QStringLiteral("result"), QStringLiteral("true")}});
    }
    const QVariantMap account = simulatedAccount();
    // The uid must equal the simulated account's, compared as text.
    if (request.params.value(QStringLiteral("uid")).toString() != account.value(QStringLiteral("uid")).toString())
        return apiError(20003, QStringLiteral("User does not exists!"), path);
    // A nonzero configured return code becomes the reply's error code.
    if (settings().userInfoReturnCode != 0)
        return apiError(settings().userInfoReturnCode, QStringLiteral("The account cannot be used"), path);
    // "id" carries the uid as a number and "idstr" the same uid as text.
    return json({{QStringLiteral("idstr"), account.value(QStringLiteral("uid"))},
                 {QStringLiteral("id"), account.value(QStringLiteral("uid")).toLongLong()},
                 {QStringLiteral("screen_name"), account.value(QStringLiteral("screen_name"))},
                 {QStringLiteral("gender"), account.value(QStringLiteral("gender"))},
                 {QStringLiteral("profile_image_url"), account.value(QStringLiteral("profile_image_url"))}});
}
