#pragma once

#include "ui/UiTestSupport.h"

#include "platform/location/Location.h"
#include "sport/gps/QZVGPSSportViewController.h"

#include <QList>
#include <QPointer>

class BaseNavigationController;
namespace ui {
class AlertView;
}

// The GPS workout screen pushed over a plain root screen in the phone's window, on English
// texts, with no position of its own: a test walks by pushing fixes through the simulated
// location and the screen's map, in virtual time.
class GPSScreenWorld : public UiTestWorld
{
protected:
    void SetUp() override;

    // Opens a new workout screen; with `start` it taps Start.
    QZVGPSSportViewController *openScreen(bool start = true);
    // Sends one fix through the map; the time stamp is now.
    void pushFix(const LocationCoordinate2D &coordinate, double accuracy = 8, double speed = 1.5);
    void pushFix(const Location &fix);
    // A walk north from `from`: `count` fixes `metres` apart (each far enough for the map's
    // filter), one every `seconds`. Returns the last coordinate.
    LocationCoordinate2D walkNorth(LocationCoordinate2D from, int count, double metres, double seconds = 4);
    // The coordinate `metres` north (south when negative) of a point, measured the way the
    // screen measures.
    static LocationCoordinate2D northOf(const LocationCoordinate2D &from, double metres);
    void tapStart();
    void tapPause();
    void tapFinish();
    // Finish with the address answers due by now in before the album's answer: the album
    // writes on a thread of its own and, on a busy machine, could end between two answers.
    void tapFinishAnswersFirst();
    void tapBack();
    // The alert on screen, or null; answers it with the button of that title.
    static ui::AlertView *visibleAlert();
    void answerAlert(const QString &buttonTitle);
    // Lets the album, the store and the HUD finish.
    void letSaveFinish();
    bool screenOnTop() const;

    static constexpr LocationCoordinate2D home{22.5125, 113.947};

    QPointer<QZVGPSSportViewController> screen; // gone once popped
    BaseNavigationController *navigation = nullptr;
};
