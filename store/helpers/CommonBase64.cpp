/*
 * Text overloads turn their argument into UTF-8 bytes and pass it to the byte overloads, which do
 * the work with QByteArray's base64 functions. Decoding checks the length first and then decodes
 * with strict error aborting. Decoding to a string also requires the decoded bytes to be valid
 * UTF-8.
 */
#include "CommonBase64.h"

#include "Utf8Bytes.h"

namespace CommonBase64 {

QString base64EncodedString(const QString &text)
{
    return base64EncodedString(text.toUtf8());
}

QByteArray base64EncodedData(const QString &text)
{
    return base64EncodedData(text.toUtf8());
}

std::optional<QString> base64DecodedString(const QString &base64)
{
    return base64DecodedString(base64.toUtf8());
}

std::optional<QByteArray> base64DecodedData(const QString &base64)
{
    return base64DecodedData(base64.toUtf8());
}

QString base64EncodedString(const QByteArray &data)
{
    // Base64 output is plain ASCII, so reading it as Latin-1 gives the same characters.
    return QString::fromLatin1(base64EncodedData(data));
}

QByteArray base64EncodedData(const QByteArray &data)
{
    return data.toBase64();
}

std::optional<QString> base64DecodedString(const QByteArray &base64)
{
    const std::optional<QByteArray> bytes = base64DecodedData(base64);
    if (!bytes)
        return std::nullopt;
    // Decoded bytes that are not valid UTF-8 give no result instead of a text with replacement
    // characters.
    return Utf8Bytes::decodeStrict(*bytes);
}

std::optional<QByteArray> base64DecodedData(const QByteArray &base64)
{
    // Padded base64 always comes in groups of four characters.
    if (base64.size() % 4 != 0)
        return std::nullopt;
    // AbortOnBase64DecodingErrors makes stray characters or misplaced padding fail. An empty input
    // passes the length check and decodes to empty bytes.
    const auto result = QByteArray::fromBase64Encoding(
        base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return result.decoded;
}

} // namespace CommonBase64
