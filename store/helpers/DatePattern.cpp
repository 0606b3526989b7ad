/*
 * Parses a pattern text once into tokens, each either a run of one field letter with its length or
 * a literal text between fields. format walks the tokens and writes each field's number padded
 * with zeros to the run length. parse walks the same tokens over a text, checks each literal,
 * reads the digits of each field, and then rejects any date or time the calendar does not hold.
 */
#include "DatePattern.h"

namespace {

bool isFieldLetter(QChar c)
{
    return c == u'y' || c == u'M' || c == u'd' || c == u'H' || c == u'm' || c == u's';
}

int fieldValue(const LocalDateTime &local, QChar letter)
{
    switch (letter.unicode()) {
    case u'y': return local.year;
    case u'M': return local.month;
    case u'd': return local.day;
    case u'H': return local.hour;
    case u'm': return local.minute;
    default: return local.second;
    }
}

void setFieldValue(LocalDateTime &local, QChar letter, int value)
{
    switch (letter.unicode()) {
    case u'y': local.year = value; break;
    case u'M': local.month = value; break;
    case u'd': local.day = value; break;
    case u'H': local.hour = value; break;
    case u'm': local.minute = value; break;
    default: local.second = value; break;
    }
}

} // namespace

DatePattern::DatePattern(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        qsizetype end = i + 1;
        if (isFieldLetter(c)) {
            while (end < pattern.size() && pattern.at(end) == c)
                ++end;
            // "yyyy-M-d HH:mm" gives the tokens y×4, "-", M×1, "-", d×1, " ", H×2, ":", m×2.
            m_tokens.append({c, int(end - i), {}});
        } else {
            while (end < pattern.size() && !isFieldLetter(pattern.at(end)))
                ++end;
            // A literal token has a null letter, which is how format and parse tell the two kinds
            // apart.
            m_tokens.append({QChar(), 0, pattern.mid(i, end - i)});
        }
        i = end;
    }
}

QString DatePattern::format(const LocalDateTime &local) const
{
    QString text;
    text.reserve(24);
    for (const Token &token : m_tokens) {
        if (token.letter.isNull()) {
            text += token.literal;
            continue;
        }
        int value = fieldValue(local, token.letter);
        if (token.letter == u'y' && token.count == 2)
            value %= 100; // "yy" is the two-digit year
        if (value < 0) {
            text += u'-';
            value = -value;
        }
        char digits[12];
        int length = 0;
        do {
            digits[length++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        // The count is only a minimum width: month 3 with "MM" gives "03", and year 12345 with
        // "yyyy" keeps all five digits.
        for (int pad = length; pad < token.count; ++pad)
            text += u'0';
        while (length > 0)
            text += QLatin1Char(digits[--length]);
    }
    return text;
}

std::optional<LocalDateTime> DatePattern::parse(const QString &text) const
{
    LocalDateTime local;
    qsizetype position = 0;
    for (qsizetype t = 0; t < m_tokens.size(); ++t) {
        const Token &token = m_tokens.at(t);
        if (token.letter.isNull()) {
            if (!QStringView(text).mid(position).startsWith(token.literal))
                return std::nullopt;
            position += token.literal.size();
            continue;
        }
        // Fields with no separator between them, as in "yyyyMMdd", must each take exactly their
        // run length, or "20240305" could not be split. A field followed by a literal or by the
        // end of the text takes 1 to 2 digits, or 1 to 4 for a year.
        const bool touchesNextField = t + 1 < m_tokens.size() && !m_tokens.at(t + 1).letter.isNull();
        const int maxDigits = touchesNextField ? token.count : (token.letter == u'y' ? 4 : 2);
        const int minDigits = touchesNextField ? token.count : 1;
        int digits = 0;
        int value = 0;
        while (digits < maxDigits && position < text.size() && text.at(position).isDigit()
               && text.at(position).unicode() < 128) {
            value = value * 10 + (text.at(position).unicode() - u'0');
            ++position;
            ++digits;
        }
        if (digits < minDigits)
            return std::nullopt;
        setFieldValue(local, token.letter, value);
    }
    // Text left over after the last token makes the parse fail, so "2024-3-5x" is not read as
    // 2024-3-5.
    if (position != text.size())
        return std::nullopt;
    // Fields missing from the pattern keep LocalDateTime's default values, and those values must
    // also pass these range checks.
    if (local.month < 1 || local.month > 12 || local.day < 1
        || local.day > LocalCalendar::daysInMonth(local.year, local.month) || local.hour > 23
        || local.minute > 59 || local.second > 59)
        return std::nullopt;
    return local;
}
