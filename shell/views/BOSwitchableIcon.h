#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

class BOSwitchableIconDelegate;

namespace ui {
class ImageView;
}

// A control showing one of two images, toggled by taps. With the keep flag, a tap selects
// the icon but never deselects it.
class BOSwitchableIcon : public ui::Control
{
    Q_OBJECT
public:
    BOSwitchableIcon(const ui::Image &image, const ui::Image &imageH, bool keepHighlightedState);

    ui::ImageView *imageView() const { return m_imageView; }
    ui::ImageView *imageViewH() const { return m_imageViewH; }
    bool shouldKeepHighlightedState() const { return m_shouldKeepHighlightedState; }
    BOSwitchableIconDelegate *delegate() const { return m_delegate; }
    void setDelegate(BOSwitchableIconDelegate *delegate) { m_delegate = delegate; }

    void setSelected(bool selected) override;

    // The tap.
    void switchableIconTap();

private:
    ui::ImageView *m_imageView = nullptr;
    ui::ImageView *m_imageViewH = nullptr;
    bool m_shouldKeepHighlightedState = false;
    BOSwitchableIconDelegate *m_delegate = nullptr;
};
