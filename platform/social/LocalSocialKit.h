#pragma once

#include "platform/social/SocialKit.h"
#include "platform/social/SocialKitSettings.h"

#include <QSet>
#include <QVariantMap>

// A social kit without the social app. Each share is written into the outbox (SocialOutbox)
// and logins are answered from a simulated account, as its settings say. Sending a share or
// asking for an authorisation is a trip to the app: the application resigns active, the
// app's answer arrives a moment later as a URL opened in the application,
// "<scheme><app key>://<share|authorize>?status=0&...", and then the application becomes
// active again.
class LocalSocialKit : public SocialKit
{
public:
    static constexpr double replyDelay = 0.5;

    // `schemePrefix`: "wb", "wx" or "tencent"; `sourceApplication` names the returning app.
    // The settings are read from "SocialKits.json" when the data folder holds it.
    LocalSocialKit(const QString &name, const QString &schemePrefix, const QString &sourceApplication);

    QString name() const override { return m_name; }
    bool registerApp(const QString &appKey) override;
    bool isRegistered() const override { return !m_appKey.isEmpty(); }
    bool isAppInstalled() const override { return m_settings.installed; }
    bool isAppSupportApi() const override { return m_settings.installed && m_settings.apiSupported; }
    // The picture as JPEG with a thumbnail and the text; false when the kit refuses.
    bool shareImage(const QImage &image, const QString &text) override;
    bool authorize() override;
    bool handleOpenURL(const QUrl &url, SocialKitDelegate *delegate) override;

    const SocialKitSettings &settings() const { return m_settings; }
    void setSettings(const SocialKitSettings &settings) { m_settings = settings; }

    QString urlScheme() const { return m_schemePrefix + m_appKey; }
    static QString outboxDirectory();
    // The simulated account's values; its access token is the first one a kit hands out.
    static QVariantMap simulatedAccount();
    // Whether the token is one this kit handed out and has not taken back.
    bool isTokenValid(const QString &accessToken) const { return m_validTokens.contains(accessToken); }
    void revokeToken(const QString &accessToken) { m_validTokens.remove(accessToken); }

protected:
    // Why a share cannot go out now (not registered, no app, ...), or an empty text.
    QString shareRefusal() const;
    // Writes the share into the outbox and makes the trip that answers it. False when refused.
    bool sendShare(const QString &request, const QVariantMap &fields, const QByteArray &image,
                   const QByteArray &thumbnail);
    void trip(const QString &kind, const QVariantMap &values);
    // The answer's status for each thing the user may do in the app.
    virtual qint64 authorizationStatus(SocialKitSettings::Authorization authorization) const;
    // The values of a share's answer with the status.
    virtual QVariantMap shareReplyValues(qint64 status) const;

private:
    QString m_name;
    QString m_schemePrefix;
    QString m_sourceApplication;
    QString m_appKey;
    SocialKitSettings m_settings;
    QSet<QString> m_validTokens;
    int m_tokensIssued = 0;
};
