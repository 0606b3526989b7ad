/*
 * A table-driven check of CheckedNumber::toInteger, which turns a QVariant into an integer within
 * inclusive bounds or refuses it. Each refusal must write a log line naming the field, and each
 * acceptance must write none.
 */
#include "platform/CheckedNumber.h"
#include "support/LogCapture.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

struct NumberCase {
    const char *name;
    QVariant value;
    qint64 minimum;
    qint64 maximum;
    // std::nullopt means the value must be refused.
    std::optional<qint64> expected;
};

// These are the widest bounds the converter allows, used wherever a case is not about the range.
constexpr qint64 kMin = CheckedNumber::minimumInteger;
constexpr qint64 kMax = CheckedNumber::maximumInteger;

} // namespace

TEST(CheckedNumberTest, AcceptsInRangeNumbersAndRefusesTheRestWithALogLine)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The values run through whole and fractional doubles (-7.9 becomes -7), the edges of the
    // 64-bit range (2^63 as a double is one past the top, while -2^63 is exactly the bottom), NaN
    // and infinity, and text. The text "9007199254740993" is 2^53 + 1, which no double can hold,
    // so it only comes back exact if text is parsed as an integer. A bool comes back as 1.
    const NumberCase cases[] = {
        {"whole double", QVariant(42.0), kMin, kMax, 42},
        {"fraction cut towards zero", QVariant(-7.9), kMin, kMax, -7},
        {"1e30 steps", QVariant(1e30), kMin, kMax, std::nullopt},
        {"2^63 is one past the top", QVariant(9223372036854775808.0), kMin, kMax, std::nullopt},
        {"-2^63 is the bottom", QVariant(-9223372036854775808.0), kMin, kMax, kMin},
        {"NaN", QVariant(std::nan("")), kMin, kMax, std::nullopt},
        {"infinity", QVariant(-inf), kMin, kMax, std::nullopt},
        {"beyond a small range", QVariant(2147483648.0), 0, 2147483647, std::nullopt},
        {"below a small range", QVariant(-1), 0, 100, std::nullopt},
        {"exact 64-bit integer", QVariant(qint64(9007199254740993)), kMin, kMax, 9007199254740993},
        {"exact text beyond double precision", QVariant(QStringLiteral("9007199254740993")), kMin, kMax,
         9007199254740993},
        {"text with blanks", QVariant(QStringLiteral(" 12 ")), kMin, kMax, 12},
        {"text in exponent form", QVariant(QStringLiteral("1e3")), kMin, kMax, 1000},
        {"text 1e30", QVariant(QStringLiteral("1e30")), kMin, kMax, std::nullopt},
        {"text beyond 64 bits", QVariant(QStringLiteral("99999999999999999999")), kMin, kMax, std::nullopt},
        {"text that is no number", QVariant(QStringLiteral("12abc")), kMin, kMax, std::nullopt},
        {"empty text", QVariant(QString()), kMin, kMax, std::nullopt},
        {"null value", QVariant(), kMin, kMax, std::nullopt},
        {"a list", QVariant(QVariantList{1}), kMin, kMax, std::nullopt},
        {"unsigned beyond 63 bits", QVariant(quint64(1) << 63), kMin, kMax, std::nullopt},
        {"bool", QVariant(true), kMin, kMax, 1},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case means the log check sees only that case's lines.
        LogCapture log;
        const auto result = CheckedNumber::toInteger(c.value, "test field", c.minimum, c.maximum);
        EXPECT_EQ(result, c.expected);
        // A log line must appear exactly when the case expects a refusal.
        EXPECT_EQ(log.contains(QStringLiteral("Refused number for test field")), !c.expected.has_value());
    }
}
