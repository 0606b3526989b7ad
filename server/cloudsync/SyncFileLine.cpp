#include "SyncFileLine.h"

#include "server/cloudsync/SyncFileFields.h"

namespace {

// True when the text needs no cleaning and is plain ASCII, so its bytes are its UTF-16
// code units; most fields are.
bool isPlainAscii(QStringView value)
{
    for (const QChar c : value) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80 || unit == u',' || unit == u'\r' || unit == u'\n')
            return false;
    }
    return true;
}

void appendAscii(QByteArray &bytes, QStringView value)
{
    const qsizetype start = bytes.size();
    bytes.resize(start + value.size());
    char *out = bytes.data() + start;
    for (const QChar c : value)
        *out++ = char(c.unicode());
}

} // namespace

void SyncFileLine::separate()
{
    if (!m_first)
        m_bytes += ',';
    m_first = false;
}

SyncFileLine &SyncFileLine::text(QStringView value)
{
    separate();
    if (isPlainAscii(value))
        appendAscii(m_bytes, value);
    else
        m_bytes += SyncFileFields::text(value.toString()).toUtf8();
    return *this;
}

SyncFileLine &SyncFileLine::plain(QStringView value)
{
    separate();
    m_bytes += value.toUtf8();
    return *this;
}

SyncFileLine &SyncFileLine::plain(QLatin1String value)
{
    separate();
    m_bytes += QByteArrayView(value.data(), value.size());
    return *this;
}

SyncFileLine &SyncFileLine::wholeNumber(const AttributeValue &value)
{
    if (const qint64 *whole = std::get_if<qint64>(&value))
        return integer(*whole);
    separate();
    m_bytes += SyncFileFields::wholeNumber(value).toLatin1();
    return *this;
}

SyncFileLine &SyncFileLine::integer(qint64 value)
{
    separate();
    m_bytes += QByteArray::number(value);
    return *this;
}

void SyncFileLine::end()
{
    m_bytes += "\r\n";
    m_first = true;
}
