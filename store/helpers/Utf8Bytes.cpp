#include "Utf8Bytes.h"

#include <QStringDecoder>

#include <algorithm>

namespace Utf8Bytes {

std::optional<QString> decodeStrict(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isWellFormed(QByteArrayView bytes)
{
    // In pieces, so that no text of the whole is made; a piece ends after an ASCII byte,
    // which never splits a character.
    constexpr qsizetype pieceSize = 1 << 20;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = std::min(start + pieceSize, bytes.size());
        while (end < bytes.size() && end > start && uchar(bytes.at(end - 1)) >= 0x80)
            --end;
        if (end == start)
            end = std::min(start + pieceSize, bytes.size()); // no ASCII byte: let the decoder judge
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString piece = decoder.decode(bytes.sliced(start, end - start));
        if (decoder.hasError())
            return false;
        start = end;
    }
    return true;
}

QByteArray upToFirstZero(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

} // namespace Utf8Bytes
