#pragma once

#include "platform/ui/Label.h"

// A label whose text has an outline: the outline is drawn first, with the label's shadow,
// then the text is filled over it without a shadow.
class BOStrokeLabel : public ui::Label
{
    Q_OBJECT
public:
    using ui::Label::Label;

    // Invalid means white.
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color);
    // Zero or less means 2.0.
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);

    QColor effectiveStrokeColor() const { return m_strokeColor.isValid() ? m_strokeColor : QColor(Qt::white); }
    double effectiveStrokeWidth() const { return m_strokeWidth > 0 ? m_strokeWidth : 2.0; }

protected:
    void drawTextInRect(QPainter &painter, const QRectF &rect) override;

private:
    QColor m_strokeColor;
    double m_strokeWidth = 0;
};
