#pragma once

#include "store/helpers/LocalCalendar.h"

#include <QList>
#include <QString>

#include <optional>

// A fixed date pattern in the Unicode notation: "yyyy" year, "M"/"MM" month, "d"/"dd" day,
// "HH" hour 00 to 23, "mm" minute, "ss" second; every other character stands for itself.
// Writing pads each field to its letter count. Reading is strict about the literals and
// the ranges but, like the phone's date formatter, accepts a one-digit month, day, hour or
// minute where a separator follows; fields that touch each other ("yyyyMMdd") take exactly
// their letter count of digits. The whole text must match.
class DatePattern
{
public:
    explicit DatePattern(const QString &pattern);

    QString format(const LocalDateTime &local) const;
    std::optional<LocalDateTime> parse(const QString &text) const;

private:
    struct Token {
        QChar letter;  // null for a literal
        int count = 0; // letters in a field
        QString literal;
    };

    QList<Token> m_tokens;
};
