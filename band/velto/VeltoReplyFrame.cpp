/*
 * Keeps the whole write plus a copy of its first 511 bytes. Code, tags and payload are read from
 * these at fixed offsets, and text is cut at the first zero byte.
 */
#include "VeltoReplyFrame.h"

#include "VeltoCodes.h"

namespace {

QByteArray upToFirstZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

} // namespace

VeltoReplyFrame::VeltoReplyFrame(const QByteArray &written)
    : m_written(written)
    , m_examined(written.left(examinedLength))
{
}

quint8 VeltoReplyFrame::replyCode() const
{
    // The subtraction wraps modulo 256, so a code byte below 0x20 gives a high code. An empty
    // write gives 0.
    return isEmpty() ? 0 : quint8(quint8(m_written.at(0)) - veltoByteOffset);
}

int VeltoReplyFrame::tag(int index) const
{
    return tagByte(index) - veltoByteOffset;
}

QByteArray VeltoReplyFrame::examinedText() const
{
    return upToFirstZero(m_examined);
}

QString VeltoReplyFrame::payloadText() const
{
    if (m_examined.size() <= payloadOffset)
        return QString();
    return QString::fromUtf8(upToFirstZero(m_examined.mid(payloadOffset)));
}

QByteArray VeltoReplyFrame::wholePayload() const
{
    return m_written.size() > payloadOffset ? m_written.mid(payloadOffset) : QByteArray();
}
