#pragma once

#include "platform/ui/View.h"

namespace ui {

// A clear view that takes every touch landing on it and does nothing with it: laid over a
// part of the screen that must not answer for a while, such as a navigation stack during
// its slide.
class TouchShield : public View
{
    Q_OBJECT
public:
    explicit TouchShield(const QRectF &frame = QRectF());

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace ui
