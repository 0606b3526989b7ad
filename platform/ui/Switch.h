#pragma once

#include "platform/ui/Control.h"

namespace ui {

// The phone's on/off switch (51 x 31 points). A tap flips it and sends ValueChanged.
class Switch : public Control
{
    Q_OBJECT
public:
    explicit Switch(const QRectF &frame = QRectF());

    bool on() const { return m_on; }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return m_onTintColor; }
    void setOnTintColor(const QColor &color);
    QSizeF sizeThatFits(const QSizeF &size) const override;

protected:
    void endTracking(const QPointF &point, bool inside) override;
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    bool m_on = false;
    QColor m_onTintColor = QColor(0x4C, 0xD9, 0x64);
};

} // namespace ui
