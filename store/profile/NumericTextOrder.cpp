#include "NumericTextOrder.h"

namespace {

// The digit run starting at `position`, without its leading zeros; moves `position` past it.
QStringView digitRun(const QString &text, qsizetype &position)
{
    qsizetype start = position;
    while (position < text.size() && text.at(position).isDigit())
        ++position;
    while (start < position - 1 && text.at(start) == QLatin1Char('0'))
        ++start;
    return QStringView(text).mid(start, position - start);
}

} // namespace

namespace NumericTextOrder {

int compare(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const QStringView left = digitRun(a, i);
            const QStringView right = digitRun(b, j);
            // Without leading zeros, the longer run is the larger number.
            if (left.size() != right.size())
                return left.size() < right.size() ? -1 : 1;
            if (const int order = left.compare(right); order != 0)
                return order;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace NumericTextOrder
