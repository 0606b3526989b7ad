#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Reads the XML property-list format: dict becomes a QVariantMap, array a QVariantList,
// string a QString, integer a qint64, real a double, true and false a bool, date a UTC
// QDateTime and data a QByteArray. A missing or malformed list gives nothing and a log line
// naming its source.
namespace PropertyList {

std::optional<QVariant> fromData(const QByteArray &xml, const QString &source);
std::optional<QVariant> fromFile(const QString &path);
// A list among the application package's resources ("data/Sounds.plist").
std::optional<QVariant> fromResource(const QString &relativePath);

} // namespace PropertyList
