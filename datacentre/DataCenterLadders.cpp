/*
 * Turns a day's totals into the text and bar length of two comparison ladders and a body-mass
 * description. Each ladder truncates its total, picks the level whose range holds it from a
 * constant table, and grows the bar linearly from that level's base units by its increment across
 * the range. barUnit converts units into pixels from the view width less a fixed margin, and the
 * text comes from localized keys joined around a one-decimal ratio.
 */
#include "DataCenterLadders.h"

#include "platform/Localization.h"

#include <array>
#include <cmath>

namespace DataCenterLadders {

namespace {

constexpr double barMargin = 15 + 27;

struct CalorieLevel {
    double bound; // the level holds up to this integer total
    const char *firstKey;
    double multiplier; // the ratio is multiplier × total / divisor
    double divisor;
    const char *secondKey;
    double base;
    double increment;
    double lower;
};

// Levels 1 to 7; level 8 (above 100000) continues level 7's text with the whole bar.
constexpr double airplaneFactor = 0.29999999999;
// Levels are tried in order and the first whose bound is at least the total wins: 1000 skips 500
// and takes the 1500 level, giving ratio 1000/320 = 3.1 and units 25 + 33 × 500/1000 = 41.5.
constexpr std::array<CalorieLevel, 7> calorieLevels{{
    {500, "equal_to", 1, 127, "ice_cream", 0, 25, 0},
    {1500, "equal_to", 1, 320, "beer", 25, 33, 500},
    {5000, "equal_to", 1, 1400, "duck", 58, 42, 1500},
    {12000, "Ferrari", 1, 4320, "minute", 100, 50, 5000},
    {25000, "family_of_three", 1, 8600, "day", 150, 30, 12000},
    {50000, "equal_to", 1, 13000, "elephant", 180, 65, 25000},
    {100000, "airplane_747", airplaneFactor, 27109, "minute", 245, 48, 50000},
}};

struct DistanceLevel {
    double lower;
    double upper;
    const char *key;
    double base;
    double increment;
};

constexpr std::array<DistanceLevel, 8> distanceLevels{{
    {0, 9, "describe_total_step_1", 0, 23},
    {9, 36, "describe_total_step_2", 23, 72},
    {36, 67, "describe_total_step_3", 95, 40},
    {67, 130, "describe_total_step_4", 135, 32},
    {130, 356, "describe_total_step_5", 167, 25},
    {356, 780, "describe_total_step_6", 192, 43},
    {780, 1140, "describe_total_step_7", 235, 13},
    {1140, 1956, "describe_total_step_8", 248, 45},
}};

QString comparison(const char *firstKey, double ratio, const char *secondKey)
{
    // The format spaces the words itself; a word whose text carries its own space (" min",
    // made to follow a figure directly elsewhere) would otherwise stand two spaces away.
    return QString::asprintf("%s %.1f %s", qUtf8Printable(LocalizedString(firstKey).trimmed()), ratio,
                             qUtf8Printable(LocalizedString(secondKey).trimmed()));
}

} // namespace

double barUnit(double viewWidth)
{
    return (viewWidth - barMargin) / wholeBarUnits;
}

LadderStep calorieLadder(float calorieTotal, double viewWidth)
{
    const double c = std::trunc(double(calorieTotal));
    // A total below 1, truncated to 0, shows the no-calorie text with an empty bar.
    if (c == 0)
        return {LocalizedString("no_cal"), 0};
    for (const CalorieLevel &level : calorieLevels) {
        if (c > level.bound)
            continue;
        const double ratio = level.multiplier * c / level.divisor;
        const double units = level.base + level.increment * (c - level.lower) / (level.bound - level.lower);
        return {comparison(level.firstKey, ratio, level.secondKey), units * barUnit(viewWidth)};
    }
    // Above 100000 the bar fills the whole view width less the margin, while the ratio keeps the
    // 747 level's formula.
    const CalorieLevel &top = calorieLevels.back();
    return {comparison(top.firstKey, top.multiplier * c / top.divisor, top.secondKey), viewWidth - barMargin};
}

LadderStep distanceLadder(float walkStepTotal, double viewWidth)
{
    const double k = std::trunc(double(walkStepTotal));
    // 1956 and above skip the table: the last text and a full bar.
    if (k >= 1956)
        return {LocalizedString("describe_total_step_9"), viewWidth - barMargin};
    // Walks from the highest level down and takes the first whose lower bound k reaches; the first
    // level's lower bound is 0, so it matches whatever is left. For 50, levels 8 to 4 are passed
    // and level 3 gives 95 + 40 × 14/31 ≈ 113.1 units.
    for (auto level = distanceLevels.rbegin(); level != distanceLevels.rend(); ++level) {
        if (k < level->lower && level->lower > 0)
            continue;
        const double units = level->base + level->increment * (k - level->lower) / (level->upper - level->lower);
        return {LocalizedString(level->key), units * barUnit(viewWidth)};
    }
    return {LocalizedString(distanceLevels.front().key), 0};
}

QString bodyMassAssessment(float bodyMassIndex, qint64 sex)
{
    const double b = bodyMassIndex;
    // Sex 0 and any other value use separate thresholds; each upper bound is inclusive, so 23.0 is
    // the second band for 0 and the third for others, and 23.5 for 0 gives the third text.
    if (sex == 0) {
        if (b < 18.5)
            return LocalizedString("bm1_describe_1");
        if (b <= 23)
            return LocalizedString("bm1_describe_2");
        if (b <= 24)
            return LocalizedString("bm1_describe_3");
        return LocalizedString("bm1_describe_4");
    }
    if (b < 17)
        return LocalizedString("bm1_describe_5");
    if (b <= 19)
        return LocalizedString("bm1_describe_6");
    if (b <= 23)
        return LocalizedString("bm1_describe_7");
    return LocalizedString("bm1_describe_4");
}

} // namespace DataCenterLadders
