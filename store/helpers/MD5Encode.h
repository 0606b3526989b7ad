#pragma once

#include <QByteArray>
#include <QString>

// MD5 digests as 32 lower-case hexadecimal digits: the account server's signature, the
// login password, the device identifier and the file service's upload check.
namespace MD5Encode {

// MD5 of the text's UTF-8 bytes up to the first zero byte.
QString MD5String(const QString &text);

// MD5 of the text's UTF-16 little-endian code units (no byte-order mark).
QString MD5StringForUTF16(const QString &text);

QString MD5StringForData(const QByteArray &data);

// A finished 16-byte digest as 32 lower-case hexadecimal digits.
QString MD5CStringJoint(const unsigned char *digest);

// True when the text's MD5String equals `other` exactly (case-sensitive).
bool isMD5EqualTo(const QString &text, const QString &other);

} // namespace MD5Encode
