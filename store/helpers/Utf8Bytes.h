#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The two ways the codecs turn texts into bytes and back.
namespace Utf8Bytes {

// Reads bytes as UTF-8 text, refusing anything that is not well-formed UTF-8 (a decoder
// answers "no text" rather than a text with replacement characters).
std::optional<QString> decodeStrict(const QByteArray &bytes);

// True when the bytes are well-formed UTF-8 throughout (as decodeStrict would accept
// them), checked without making the text.
bool isWellFormed(QByteArrayView bytes);

// The C-string view of a text: its UTF-8 bytes up to the first zero byte.
QByteArray upToFirstZero(const QString &text);

} // namespace Utf8Bytes
