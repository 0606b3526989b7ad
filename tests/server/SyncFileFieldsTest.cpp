// Reading the leading number of a download field.

#include "server/cloudsync/SyncFileFields.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each case pins where the leading number stops. An exponent with no digits ("1e", "1e+") is left
// out. A second sign ("+-7") gives 0, and so do digits that are not ASCII ones, while blanks
// beyond ASCII are skipped.
TEST(SyncFileFieldsTest, LeadingFloatReadsTheNumberAtTheFieldsStart)
{
    // Values past the float range, such as 1e39 or eighty nines, come out as this largest float
    // with their sign kept, not as infinity.
    constexpr float largest = std::numeric_limits<float>::max();
    const struct {
        QString field;
        float value;
    } cases[] = {
        {QString(), 0.0f},
        {QStringLiteral("abc"), 0.0f},
        {QStringLiteral("12.5"), 12.5f},
        {QStringLiteral("  12.5 km"), 12.5f},
        {QString::fromUtf8("\xE3\x80\x80" "7"), 7.0f}, // blanks beyond ASCII
        {QStringLiteral("+7"), 7.0f},
        {QStringLiteral("+-7"), 0.0f},
        {QStringLiteral("-3.25e2x"), -325.0f},
        {QStringLiteral("1e"), 1.0f},
        {QStringLiteral("1e+"), 1.0f},
        {QStringLiteral("2E-1"), 0.2f},
        {QStringLiteral(".5"), 0.5f},
        {QStringLiteral("."), 0.0f},
        {QStringLiteral("5."), 5.0f},
        {QStringLiteral("1234.5x"), 1234.5f},
        {QStringLiteral("1e39"), largest},
        {QStringLiteral("-1e39"), -largest},
        {QStringLiteral("+1e39"), largest},
        {QString(80, u'9'), largest},
        {QString(70, u'0') + QStringLiteral("42"), 42.0f}, // longer than a number usually is
        {QString::fromUtf8("١٢"), 0.0f}, // digits, but not ASCII ones
    };
    for (const auto &c : cases)
        EXPECT_EQ(SyncFileFields::leadingFloat(c.field), c.value) << c.field.toStdString();
}

} // namespace
