/*
 * Computes MD5 digests with QCryptographicHash over one of three byte forms of a text, and writes
 * each 16-byte digest as lower-case hexadecimal through MD5CStringJoint.
 */
#include "MD5Encode.h"

#include "Utf8Bytes.h"

#include <QCryptographicHash>

namespace MD5Encode {

QString MD5String(const QString &text)
{
    return MD5StringForData(Utf8Bytes::upToFirstZero(text));
}

QString MD5StringForUTF16(const QString &text)
{
    QByteArray littleEndian;
    littleEndian.reserve(text.size() * 2);
    for (const QChar unit : text) {
        // Each UTF-16 code unit becomes two bytes, the low byte first.
        littleEndian.append(char(unit.unicode() & 0xff));
        littleEndian.append(char(unit.unicode() >> 8));
    }
    return MD5StringForData(littleEndian);
}

QString MD5StringForData(const QByteArray &data)
{
    const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Md5);
    return MD5CStringJoint(reinterpret_cast<const unsigned char *>(digest.constData()));
}

QString MD5CStringJoint(const unsigned char *digest)
{
    QString text;
    text.reserve(32);
    // Reads exactly 16 bytes from the digest pointer.
    for (int i = 0; i < 16; ++i)
        text += QString::asprintf("%02x", digest[i]);
    return text;
}

bool isMD5EqualTo(const QString &text, const QString &other)
{
    return MD5String(text) == other;
}

} // namespace MD5Encode
