#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The folder "outbox" of the data folder, where the local kits put what they send: for each
// share the picture's JPEG exactly as sent ("<kit>-<time>-<n>.jpg"), its thumbnail
// ("...-thumb.jpg", when there is one) and a JSON object beside them ("....json") with the
// request's fields and the two file names ("image", "thumbnail").
namespace SocialOutbox {

QString directory();
// The stem of the files written, or an empty text (and a log line) when writing failed.
QString write(const QString &kit, QVariantMap fields, const QByteArray &image, const QByteArray &thumbnail);

} // namespace SocialOutbox
