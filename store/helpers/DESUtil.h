#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Single DES in ECB mode, the cipher of the data server's envelope.
//
// The key is the first 8 bytes of the key text's UTF-8 form; a shorter key is filled up
// with zero bytes, bytes after the eighth take no part.
namespace DESUtil {

// Pads with PKCS#7 (1 to 8 bytes), so the result is the next multiple of 8 above the
// input's length (an empty input gives one block of padding).
QByteArray DESEncryptWithKey(const QByteArray &data, const QString &key);

// Removes no padding: the result has the input's length, padding bytes included. No
// result when the input's length is not a multiple of 8.
std::optional<QByteArray> DESDecryptWithKey(const QByteArray &data, const QString &key);

// The same with the key given as bytes (for keys that are not UTF-8 text).
QByteArray DESEncryptWithKey(const QByteArray &data, const QByteArray &keyBytes);
std::optional<QByteArray> DESDecryptWithKey(const QByteArray &data, const QByteArray &keyBytes);

} // namespace DESUtil
