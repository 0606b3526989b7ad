#pragma once

#include <QString>
#include <QtGlobal>

// The data centre's comparisons: the calorie and distance totals placed on ladders of
// everyday things, each with a text and a bar width, and the body-mass assessment.
namespace DataCenterLadders {

// The whole bar is this many bar units: the view's width less 42 points.
inline constexpr double wholeBarUnits = 293;

// One bar unit in points on a view of this width.
double barUnit(double viewWidth);

struct LadderStep {
    QString text;
    double barWidth = 0; // points
};

// The calorie total compared with ice creams, beers, ducks, a Ferrari's minutes and so on.
LadderStep calorieLadder(float calorieTotal, double viewWidth);
// The distance total in kilometres compared with journeys.
LadderStep distanceLadder(float walkStepTotal, double viewWidth);

// The localised assessment of a body-mass index for the sex (0 male, any other female).
QString bodyMassAssessment(float bodyMassIndex, qint64 sex);

} // namespace DataCenterLadders
