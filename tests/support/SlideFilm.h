#pragma once

#include <QStringList>

#include <functional>

namespace ui {
class NavigationController;
class Window;
} // namespace ui

// Films one push or pop of a navigation stack in virtual time and checks each frame against
// the phone: at a third and at two thirds of the slide, every point of the screens' picture
// (the window without its overlays) is painted by some view, the leaving screen shows as it
// was before the change, bars included, and the arriving screen stands as it stands once
// the slide has ended, at the same height and size, moved sideways only, with its bars as
// they are then. A bar that both screens show stays in place and changes its items at
// once, so its rows are left out of the picture comparison.
namespace SlideFilm {

// Runs `change` (an animated push or pop on `navigation`) to its end; returns what the
// frames show wrong, one line each, or nothing when every frame is right.
QStringList faults(ui::Window &window, ui::NavigationController &navigation, const std::function<void()> &change);

} // namespace SlideFilm
