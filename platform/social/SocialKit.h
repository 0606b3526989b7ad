#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

class SocialKitDelegate;

// One social app's kit (WeChat, microblog, QQ): registration, whether the app is there, a
// share of a picture with a text, a login with authorisation and the URLs with which the app
// returns. Answers come back as URLs opened in the application (to its delegate), which
// hands them to handleOpenURL with itself as the delegate.
class SocialKit
{
public:
    virtual ~SocialKit() = default;

    virtual QString name() const = 0;
    virtual bool registerApp(const QString &appKey) = 0;
    virtual bool isRegistered() const = 0;
    virtual bool isAppInstalled() const = 0;
    virtual bool isAppSupportApi() const = 0;
    // False when the kit is not registered or the app cannot take the share.
    virtual bool shareImage(const QImage &image, const QString &text) = 0;
    virtual bool authorize() = 0;
    // True when the URL is one of this kit's; its reply then goes to the delegate (if any).
    virtual bool handleOpenURL(const QUrl &url, SocialKitDelegate *delegate) = 0;
};
