#pragma once

#include <QString>

// Orders texts the way the phone's numeric text comparison does: runs of digits compare
// by their value, everything else character by character. So "2" sorts before "10" and
// "6" before "100".
namespace NumericTextOrder {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare(const QString &a, const QString &b);

inline bool lessThan(const QString &a, const QString &b)
{
    return compare(a, b) < 0;
}

} // namespace NumericTextOrder
