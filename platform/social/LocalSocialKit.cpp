/*
 * Simulates a social app's kit locally. A share is checked against the settings, written to the
 * outbox and answered by a trip. An authorisation is answered from the simulated account according
 * to the configured authorization. trip turns a reply into a URL on the kit's scheme and has the
 * application open it after replyDelay, and handleOpenURL parses such a URL back into a
 * SocialKitResponse for the delegate. Subclasses change only the codes and reply values, through
 * authorizationStatus and shareReplyValues. registerApp must succeed first, since every path
 * checks isRegistered and the scheme contains the app key.
 */
#include "LocalSocialKit.h"

#include "platform/CheckedNumber.h"
#include "platform/Scheduler.h"
#include "platform/app/Application.h"
#include "platform/social/SocialKitDelegate.h"
#include "platform/social/SocialOutbox.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUrlQuery>

namespace {

// Longest side of a thumbnail; a picture already within a 200 by 200 box serves as its own
// thumbnail.
constexpr int thumbnailSide = 200;

// Encodes at quality 100, so the outbox holds the picture at full JPEG quality.
QByteArray jpegData(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

} // namespace

LocalSocialKit::LocalSocialKit(const QString &name, const QString &schemePrefix, const QString &sourceApplication)
    : m_name(name)
    , m_schemePrefix(schemePrefix)
    , m_sourceApplication(sourceApplication)
{
    // Without the file the kit keeps SocialKitSettings' defaults; the kit's name is the key looked
    // up in the file.
    if (QFile::exists(SocialKitSettings::filePath()))
        m_settings = SocialKitSettings::fromFile(SocialKitSettings::filePath(), name);
}

bool LocalSocialKit::registerApp(const QString &appKey)
{
    // An empty key is refused and leaves any earlier key in place. A new key changes urlScheme, so
    // replies on the old scheme are no longer claimed by handleOpenURL.
    if (appKey.isEmpty())
        return false;
    m_appKey = appKey;
    return true;
}

QString LocalSocialKit::outboxDirectory()
{
    return SocialOutbox::directory();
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

QString LocalSocialKit::shareRefusal() const
{
    // The checks run in this order and the first that fails names the refusal, so an unregistered
    // kit reports that even when the app is also missing.
    if (!isRegistered())
        return QStringLiteral("the kit is not registered");
    if (!m_settings.installed)
        return QStringLiteral("the app is not installed");
    if (!m_settings.apiSupported)
        return QStringLiteral("the app does not support the kit's interface");
    if (m_settings.refusing)
        return QStringLiteral("the kit refuses the request");
    return {};
}

bool LocalSocialKit::shareImage(const QImage &image, const QString &text)
{
    // Example: an 800x400 picture scales to a 200x100 thumbnail, and a 150x90 one is reused as it
    // is. A null picture sends neither an image nor a thumbnail.
    const QImage thumbnail = image.isNull() ? QImage()
                                            : image.width() <= thumbnailSide && image.height() <= thumbnailSide
                                                ? image
                                                : image.scaled(thumbnailSide, thumbnailSide, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation);
    return sendShare(QStringLiteral("shareImage"), {{QStringLiteral("text"), text}},
                     image.isNull() ? QByteArray() : jpegData(image),
                     thumbnail.isNull() ? QByteArray() : jpegData(thumbnail));
}

bool LocalSocialKit::sendShare(const QString &request, const QVariantMap &fields, const QByteArray &image,
                               const QByteArray &thumbnail)
{
    const QString refusal = shareRefusal();
    if (!refusal.isEmpty()) {
        qWarning("%s share refused: %s", qPrintable(m_name), qPrintable(refusal));
        return false;
    }
    QVariantMap record = fields;
    record.insert(QStringLiteral("request"), request);
    const bool written = !SocialOutbox::write(m_name, record, image, thumbnail).isEmpty();
    // A share the outbox could not keep is a share that failed in the app.
    trip(QStringLiteral("share"), shareReplyValues(written ? m_settings.replyStatus : -1));
    // True even when the outbox write failed: a refusal is the only false, and the failure travels
    // as status -1 in the reply.
    return true;
}

QVariantMap LocalSocialKit::shareReplyValues(qint64 status) const
{
    return {{QStringLiteral("status"), status}};
}

qint64 LocalSocialKit::authorizationStatus(SocialKitSettings::Authorization authorization) const
{
    switch (authorization) {
    case SocialKitSettings::Authorization::Granted: return 0;
    case SocialKitSettings::Authorization::Cancelled: return -1;
    case SocialKitSettings::Authorization::Refused: return -3;
    case SocialKitSettings::Authorization::Failed:
    case SocialKitSettings::Authorization::NoNetwork: return -2;
    }
    // Reached only for a value outside the enumerators, which is answered as a failure.
    return -2;
}

bool LocalSocialKit::authorize()
{
    // apiSupported and refusing are not checked here. Only registration and installation stop a
    // login, and then no trip is made.
    if (!isRegistered() || !m_settings.installed) {
        qWarning("%s authorisation refused: %s", qPrintable(m_name),
                 !isRegistered() ? "the kit is not registered" : "the app is not installed");
        return false;
    }
    const qint64 status = authorizationStatus(m_settings.authorization);
    QVariantMap values{{QStringLiteral("status"), status}};
    // Any outcome other than a grant replies with the status alone.
    if (status == 0) {
        values = simulatedAccount();
        values.insert(QStringLiteral("status"), 0);
        // Each authorisation hands out a token of its own, valid until a logout.
        QString token = values.value(QStringLiteral("access_token")).toString();
        // The first token is the account's token unchanged; the second gets ".2" and the third
        // ".3", so each token stays distinct in m_validTokens.
        if (m_tokensIssued++ > 0)
            token += QStringLiteral(".%1").arg(m_tokensIssued);
        m_validTokens.insert(token);
        // With emptyAccessToken the reply carries no token, but the issued token still counts as
        // valid.
        values.insert(QStringLiteral("access_token"), m_settings.emptyAccessToken ? QString() : token);
    }
    trip(QStringLiteral("authorize"), values);
    return true;
}

void LocalSocialKit::trip(const QString &kind, const QVariantMap &values)
{
    QUrl url;
    url.setScheme(urlScheme());
    url.setHost(kind);
    QUrlQuery query;
    // Every value is sent as text, so a numeric status 0 reaches handleOpenURL as "0".
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.addQueryItem(it.key(), it.value().toString());
    url.setQuery(query);
    Application *application = Application::sharedApplication();
    // The state is read before resigning, so a trip made while the application was inactive does
    // not make it active on return.
    const bool wasActive = application->applicationState() == Application::State::Active;
    application->resignActive();
    const QString source = m_sourceApplication;
    // The delayed call captures only copies, not the kit, and runs once after replyDelay.
    Scheduler::instance().scheduleOnce(replyDelay, [url, source, wasActive] {
        Application *application = Application::sharedApplication();
        application->openURLFromApplication(url, source);
        if (wasActive)
            application->becomeActive();
    });
}

bool LocalSocialKit::handleOpenURL(const QUrl &url, SocialKitDelegate *delegate)
{
    // The scheme is matched case-insensitively. An unregistered kit claims no URL, because its
    // scheme would be the bare prefix.
    if (!isRegistered() || url.scheme().compare(urlScheme(), Qt::CaseInsensitive) != 0)
        return false;
    const QUrlQuery query(url);
    QVariantMap values;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded))
        values.insert(key, value);
    // Without a delegate the URL is still claimed, and its reply is dropped.
    if (!delegate)
        return true;
    const QString kind = url.host();
    if (kind == QLatin1String("request")) {
        // A request keeps its "status" among the values; only responses have it taken out.
        delegate->didReceiveRequest(values);
        return true;
    }
    SocialKitResponse response;
    // Any host other than the three named kinds becomes Other.
    response.kind = kind == QLatin1String("share")         ? SocialKitResponse::Kind::Share
                    : kind == QLatin1String("authorize")   ? SocialKitResponse::Kind::Authorize
                    : kind == QLatin1String("userinfo")    ? SocialKitResponse::Kind::UserInfo
                                                           : SocialKitResponse::Kind::Other;
    const std::optional<qint64> status = CheckedNumber::toInteger(values.take(QStringLiteral("status")), "status");
    if (!status)
        qWarning("%s reply without a readable status (kind %s)", qPrintable(m_name), qPrintable(kind));
    // A missing or unreadable status becomes -1, and either way "status" is no longer among the
    // values.
    response.statusCode = status.value_or(-1);
    response.values = values;
    delegate->didReceiveResponse(response);
    return true;
}
