/*
 * Returns a lasting device identifier kept in a file in the data directory. When the file is
 * missing or does not hold a UUID, a new UUID is made and saved.
 */
#include "DeviceIdentifier.h"

#include "Environment.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace DeviceIdentifier {

QString identifier()
{
    const QString path = QDir(Environment::dataDirectory()).filePath(QStringLiteral("device-identifier"));
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QString stored = QString::fromUtf8(existing.readAll()).trimmed();
        // A file whose trimmed text does not parse as a UUID is replaced.
        if (!QUuid::fromString(stored).isNull())
            return stored;
        qWarning("DeviceIdentifier: unreadable identifier file, making a new one");
    }

    // The new identifier is upper-case and without braces, in the 36-character hyphenated form.
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file behind.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(made.toUtf8());
        if (!file.commit())
            qWarning("DeviceIdentifier: could not write %s", qPrintable(path));
    } else {
        qWarning("DeviceIdentifier: could not write %s", qPrintable(path));
    }
    // The new identifier is returned even when saving failed, so a later call may make a different
    // one.
    return made;
}

} // namespace DeviceIdentifier
