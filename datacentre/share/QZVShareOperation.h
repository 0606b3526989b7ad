#pragma once

#include "platform/ui/Image.h"
#include "server/social/TencentSDKLoginDelegate.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace ui {
class Button;
class View;
}

// What every share card does with its picture: the share bar with its four buttons, the
// picture of the card's content (its close button hidden meanwhile), the thumbnail and the
// JPEG, the request to the chosen network's kit, and the notices for refusals and for QQ's
// replies. A card owns one, tells it what it supplies (content view, close button, microblog
// tag, whether the microblog kit may offer its install page) and makes it the QQ share
// delegate while the card is in sight.
class QZVShareOperation : public TencentSDKShareDelegate
{
public:
    using NoticeSink = std::function<void(const QString &text)>;

    explicit QZVShareOperation(NoticeSink notice);

    // What the card supplies.
    void setContentView(ui::View *view) { m_contentView = view; }
    ui::View *contentView() const { return m_contentView; }
    void setCloseButton(ui::View *button) { m_closeButton = button; }
    ui::View *closeButton() const { return m_closeButton; }
    void setWeiboTag(const QString &tag) { m_weiboTag = tag; }
    QString weiboTag() const { return m_weiboTag; }
    // False: the request forbids the microblog kit's install page for a missing app.
    void setWeiboInstallPageAllowed(bool allowed) { m_weiboInstallPageAllowed = allowed; }
    // The bar's prompt font (the text font at 12 unless the card says otherwise).
    void setPromptFont(const QFont &font) { m_promptFont = font; }
    // Whether QQ's replies are written to the console.
    void setLogsQQReplies(bool logs) { m_logsQQReplies = logs; }

    // Builds the bar at the bottom of `view` (outside any scrolling content).
    void shareBarLoad(ui::View *view);
    ui::View *shareBar() const { return m_shareBar; }
    const QList<ui::Button *> &shareButtons() const { return m_shareButtons; }
    static double shareBarHeight();
    void shareBarButtonAction(ui::View *sender);

    void shareImageToWeChat();
    void shareImageToFriends();
    void shareImageToQQ();
    void shareImageToSinaWeibo();

    ui::Image screenShotCreateWithView(ui::View *view);
    ui::Image thumbImageCreateWithViewImage(const ui::Image &image);
    static quint64 imageDataSizeMeasure(const ui::Image &image);

    void onReq(const QVariantMap &request) override;
    void onResp(const SocialKitResponse &response) override;
    void isOnlineResponse(const QVariantMap &response) override;

private:
    void shareImageToWeChatScene(qint64 scene);

    NoticeSink m_notice;
    QPointer<ui::View> m_contentView;
    QPointer<ui::View> m_closeButton;
    QString m_weiboTag;
    bool m_weiboInstallPageAllowed = true;
    QFont m_promptFont;
    bool m_logsQQReplies = true;
    QPointer<ui::View> m_shareBar;
    QList<ui::Button *> m_shareButtons;
};
