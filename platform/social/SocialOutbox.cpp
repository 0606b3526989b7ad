/*
 * Stores each share as files in the outbox. write picks a stem no earlier share used and writes
 * the image and thumbnail when present. It then writes a JSON record that names them, and it
 * reports failure with an empty stem.
 */
#include "SocialOutbox.h"

#include "platform/Clock.h"
#include "platform/Environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace SocialOutbox {

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure, just like a file that cannot be opened.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    qWarning("Social outbox: %s cannot be written: %s", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

// A stem no earlier share used: shares within one millisecond get a running number.
QString freeStem(const QString &kit)
{
    const QDir outbox(directory());
    // Example: kit "qq" with Clock::now() at 1700.25 gives the stem "qq-1700250-1", and a second
    // share in the same millisecond gets "qq-1700250-2".
    const QString time = QString::number(qint64(Clock::now() * 1000.0));
    for (int serial = 1;; ++serial) {
        const QString stem = outbox.filePath(QStringLiteral("%1-%2-%3").arg(kit, time).arg(serial));
        // Only the JSON file marks a stem as taken, and write writes it last.
        if (!QFileInfo::exists(stem + QStringLiteral(".json")))
            return stem;
    }
}

} // namespace

QString directory()
{
    const QString path = QDir(Environment::dataDirectory()).filePath(QStringLiteral("outbox"));
    // Creates the folder on every call, so callers can write into the returned path at once.
    QDir().mkpath(path);
    return path;
}

QString write(const QString &kit, QVariantMap fields, const QByteArray &image, const QByteArray &thumbnail)
{
    const QString stem = freeStem(kit);
    const QString name = QFileInfo(stem).fileName();
    bool written = true;
    // This replaces any "kit" field the caller passed; fields is a by-value copy, so the caller's
    // map is unchanged.
    fields.insert(QStringLiteral("kit"), kit);
    if (!image.isEmpty()) {
        // writeFile comes first in the &&, so every file is attempted even after an earlier write
        // failed.
        written = writeFile(stem + QStringLiteral(".jpg"), image) && written;
        fields.insert(QStringLiteral("image"), name + QStringLiteral(".jpg"));
    }
    if (!thumbnail.isEmpty()) {
        written = writeFile(stem + QStringLiteral("-thumb.jpg"), thumbnail) && written;
        fields.insert(QStringLiteral("thumbnail"), name + QStringLiteral("-thumb.jpg"));
    }
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(fields)).toJson(QJsonDocument::Indented);
    written = writeFile(stem + QStringLiteral(".json"), json) && written;
    // On failure, any files that were written stay on disk; only the empty return says the share
    // was not kept.
    return written ? stem : QString();
}

} // namespace SocialOutbox
