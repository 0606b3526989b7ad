#pragma once

#include "store/coredata/AttributeValue.h"

#include <QByteArray>
#include <QStringView>

// Writes one line of a cloud-sync text file straight into the file's UTF-8 bytes, field
// by field, with the conventions of SyncFileFields: fields joined by ",", the line ended
// by "\r\n", free texts cleaned of the separators, numbers as whole-number text. A file of
// many thousand lines is built this way without a text, list or allocation per line: the
// buffer grows by doubling, each field is copied into its room, and the buffer's size is
// set once the line ends.
class SyncFileLine
{
public:
    explicit SyncFileLine(QByteArray &bytes);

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
    // Room for `size` bytes more at the write position.
    void room(qsizetype size);
    // Room for the separator and `size` bytes more; the separator is written.
    void field(qsizetype size);
    // Bytes made elsewhere (the rare cleaned text), as a field's bytes.
    void append(const QByteArray &bytes);

    QByteArray &m_bytes;
    char *m_out = nullptr;   // where the next byte goes
    char *m_limit = nullptr; // the end of the buffer's room
    bool m_first = true;
};
