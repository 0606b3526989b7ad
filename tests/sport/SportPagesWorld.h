#pragma once

#include "ui/UiTestSupport.h"

#include "platform/ui/AlertView.h"

#include <QString>


class BaseNavigationController;
namespace ui {
class ViewController;
}

// The sport pages in the phone's window on a navigation stack over a plain root screen, in
// a chosen language, with the band link on the simulated radio for the pages that look at
// the band.
class SportPagesWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QString text(const char *key);

    // Pushes the screen over the root and lets it appear.
    void push(ui::ViewController *screen);
    ui::ViewController *topScreen() const;
    // Taps the top screen's back button and lets the pop finish.
    void tapBack();
    // The alert on screen, or null.
    static ui::AlertView *alert();

    // A simulated band of the Orsk family as the paired band, linked; false when the link
    // did not come up within a minute.
    bool linkBand();

    BaseNavigationController *navigation = nullptr;
};
