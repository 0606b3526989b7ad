#pragma once

#include "ui/UiTestSupport.h"

#include <QString>

class BaseNavigationController;
namespace ui {
class ViewController;
}

// The profile screens in the phone's window on English texts, opened on a navigation stack
// over a plain root screen.
class ProfileScreensWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Screen>
    Screen *show(Screen *screen)
    {
        showOverRoot(screen);
        return screen;
    }
    void showOverRoot(ui::ViewController *screen);
    ui::ViewController *topScreen() const;
    static QString text(const char *key);

    ui::ViewController *root = nullptr;
    BaseNavigationController *navigation = nullptr;
};
