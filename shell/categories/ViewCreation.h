#pragma once

#include "platform/ui/Image.h"

namespace ui {
class View;
}

// Pictures of views.
namespace ViewCreation {

// The view with its subviews as it looks, at the screen's scale; a null image for no view
// or a view without area. Parts of the view that its superview (a scroll view) does not show
// are drawn all the same.
ui::Image imageWithView(ui::View *view);

} // namespace ViewCreation
