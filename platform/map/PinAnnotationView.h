#pragma once

#include "AnnotationView.h"

// The map's standard pin: a round head on a needle whose tip marks the coordinate, drawn
// in the pin colour unless an image replaces it.
class PinAnnotationView : public AnnotationView
{
    Q_OBJECT
public:
    enum class PinColor { Red, Green, Purple };

    static constexpr double pinWidth = 16;
    static constexpr double pinHeight = 32;

    PinAnnotationView(std::shared_ptr<Annotation> annotation, const QString &reuseIdentifier);

    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color);

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    PinColor m_pinColor = PinColor::Red;
};
