#pragma once

#include <QString>

// SHA-1 digests as 40 lower-case hexadecimal digits.
namespace SHAEncode {

// SHA-1 of the text's UTF-8 bytes up to the first zero byte.
QString SHA1String(const QString &text);

} // namespace SHAEncode
