#pragma once

#include "ui/UiTestSupport.h"

#include <QString>

class BaseNavigationController;
class QZVDataCenterViewController;
namespace ui {
class ViewController;
}

// The data-centre screens in the phone's window on English texts: a test fills the store
// through the data centre and the profile through QZVUserInfo, then opens a screen on a
// navigation stack over a plain root screen.
class DataCentreWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A day's total over all sources, as the merging writers leave it.
    static void storeDayTotal(double dayStart, qint64 steps, double calorie, bool deleted = false);
    // A sport record of the day with its kilocalories.
    static void storeSport(double dayStart, double calorie);
    // Height, weight (whole and tenths), sex and birth year of the profile.
    static void setBody(qint64 height, qint64 weight, qint64 weightNew, qint64 sex, qint64 birthYear);

    // A phone of another screen size: a new window of that size.
    void useScreen(const QSizeF &size);
    // Opens the screen over a root screen and lets it appear.
    void showOverRoot(ui::ViewController *screen);
    QZVDataCenterViewController *showDataCentre();
    ui::ViewController *topScreen() const;
    void goBack();

    static QString text(const char *key);

    BaseNavigationController *navigation = nullptr;
};
