#pragma once

#include "ui/UiTestSupport.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class BaseNavigationController;
namespace ui {
class AlertView;
class ViewController;
}

// The profile screens in the phone's window on English texts: a screen is pushed over a
// plain root screen on a navigation stack and driven with taps.
class ProfileScreensWorld : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh window of another screen size (the phone's 320 x 568 unless changed).
    void useScreenSize(const QSizeF &size);
    void showOverRoot(ui::ViewController *screen);
    ui::ViewController *topScreen() const;
    // The back button of the screen on top, and the pop's animation.
    void tapBack();
    static QString text(const char *key);
    static ui::AlertView *visibleAlert();

    BaseNavigationController *navigation = nullptr;
    ui::ViewController *root = nullptr;
};

class QTemporaryDir;
// Writes a new file into the folder and returns its path.
QString writeTestFile(const QTemporaryDir &folder, const QByteArray &bytes);

class QWidget;
// Types the text into the widget key by key, as a keyboard with any characters would.
void typeText(QWidget *widget, const QString &text);

// A picture whose every pixel differs from its neighbours (red counts x, green counts y).
QImage gradientPicture(int width, int height);
