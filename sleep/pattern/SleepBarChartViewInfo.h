#pragma once

#include <QColor>
#include <QString>

// One bar of a night: a length immediately followed by a kind ("l", "d", "w" or "Static"),
// e.g. "5400l" or "2.444444d". Every sleep chart reads its entries here and nowhere else.
namespace SleepBarChartViewInfo {

enum class Kind { Light, Deep, Awake, Other };

// The float value of the entry's leading number (seconds or slots); 0 when there is none.
double length(const QString &entry);
// Tested by suffix in the order "l", "d", "w"; anything else is Other.
Kind kind(const QString &entry);
QColor color(const QString &entry);
// 4 for deep sleep, 3 for every other kind: deep bars stand full height, the rest at 3/4.
double relativeHeight(const QString &entry);

// An entry of a length and a kind ("%ld" lengths).
QString entry(qint64 length, const QString &kind);

} // namespace SleepBarChartViewInfo
