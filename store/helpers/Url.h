#pragma once

#include <QString>

#include <optional>

// Percent-encoding of texts.
namespace Url {

// Every character not allowed in a host name (RFC 3986) becomes its UTF-8 bytes, each as
// "%" and two upper-case hexadecimal digits. ASCII letters and digits and
// - . _ ~ ! $ & ' ( ) * + , ; = : [ ] stay as they are.
QString urlEncodedString(const QString &text);

// Each "%" with two hexadecimal digits becomes the byte it names and the bytes are read as
// UTF-8; "+" stays "+". A malformed escape, or bytes that are not UTF-8, give no text.
std::optional<QString> urlDecodedString(const QString &text);

} // namespace Url
