#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One value a Velto band wrote into the phone's GATT service, read by position: the code
// byte (reply code + 0x20), 28 bytes not read, four tag bytes (tag value + 0x20) at 29 to
// 32, then the payload. Only the first 511 bytes are examined, except by the sleep reply,
// which takes every byte after the tags.
class VeltoReplyFrame
{
public:
    static constexpr int examinedLength = 511;
    static constexpr int tagOffset = 29;
    static constexpr int tagCount = 4;
    static constexpr int payloadOffset = tagOffset + tagCount; // 33

    explicit VeltoReplyFrame(const QByteArray &written);

    bool isEmpty() const { return m_written.isEmpty(); }
    // The reply code: the code byte minus 0x20, as an unsigned byte.
    quint8 replyCode() const;
    // Whether the write reaches past the four tag bytes.
    bool hasTags() const { return m_written.size() >= payloadOffset; }
    // Raw tag byte 0 to 3 (present only when hasTags()).
    int tagByte(int index) const { return quint8(m_written.at(tagOffset + index)); }
    // Tag value 0 to 3: the byte minus 0x20.
    int tag(int index) const;
    // The examined bytes up to their first zero byte, for the log.
    QByteArray examinedText() const;
    // The payload of the step and firmware replies: the examined bytes from offset 33 up to
    // their first zero byte, as UTF-8.
    QString payloadText() const;
    // The payload of a sleep reply: every written byte after the tags.
    QByteArray wholePayload() const;

private:
    QByteArray m_written;
    QByteArray m_examined;
};
