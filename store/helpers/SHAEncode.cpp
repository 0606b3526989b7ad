/*
 * Hashes the UTF-8 bytes up to the first zero with QCryptographicHash SHA-1; toHex writes
 * lower-case digits.
 */
#include "SHAEncode.h"

#include "Utf8Bytes.h"

#include <QCryptographicHash>

namespace SHAEncode {

QString SHA1String(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(Utf8Bytes::upToFirstZero(text), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex());
}

} // namespace SHAEncode
