#pragma once

#include "platform/social/SocialShareRequests.h"

#include <QList>
#include <QString>

namespace ui {
class Button;
class Image;
class View;
}

// What the picture share screens (a stored workout, a night's card, the data centre's cards)
// send to the three kits, built as the kits take it: the picture as JPEG at the highest
// quality, the messenger's thumbnail fitting 200 x 200 points.
namespace ShareImageRequests {

// The messenger's image message to a chat (scene 0) or the moments (scene 1), its thumbnail
// drawn at `thumbScale`.
WeChatImageMessage weChatImageMessage(const ui::Image &picture, double thumbScale, qint64 scene);
// The microblog's image message with the user information {"ShareMessage": tag}.
WeiboImageMessage weiboImageMessage(const ui::Image &picture, const QString &tag);
// QQ's image object, the JPEG as data and preview data.
QQImageObject qqImageObject(const ui::Image &picture);

// The senders of the screens that check nothing beforehand and leave the answer to the kits.
// The messenger's thumbnail is drawn at the picture's own scale.
bool shareImageToWeChat(const ui::Image &picture, qint64 scene);
// Tagged "kovra".
bool shareImageToSinaWeibo(const ui::Image &picture);
// The kit's result is logged.
QQSendResult shareImageToQQ(const ui::Image &picture);

// Four share buttons of 40 x 40 points at `top` in `bar`, `margin` from its edges with equal
// gaps between them, showing the named pictures and their "H" forms, in the given order.
QList<ui::Button *> addShareButtons(ui::View *bar, double top, double margin, const QList<QString> &imageNames);

} // namespace ShareImageRequests
