#pragma once

#include "ui/UiTestSupport.h"

#include <QSizeF>
#include <QString>

class BaseNavigationController;
namespace ui {
class ViewController;
}

// Screens in the phone's window on English texts, opened on a navigation stack over a plain
// root screen.
class ScreenStackWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A phone of another screen size: a new window of that size.
    void useScreen(const QSizeF &size);
    // Opens the screen over a root screen and lets it appear.
    void showOverRoot(ui::ViewController *screen);
    template <typename Screen>
    Screen *show(Screen *screen)
    {
        showOverRoot(screen);
        return screen;
    }
    ui::ViewController *topScreen() const;
    static QString text(const char *key);

    ui::ViewController *root = nullptr;
    BaseNavigationController *navigation = nullptr;
};
