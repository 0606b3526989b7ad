/*
 * Writes a line's fields straight into the caller's QByteArray through a raw write pointer into
 * its spare capacity. room() makes sure there is capacity, field() writes the separator, each
 * writer copies its bytes, and end() writes "\r\n" and sets the array's size to the bytes written.
 * Until end(), or a growing room(), the array's size lags behind the written bytes.
 */
#include "SyncFileLine.h"

#include "server/cloudsync/SyncFileFields.h"

#include <charconv>
#include <cmath>

SyncFileLine::SyncFileLine(QByteArray &bytes)
    : m_bytes(bytes)
{
}

void SyncFileLine::room(qsizetype size)
{
    // Growing would drop the bytes beyond the size, so the size is first set to what was written.
    if (m_limit - m_out >= size)
        return;
    // The bytes written so far become part of the buffer before it grows.
    if (m_out)
        m_bytes.resize(m_out - m_bytes.constData());
    const qsizetype used = m_bytes.size();
    if (m_bytes.data_ptr().freeSpaceAtEnd() < size)
        m_bytes.reserve(qMax(used + size, 2 * m_bytes.capacity()));
    m_out = m_bytes.data() + used;
    m_limit = m_out + m_bytes.data_ptr().freeSpaceAtEnd();
}

void SyncFileLine::field(qsizetype size)
{
    // One byte more for the separator.
    room(size + 1);
    if (!m_first)
        *m_out++ = ',';
    m_first = false;
}

void SyncFileLine::append(const QByteArray &bytes)
{
    room(bytes.size());
    m_out = std::copy(bytes.cbegin(), bytes.cend(), m_out);
}

SyncFileLine &SyncFileLine::text(QStringView value)
{
    // Most fields are ASCII without separators, so their bytes are their UTF-16 code
    // units; anything else is cleaned and encoded as a whole.
    field(value.size());
    // The bytes go through a local pointer and m_out moves only once the whole value proved plain;
    // a value that needs cleaning is written again from the field's start: for "a,b" the "a" is
    // overwritten by the cleaned "a，b".
    char *out = m_out;
    for (const QChar c : value) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80 || unit == u',' || unit == u'\r' || unit == u'\n') {
            append(SyncFileFields::text(value.toString()).toUtf8());
            return *this;
        }
        *out++ = char(unit);
    }
    m_out = out;
    return *this;
}

SyncFileLine &SyncFileLine::plain(QStringView value)
{
    // The count of UTF-8 bytes is unknown before encoding, so append() makes the room.
    field(0);
    append(value.toUtf8());
    return *this;
}

SyncFileLine &SyncFileLine::plain(QLatin1String value)
{
    field(value.size());
    m_out = std::copy(value.begin(), value.end(), m_out);
    return *this;
}

SyncFileLine &SyncFileLine::wholeNumber(const AttributeValue &value)
{
    if (const qint64 *whole = std::get_if<qint64>(&value))
        return integer(*whole);
    if (const double *real = std::get_if<double>(&value)) {
        // As SyncFileFields::wholeNumber rounds: ties to the even neighbour, nothing beyond
        // the integer range.
        const double rounded = std::nearbyint(*real);
        if (std::isfinite(rounded) && std::fabs(rounded) <= 9.0e18)
            return integer(qint64(rounded));
        field(0);
        return *this;
    }
    // A stored text or missing value goes through SyncFileFields::wholeNumber; an empty result
    // leaves an empty field.
    field(0);
    append(SyncFileFields::wholeNumber(value).toLatin1());
    return *this;
}

SyncFileLine &SyncFileLine::integer(qint64 value)
{
    constexpr qsizetype mostDigits = 20; // "-9223372036854775808"
    field(mostDigits);
    // The 20 bytes given are exactly what the longest qint64 needs, so to_chars cannot run short.
    m_out = std::to_chars(m_out, m_out + mostDigits, value).ptr;
    return *this;
}

void SyncFileLine::end()
{
    room(2);
    *m_out++ = '\r';
    *m_out++ = '\n';
    m_bytes.resize(m_out - m_bytes.constData());
    // The next field written starts a new line without a separator.
    m_first = true;
}
