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
    // In pieces, so that no text of the whole is made. A piece ends before a byte that
    // starts a character, so no character is split; a run of more continuation bytes than
    // a character has is malformed anyway and is left for the decoder to find.
    constexpr qsizetype pieceSize = 1 << 20;
    const auto continues = [&](qsizetype i) { return (uchar(bytes.at(i)) & 0xC0) == 0x80; };
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = std::min(start + pieceSize, bytes.size());
        for (int back = 0; back < 3 && end < bytes.size() && end - 1 > start && continues(end); ++back)
            --end;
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
