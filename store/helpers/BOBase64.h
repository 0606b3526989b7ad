#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The second family of base64 conveniences (the one the profile upload and the account
// server's device information use). Same codec as CommonBase64: standard padded base64
// without line breaks; decoding refuses anything else.
namespace BOBase64 {

// Class-level on text.
QString BOBase64EncodedStringWithString(const QString &text);
QString BOBase64EncodedStringWithData(const QByteArray &data);
// Class-level on data.
QByteArray BOBase64EncodedDataWithString(const QString &text);
QByteArray BOBase64EncodedDataWithData(const QByteArray &data);

// On a text receiver (its UTF-8 bytes; decoding reads it as base64).
QByteArray BOBase64EncodedData(const QString &text);
QString BOBase64EncodedString(const QString &text);
std::optional<QString> BOBase64DecodedString(const QString &base64);
std::optional<QByteArray> BOBase64DecodedData(const QString &base64);

// On a data receiver (its bytes; decoding reads them as base64 characters).
QByteArray BOBase64EncodedData(const QByteArray &data);
QString BOBase64EncodedString(const QByteArray &data);
std::optional<QByteArray> BOBase64DecodedData(const QByteArray &base64);
std::optional<QString> BOBase64DecodedString(const QByteArray &base64);

} // namespace BOBase64
