/*
 * Reads a bar entry's length and kind, and turns the kind into the bar's colour and relative
 * height; entry() builds the strings these parse.
 */
#include "SleepBarChartViewInfo.h"

#include "shell/categories/Hex.h"

#include <QRegularExpression>

#include <cmath>

namespace SleepBarChartViewInfo {

namespace {
constexpr qint64 lightColor = 0x22D6FA;
constexpr qint64 deepColor = 0x00A9FF;
constexpr qint64 awakeColor = 0xFF6200;
constexpr qint64 otherColor = 0x675E8C;
constexpr double deepHeight = 4;
constexpr double otherHeight = 3;
} // namespace

double length(const QString &entry)
{
    // The pattern takes leading whitespace, a sign, digits with an optional fraction or a bare
    // fraction, and an exponent: "5400l" gives 5400, "2.5e1d" gives 25 and "Static" gives 0.
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = leadingNumber.match(entry);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    // An exponent too large, as in "1e999l", parses to infinity and falls back to 0.
    return std::isfinite(value) ? value : 0;
}

Kind kind(const QString &entry)
{
    if (entry.endsWith(QLatin1Char('l')))
        return Kind::Light;
    if (entry.endsWith(QLatin1Char('d')))
        return Kind::Deep;
    if (entry.endsWith(QLatin1Char('w')))
        return Kind::Awake;
    // "Static" ends in 'c', so it lands here.
    return Kind::Other;
}

QColor color(const QString &entry)
{
    switch (kind(entry)) {
    case Kind::Light:
        return Hex::colorWithHex(lightColor);
    case Kind::Deep:
        return Hex::colorWithHex(deepColor);
    case Kind::Awake:
        return Hex::colorWithHex(awakeColor);
    case Kind::Other:
        break;
    }
    return Hex::colorWithHex(otherColor);
}

double relativeHeight(const QString &entry)
{
    return kind(entry) == Kind::Deep ? deepHeight : otherHeight;
}

QString entry(qint64 length, const QString &kind)
{
    // For example, entry(5400, "l") gives "5400l".
    return QString::number(length) + kind;
}

} // namespace SleepBarChartViewInfo
