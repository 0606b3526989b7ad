#pragma once

#include "support/ScreenStackWorld.h"

class QZVDataCenterViewController;

// The data-centre screens on a navigation stack: a test fills the store through the data
// centre and the profile through QZVUserInfo, then opens a screen.
class DataCentreWorld : public ScreenStackWorld
{
protected:
    // A day's total over all sources, as the merging writers leave it.
    static void storeDayTotal(double dayStart, qint64 steps, double calorie, bool deleted = false);
    // A sport record of the day with its kilocalories.
    static void storeSport(double dayStart, double calorie);
    // Height, weight (whole and tenths), sex and birth year of the profile.
    static void setBody(qint64 height, qint64 weight, qint64 weightNew, qint64 sex, qint64 birthYear);

    QZVDataCenterViewController *showDataCentre();
    void goBack();
};
