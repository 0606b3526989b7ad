/*
 * Parses the `"key" = "value";` format of localization tables into a hash, skipping blanks and
 * both comment styles between tokens. A malformed entry is skipped up to its semicolon with a
 * warning, and parsing resumes after it, so one bad line loses only that entry.
 */
#include "StringsFileParser.h"

#include <QDebug>

namespace {

class StringsReader
{
public:
    explicit StringsReader(const QString &text)
        : m_text(text)
    {
    }

    // Skipping comes before the test, so trailing comments or whitespace end the loop without
    // producing a spurious malformed entry.
    bool atEnd() { skipBlanksAndComments(); return m_pos >= m_text.size(); }

    // Reads one "key" = "value"; entry. Returns false and skips to the next ';' on error.
    bool readEntry(QString &key, QString &value)
    {
        if (readQuoted(key) && expect(QLatin1Char('=')) && readQuoted(value) && expect(QLatin1Char(';')))
            return true;
        // Resynchronises by scanning to the next ';' and stepping past it. At the end of the text,
        // m_pos goes one past size, which atEnd still treats as the end.
        while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char(';'))
            ++m_pos;
        ++m_pos;
        return false;
    }

private:
    void skipBlanksAndComments()
    {
        while (m_pos < m_text.size()) {
            if (m_text.at(m_pos).isSpace()) {
                ++m_pos;
            } else if (m_text.mid(m_pos, 2) == QLatin1String("/*")) {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                // An unclosed block comment swallows the rest of the text.
                m_pos = end < 0 ? m_text.size() : end + 2;
            } else if (m_text.mid(m_pos, 2) == QLatin1String("//")) {
                const qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_pos);
                m_pos = end < 0 ? m_text.size() : end + 1;
            } else {
                break;
            }
        }
    }

    bool expect(QChar c)
    {
        skipBlanksAndComments();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool readQuoted(QString &out)
    {
        out.clear();
        if (!expect(QLatin1Char('"')))
            return false;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('"'))
                return true;
            if (c == QLatin1Char('\\') && m_pos < m_text.size()) {
                const QChar e = m_text.at(m_pos++);
                if (e == QLatin1Char('n'))
                    out += QLatin1Char('\n');
                else if (e == QLatin1Char('t'))
                    out += QLatin1Char('\t');
                else
                    out += e;
            } else {
                out += c;
            }
        }
        // The text ended before the closing quote, so the entry fails.
        return false;
    }

    // This refers to the caller's string, which must outlive the reader; parse keeps both in one
    // scope.
    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

namespace StringsFileParser {

QHash<QString, QString> parse(const QString &text)
{
    QHash<QString, QString> table;
    StringsReader reader(text);
    while (!reader.atEnd()) {
        QString key;
        QString value;
        // A duplicate key takes the later entry's value, since insert replaces the earlier one.
        if (reader.readEntry(key, value))
            table.insert(key, value);
        else
            qWarning() << "Localization: malformed entry skipped";
    }
    return table;
}

} // namespace StringsFileParser
