/*
 * Builds the message objects for the three social kits from one picture and sends them through
 * SocialKits. It also lays out a row of share buttons. Each builder encodes the picture with
 * SharePicture::shareImageData, and the messenger's builder also encodes a scaled thumbnail. The
 * senders only build, send and return the kit's answer.
 */
#include "ShareImageRequests.h"

#include "platform/social/QQKit.h"
#include "platform/social/SocialKits.h"
#include "platform/social/WeChatKit.h"
#include "platform/social/WeiboKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "shell/categories/SharePicture.h"

#include <QDebug>

namespace ShareImageRequests {

namespace {
constexpr double buttonSide = 40;
} // namespace

WeChatImageMessage weChatImageMessage(const ui::Image &picture, double thumbScale, qint64 scene)
{
    WeChatImageMessage message;
    message.thumbData = SharePicture::shareImageData(SharePicture::thumbImageCreateWithViewImage(picture, thumbScale));
    message.imageData = SharePicture::shareImageData(picture);
    message.bText = false;
    message.scene = scene;
    return message;
}

WeiboImageMessage weiboImageMessage(const ui::Image &picture, const QString &tag)
{
    WeiboImageMessage message;
    message.imageData = SharePicture::shareImageData(picture);
    message.userInfo = {{QStringLiteral("ShareMessage"), tag}};
    return message;
}

QQImageObject qqImageObject(const ui::Image &picture)
{
    QQImageObject image;
    image.data = SharePicture::shareImageData(picture);
    // The same encoded bytes serve as the preview.
    image.previewImageData = image.data;
    return image;
}

bool shareImageToWeChat(const ui::Image &picture, qint64 scene)
{
    return SocialKits::wechat()->sendImageMessage(weChatImageMessage(picture, picture.scale(), scene));
}

bool shareImageToSinaWeibo(const ui::Image &picture)
{
    return SocialKits::weibo()->sendImageMessage(weiboImageMessage(picture, QStringLiteral("kovra")));
}

QQSendResult shareImageToQQ(const ui::Image &picture)
{
    const QQSendResult sent = SocialKits::qq()->sendImage(qqImageObject(picture));
    // Only QQSendResult::Sent is logged as success; every other result is logged as failure and
    // still returned.
    if (sent == QQSendResult::Sent)
        qDebug("ShareImageToQQ SendRequest Succeed!");
    else
        qDebug("ShareImageToQQ SendRequest Failed!");
    return sent;
}

QList<ui::Button *> addShareButtons(ui::View *bar, double top, double margin, const QList<QString> &imageNames)
{
    const qsizetype count = imageNames.size();
    // The gap shares out, evenly, the width left after both margins and all buttons. A 320-point
    // bar with margin 17 and four 40-point buttons leaves 320 - 34 - 160 = 126, so the gaps are 42
    // and the buttons sit at x 17, 99, 181 and 263. A single button gets no gap and sits at the
    // margin.
    const double gap = count > 1 ? (bar->bounds().width() - 2 * margin - double(count) * buttonSide) / double(count - 1) : 0;
    QList<ui::Button *> buttons;
    for (qsizetype index = 0; index < count; ++index) {
        auto *button = new ui::Button(QRectF(margin + double(index) * (buttonSide + gap), top, buttonSide, buttonSide));
        button->setImage(ui::Image::named(imageNames.at(index)));
        // The highlighted image is the same name with 'H' appended: "share_qqIcon" gives
        // "share_qqIconH".
        button->setImage(ui::Image::named(imageNames.at(index) + QLatin1Char('H')), ui::ControlStateHighlighted);
        bar->addSubview(button);
        buttons.append(button);
    }
    return buttons;
}

} // namespace ShareImageRequests
