#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class View;
class ViewController;
class Window;
}

// A fresh phone-sized window for one scene, on virtual time, so that a scene can show
// screens, start animations and step time to the moment it wants to picture.
class GalleryStage
{
public:
    GalleryStage();
    ~GalleryStage();

    ui::Window *window() const { return m_window.get(); }
    // Makes the controller the window's root and shows the window.
    void show(ui::ViewController *root);
    // Moves virtual time on, running timers and animations that fall due.
    void advance(double seconds);
    // The window as it looks now.
    QImage capture();
    // Shows the screens in a language ("en", "zh-Hans") until the stage goes.
    void useLanguage(const QString &language);

private:
    std::unique_ptr<ui::Window> m_window;
    bool m_languageChosen = false;
};
