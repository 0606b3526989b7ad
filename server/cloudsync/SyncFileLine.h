#pragma once

#include "store/coredata/AttributeValue.h"

#include <QByteArray>
#include <QStringView>

// Writes one line of a cloud-sync text file straight into the file's UTF-8 bytes, field
// by field, with the conventions of SyncFileFields: fields joined by ",", the line ended
// by "\r\n", free texts cleaned of the separators, numbers as whole-number text. A file of
// many thousand lines is built this way without a text, list or allocation per line: the
// buffer grows by doubling and each field is copied into its room.
class SyncFileLine
{
public:
    explicit SyncFileLine(QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    // A text value, cleaned as SyncFileFields::text cleans it; a missing text is empty.
    SyncFileLine &text(QStringView value);
    // A value written as it stands (already a field).
    SyncFileLine &plain(QStringView value);
    SyncFileLine &plain(QLatin1String value);
    // A stored number as SyncFileFields::wholeNumber writes it.
    SyncFileLine &wholeNumber(const AttributeValue &value);
    SyncFileLine &integer(qint64 value);
    // Ends the line with "\r\n".
    void end();

private:
    // Room for `size` bytes more at the end; where they go.
    char *room(qsizetype size);
    // Room for the separator and `size` bytes more; the place to write the field's bytes.
    char *field(qsizetype size);
    // The field's bytes end before `end`.
    void fieldEnds(const char *end);

    QByteArray &m_bytes;
    bool m_first = true;
};
