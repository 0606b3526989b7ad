#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks) on texts and bytes.
// Decoding accepts only such text: any other character, a line break, missing padding or
// padding inside the text make it fail.
namespace CommonBase64 {

// On a text: its UTF-8 bytes are encoded; decoding reads the text as base64.
QString base64EncodedString(const QString &text);
QByteArray base64EncodedData(const QString &text);
std::optional<QString> base64DecodedString(const QString &base64); // none unless UTF-8
std::optional<QByteArray> base64DecodedData(const QString &base64);

// On bytes: the bytes are encoded; decoding reads the bytes as base64 characters.
QString base64EncodedString(const QByteArray &data);
QByteArray base64EncodedData(const QByteArray &data);
std::optional<QString> base64DecodedString(const QByteArray &base64); // none unless UTF-8
std::optional<QByteArray> base64DecodedData(const QByteArray &base64);

} // namespace CommonBase64
