/*
 * Posts keyboard notices by emitting willChangeFrame on the shared instance.
 */
#include "Keyboard.h"

#include "platform/Singletons.h"

namespace ui {

Keyboard *Keyboard::instance()
{
    return SingletonHolder<Keyboard>::instance();
}

void Keyboard::postWillChangeFrame(const KeyboardFrameChange &change)
{
    emit willChangeFrame(change);
}

void Keyboard::postShow(const QRectF &windowBounds, double height)
{
    // A 320×480 window with height 216 gives an end frame at y 264.
    postWillChangeFrame({QRectF(0, windowBounds.height() - height, windowBounds.width(), height), 0.25, 7});
}

void Keyboard::postHide(const QRectF &windowBounds)
{
    // The end frame sits just below the window's bottom edge.
    postWillChangeFrame({QRectF(0, windowBounds.height(), windowBounds.width(), defaultHeight), 0.25, 7});
}

} // namespace ui
