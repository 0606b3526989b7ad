/*
 * Carries out a share card's sharing. shareBarLoad builds the bar on the card's view, keeps its
 * buttons and routes each press to shareBarButtonAction. That method maps the button's position to
 * a network. Every network path photographs the stored content view at the moment of the press,
 * with the close button hidden, wraps the picture in that network's request and sends it. When a
 * network refuses, a localised notice goes to the sink given at construction. QQ's later replies
 * come in through the delegate methods, and onResp also ends in a notice.
 */
#include "QZVShareOperation.h"

#include "QZVShareTarget.h"

#include "platform/Localization.h"
#include "platform/social/QQKit.h"
#include "platform/social/SocialKits.h"
#include "platform/social/SocialShareRequests.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "server/social/TencentSDKHelper.h"
#include "shell/ShellFonts.h"
#include "shell/categories/SharePicture.h"
#include "shell/share/ShareBar.h"
#include "shell/share/ShareImageRequests.h"

#include <QDebug>

namespace {

constexpr double promptTop = 1;
constexpr double shareOperationPromptFontSize = 12;

// The generic failure key, shared by all three networks.
const char *const failedKey = "WeChatSportRequestFailed";

} // namespace

QZVShareOperation::QZVShareOperation(NoticeSink notice)
    : m_notice(std::move(notice))
    , m_promptFont(ShellFonts::textFont(shareOperationPromptFontSize))
{
}

double QZVShareOperation::shareBarHeight()
{
    return ShareBar::barHeight;
}

void QZVShareOperation::shareBarLoad(ui::View *view)
{
    auto *bar = new ShareBar(view->bounds().width(), view->bounds().height(), promptTop, m_promptFont);
    // A flexible top margin keeps the bar on the view's bottom edge as the view's height changes,
    // and it stretches with the width.
    bar->setAutoresizingMask(ui::FlexibleTopMargin | ui::FlexibleWidth);
    // The buttons are kept in bar order so the press handler can find a sender's position.
    m_shareButtons = bar->buttons();
    for (ui::Button *button : std::as_const(m_shareButtons))
        button->addTarget(ui::TouchUpInside, [this, button] { shareBarButtonAction(button); }, button);
    view->addSubview(bar);
    m_shareBar = bar;
}

void QZVShareOperation::shareBarButtonAction(ui::View *sender)
{
    // The position in the list is compared with the share-target values, so the bar's button order
    // and those values must agree. A sender that is not in the list gives -1 and does nothing.
    switch (m_shareButtons.indexOf(sender)) {
    case QZVShareTargetWeChat: shareImageToWeChat(); break;
    case QZVShareTargetFriends: shareImageToFriends(); break;
    case QZVShareTargetQQ: shareImageToQQ(); break;
    case QZVShareTargetSinaWeibo: shareImageToSinaWeibo(); break;
    default: break;
    }
}

void QZVShareOperation::shareImageToWeChat()
{
    // The session scene sends to a chat; the timeline scene used by shareImageToFriends posts to
    // the friends feed.
    shareImageToWeChatScene(WeChatImageMessage::sceneSession);
}

void QZVShareOperation::shareImageToFriends()
{
    shareImageToWeChatScene(WeChatImageMessage::sceneTimeline);
}

void QZVShareOperation::shareImageToWeChatScene(qint64 scene)
{
    // The picture is taken at the moment of the press, so it shows the content as it is then.
    const ui::Image picture = screenShotCreateWithView(m_contentView);
    const WeChatImageMessage message =
        ShareImageRequests::weChatImageMessage(picture, ui::Window::screenScale(), scene);
    WeChatKit *kit = SocialKits::wechat();
    if (kit->sendImageMessage(message))
        return; // the messenger's reply comes back through the application delegate
    // The checks run in order: not installed first, then an unsupported API, then the generic
    // failure. An installed but outdated app gives "WeChatAppNotSupport".
    const char *key = !kit->isAppInstalled() ? "WeChatAppNotInstall" : !kit->isAppSupportApi() ? "WeChatAppNotSupport" : failedKey;
    m_notice(LocalizedString(key));
}

void QZVShareOperation::shareImageToSinaWeibo()
{
    WeiboImageMessage message =
        ShareImageRequests::weiboImageMessage(screenShotCreateWithView(m_contentView), m_weiboTag);
    // The card's setting is copied into each request, not held by the kit.
    message.shouldOpenWeiboAppInstallPageIfNotInstalled = m_weiboInstallPageAllowed;
    WeiboKit *kit = SocialKits::weibo();
    if (kit->sendImageMessage(message))
        return;
    // Weibo only reports a missing app separately; every other refusal uses the generic key.
    m_notice(LocalizedString(!kit->isAppInstalled() ? "WeiboAppNotInstall" : failedKey));
}

void QZVShareOperation::shareImageToQQ()
{
    TencentSDKHelper::sharedSDKHelper()->checkTencentOAuthValid();
    const QQSendResult result =
        SocialKits::qq()->sendImage(ShareImageRequests::qqImageObject(screenShotCreateWithView(m_contentView)));
    if (result == QQSendResult::Sent)
        return;
    // Only NotInstalled and NotSupported have their own texts; any other unsent result uses the
    // generic key.
    const char *key = result == QQSendResult::NotInstalled   ? "QQAPPNotInstall"
                      : result == QQSendResult::NotSupported ? "QQAppNotSupport"
                                                             : failedKey;
    m_notice(LocalizedString(key));
}

ui::Image QZVShareOperation::screenShotCreateWithView(ui::View *view)
{
    SharePicture::ScreenShotOptions options;
    // QPointer turns empty if the button is destroyed, in which case nothing is hidden.
    if (m_closeButton)
        options.hiddenSubviews << m_closeButton.data();
    return SharePicture::screenShotCreateWithView(view, options);
}

ui::Image QZVShareOperation::thumbImageCreateWithViewImage(const ui::Image &image)
{
    return SharePicture::thumbImageCreateWithViewImage(image, ui::Window::screenScale());
}

quint64 QZVShareOperation::imageDataSizeMeasure(const ui::Image &image)
{
    return SharePicture::imageDataSizeMeasure(image);
}

void QZVShareOperation::onReq(const QVariantMap &request)
{
    qDebug().noquote() << "QQShare onReq:" << request;
}

void QZVShareOperation::onResp(const SocialKitResponse &response)
{
    const QString result = response.values.value(QStringLiteral("result")).toString();
    // The flag controls only the console output; the notice below is posted either way.
    if (m_logsQQReplies) {
        qDebug().noquote() << "QQShare onResp:" << response.values;
        qDebug().noquote() << QStringLiteral("%1, %2, %3, %4")
                                  .arg(result, response.values.value(QStringLiteral("errorDescription")).toString())
                                  .arg(response.values.value(QStringLiteral("type")).toLongLong())
                                  .arg(response.values.value(QStringLiteral("extendInfo")).toString());
    }
    // Result "0" means shared and "-4" means cancelled; any other result, including a missing one,
    // is shown as a failure.
    const char *key = result == QLatin1String("0") ? "QQ_share_success"
                      : result == QLatin1String("-4") ? "QQ_share_was_canceled"
                                                      : "failure_to_share_QQ";
    m_notice(LocalizedString(key));
}

void QZVShareOperation::isOnlineResponse(const QVariantMap &response)
{
    qDebug().noquote() << "QQShare isOnlineResponse:" << response;
}
