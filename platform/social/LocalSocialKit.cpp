#include "LocalSocialKit.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/Scheduler.h"
#include "platform/app/Application.h"
#include "platform/social/SocialKitDelegate.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>

LocalSocialKit::LocalSocialKit(const QString &name, const QString &schemePrefix, const QString &sourceApplication)
    : m_name(name)
    , m_schemePrefix(schemePrefix)
    , m_sourceApplication(sourceApplication)
{
}

bool LocalSocialKit::registerApp(const QString &appKey)
{
    if (appKey.isEmpty())
        return false;
    m_appKey = appKey;
    return true;
}

QString LocalSocialKit::outboxDirectory()
{
    const QString path = QDir(Environment::dataDirectory()).filePath(QStringLiteral("outbox"));
    QDir().mkpath(path);
    return path;
}

QVariantMap LocalSocialKit::simulatedAccount()
{
    return {
        {QStringLiteral("uid"), QStringLiteral("5120330001")},
        {QStringLiteral("access_token"), QStringLiteral("2.00simulatedaccesstoken")},
        {QStringLiteral("expires_in"), QStringLiteral("7776000")},
        {QStringLiteral("screen_name"), QStringLiteral("Band Tester")},
        {QStringLiteral("gender"), QStringLiteral("m")},
        {QStringLiteral("profile_image_url"), QStringLiteral("https://example.invalid/avatar.png")},
    };
}

bool LocalSocialKit::shareImage(const QImage &image, const QString &text)
{
    if (!isRegistered()) {
        qWarning("%s share refused: the kit is not registered", qPrintable(m_name));
        return false;
    }
    const QString stem = QDir(outboxDirectory())
                             .filePath(QStringLiteral("%1-%2").arg(m_name).arg(qint64(Clock::now() * 1000.0)));
    const bool imageSaved = image.isNull() || image.save(stem + QStringLiteral(".png"), "PNG");
    QFile textFile(stem + QStringLiteral(".txt"));
    const bool textSaved = textFile.open(QIODevice::WriteOnly) && textFile.write(text.toUtf8()) >= 0;
    if (!imageSaved || !textSaved) {
        qWarning("%s share could not be written to the outbox %s", qPrintable(m_name), qPrintable(stem));
        reply(QStringLiteral("share"), {{QStringLiteral("status"), -1}});
        return true;
    }
    reply(QStringLiteral("share"), {{QStringLiteral("status"), 0}});
    return true;
}

bool LocalSocialKit::authorize()
{
    if (!isRegistered())
        return false;
    QVariantMap values = simulatedAccount();
    values.insert(QStringLiteral("status"), 0);
    reply(QStringLiteral("authorize"), values);
    return true;
}

bool LocalSocialKit::requestUserInfo(const QString &accessToken, const QString &userId)
{
    if (!isRegistered())
        return false;
    const QVariantMap account = simulatedAccount();
    const bool known = accessToken == account.value(QStringLiteral("access_token")).toString()
                       && userId == account.value(QStringLiteral("uid")).toString();
    QVariantMap values = known ? account : QVariantMap{};
    values.insert(QStringLiteral("status"), known ? 0 : 21332);
    reply(QStringLiteral("userinfo"), values);
    return true;
}

void LocalSocialKit::reply(const QString &kind, const QVariantMap &values)
{
    QUrl url;
    url.setScheme(urlScheme());
    url.setHost(kind);
    QUrlQuery query;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    url.setQuery(query);
    const QString source = m_sourceApplication;
    Scheduler::instance().scheduleOnce(replyDelay, [url, source] {
        Application::sharedApplication()->openURLFromApplication(url, source);
    });
}

bool LocalSocialKit::handleOpenURL(const QUrl &url, SocialKitDelegate *delegate)
{
    if (!isRegistered() || url.scheme().compare(urlScheme(), Qt::CaseInsensitive) != 0)
        return false;
    const QUrlQuery query(url);
    QVariantMap values;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        values.insert(key, value);
    if (!delegate)
        return true;
    const QString kind = url.host();
    if (kind == QLatin1String("request")) {
        delegate->didReceiveRequest(values);
        return true;
    }
    SocialKitResponse response;
    response.kind = kind == QLatin1String("share")         ? SocialKitResponse::Kind::Share
                    : kind == QLatin1String("authorize")   ? SocialKitResponse::Kind::Authorize
                    : kind == QLatin1String("userinfo")    ? SocialKitResponse::Kind::UserInfo
                                                           : SocialKitResponse::Kind::Other;
    bool ok = false;
    response.statusCode = values.take(QStringLiteral("status")).toString().toLongLong(&ok);
    if (!ok) {
        qWarning("%s reply without a readable status: %s", qPrintable(m_name), qPrintable(url.toString()));
        response.statusCode = -1;
    }
    response.values = values;
    delegate->didReceiveResponse(response);
    return true;
}
