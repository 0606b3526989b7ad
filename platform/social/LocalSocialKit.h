#pragma once

#include "platform/social/SocialKit.h"

// A social kit without the social app: each share is written into the "outbox" folder of
// the data folder (the picture as PNG and the text beside it), and logins are answered from
// a simulated account. The app's answer arrives a moment later as a URL opened in the
// application, "<scheme><app key>://<share|authorize|userinfo>?status=0&...", as the real
// app would return.
class LocalSocialKit : public SocialKit
{
public:
    static constexpr double replyDelay = 0.5;

    // `schemePrefix`: "wb", "wx" or "tencent"; `sourceApplication` names the returning app.
    LocalSocialKit(const QString &name, const QString &schemePrefix, const QString &sourceApplication);

    QString name() const override { return m_name; }
    bool registerApp(const QString &appKey) override;
    bool isRegistered() const override { return !m_appKey.isEmpty(); }
    bool isAppInstalled() const override { return true; }
    bool isAppSupportApi() const override { return true; }
    bool shareImage(const QImage &image, const QString &text) override;
    bool authorize() override;
    bool requestUserInfo(const QString &accessToken, const QString &userId) override;
    bool handleOpenURL(const QUrl &url, SocialKitDelegate *delegate) override;

    QString urlScheme() const { return m_schemePrefix + m_appKey; }
    static QString outboxDirectory();
    // The simulated account's values.
    static QVariantMap simulatedAccount();

private:
    void reply(const QString &kind, const QVariantMap &values);

    QString m_name;
    QString m_schemePrefix;
    QString m_sourceApplication;
    QString m_appKey;
};
