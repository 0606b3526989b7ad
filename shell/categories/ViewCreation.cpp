/*
 * Renders a view at the screen's pixel scale into an image carrying that same scale.
 */
#include "ViewCreation.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ViewCreation {

ui::Image imageWithView(ui::View *view)
{
    if (!view || view->bounds().size().isEmpty())
        return {};
    const double scale = ui::Window::screenScale();
    return ui::Image(view->renderedImage(scale), scale);
}

} // namespace ViewCreation
