/*
 * Writes and steps the data centre's figures in single precision. oneDecimal rounds a value by
 * printing it and reading the text back. numberText prints whole values as integers and any other
 * value as the shortest fixed text of its float. nextCountUpNumber yields one frame of a count-up
 * and leaves the scheduling of the next frame to its caller.
 */
#include "DataCenterNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace DataCenterNumbers {

namespace {
// Beyond this a double no longer tells whole numbers apart.
constexpr double largestWholeText = 9.0e15;
} // namespace

float oneDecimal(double value, const char *format)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return std::strtof(text, nullptr);
}

QString numberText(double value)
{
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < largestWholeText)
        return QString::number(qint64(value));
    char text[64];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, float(value), std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(value);
    return QString::fromLatin1(text, result.ptr - text);
}

std::optional<double> nextCountUpNumber(double from, double to, double speed)
{
    const float start = float(from);
    const float target = float(to);
    if (!std::isfinite(target) || !std::isfinite(start) || start == target)
        return std::nullopt;
    // A start above the target ends on the target itself: 13 towards 12.3 shows 12.3.
    if (start > target)
        return double(target);
    const float step = (target - start) / float(speed);
    // From 0 to 100 with speed 25 this gives 4, then floor(4 + 3.84) = 7, then 10. Once the gap is
    // smaller than the speed, each step is 1.
    if (step < 1)
        return double(start + 1.0f);
    return std::floor(double(start) + double(step));
}

} // namespace DataCenterNumbers
