/*
 * Percent-encodes through QUrl::toPercentEncoding, and decodes by hand byte by byte over the
 * text's UTF-8 form before handing the bytes to Utf8Bytes::decodeStrict.
 */
#include "Url.h"

#include "Utf8Bytes.h"

#include <QUrl>

namespace {

// The value of one hexadecimal digit in either case, or -1 for any other byte.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

namespace Url {

QString urlEncodedString(const QString &text)
{
    // QUrl never encodes the unreserved characters; the rest of the host-name set is named.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,;=:[]")));
}

std::optional<QString> urlDecodedString(const QString &text)
{
    const QByteArray encoded = text.toUtf8();
    QByteArray decoded;
    decoded.reserve(encoded.size());
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c != '%') {
            decoded.append(c);
            continue;
        }
        // A "%" needs two more bytes, so a text ending in "%4" or "%" gives no text.
        if (i + 2 >= encoded.size())
            return std::nullopt;
        const int high = hexValue(encoded.at(i + 1));
        const int low = hexValue(encoded.at(i + 2));
        if (high < 0 || low < 0)
            return std::nullopt;
        // "%C3%A9" gives the bytes 0xC3 0xA9, which decodeStrict reads as é.
        decoded.append(char(high * 16 + low));
        i += 2;
    }
    return Utf8Bytes::decodeStrict(decoded);
}

} // namespace Url
