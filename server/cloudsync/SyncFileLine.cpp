#include "SyncFileLine.h"

#include "server/cloudsync/SyncFileFields.h"

#include <charconv>
#include <cmath>

char *SyncFileLine::room(qsizetype size)
{
    const qsizetype needed = m_bytes.size() + size;
    if (m_bytes.capacity() < needed)
        m_bytes.reserve(qMax(needed, 2 * m_bytes.capacity()));
    return m_bytes.data() + m_bytes.size();
}

char *SyncFileLine::field(qsizetype size)
{
    char *out = room(size + 1);
    if (!m_first)
        *out++ = ',';
    m_first = false;
    return out;
}

void SyncFileLine::fieldEnds(const char *end)
{
    m_bytes.resize(end - m_bytes.constData());
}

SyncFileLine &SyncFileLine::text(QStringView value)
{
    // Most fields are ASCII without separators, so their bytes are their UTF-16 code
    // units; anything else is cleaned and encoded as a whole.
    char *const start = field(value.size());
    char *out = start;
    for (const QChar c : value) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80 || unit == u',' || unit == u'\r' || unit == u'\n') {
            fieldEnds(start);
            m_bytes += SyncFileFields::text(value.toString()).toUtf8();
            return *this;
        }
        *out++ = char(unit);
    }
    fieldEnds(out);
    return *this;
}

SyncFileLine &SyncFileLine::plain(QStringView value)
{
    fieldEnds(field(0));
    m_bytes += value.toUtf8();
    return *this;
}

SyncFileLine &SyncFileLine::plain(QLatin1String value)
{
    char *out = field(value.size());
    for (const char c : value)
        *out++ = c;
    fieldEnds(out);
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
        fieldEnds(field(0));
        return *this;
    }
    fieldEnds(field(0));
    m_bytes += SyncFileFields::wholeNumber(value).toLatin1();
    return *this;
}

SyncFileLine &SyncFileLine::integer(qint64 value)
{
    constexpr qsizetype mostDigits = 20; // "-9223372036854775808"
    char *out = field(mostDigits);
    fieldEnds(std::to_chars(out, out + mostDigits, value).ptr);
    return *this;
}

void SyncFileLine::end()
{
    char *out = room(2);
    *out++ = '\r';
    *out++ = '\n';
    fieldEnds(out);
    m_first = true;
}
