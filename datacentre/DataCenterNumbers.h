#pragma once

#include <QString>

#include <optional>

// How the data centre writes, rounds and counts its figures. A figure shown with one
// decimal is kept as the single-precision value read back from its one-decimal text, so
// later comparisons and sums use exactly what the user sees.
namespace DataCenterNumbers {

// The float read back from the value's text in `format` ("%.1f" or "%0.1f").
float oneDecimal(double value, const char *format = "%.1f");

// The text of a figure: a whole value without decimals, any other as the shortest text that
// reads back as the same float (12.3, never 12.300000190734863).
QString numberText(double value);

// One frame of a count-up from `from` towards `to`, with the step divisor `speed`: the
// number the next frame shows, or nothing when the count has ended (reached, or a target
// that is not a finite number). Large whole steps first, then steps of 1; a target passed
// by a whole step is shown by the following frame.
std::optional<double> nextCountUpNumber(double from, double to, double speed);

} // namespace DataCenterNumbers
