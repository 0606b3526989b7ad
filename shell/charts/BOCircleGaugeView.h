#pragma once

#include "platform/ui/DisplayLink.h"
#include "platform/ui/View.h"

#include <QFont>
#include <QPointer>

namespace ui {
class Label;
}

// A round progress gauge: a full track ring, a value ring drawn clockwise from the top for
// the fraction given (0 to 1), and the percentage in the middle, digits and percent sign
// in fonts of their own. A change of value can animate the value ring over 0.5 s.
class BOCircleGaugeView : public ui::View
{
    Q_OBJECT
public:
    // A square of side max(2 * radius, 20) at the origin.
    explicit BOCircleGaugeView(double radius);
    ~BOCircleGaugeView() override;

    double value() const { return m_value; }
    // Clamps to 0..1 and sets without animation.
    void setValue(double value);
    void setValue(double value, bool animated);

    double circleWidth() const { return m_circleWidth; }
    // At least 1.
    void setCircleWidth(double width);
    QColor trackTintColor() const { return m_trackTintColor; }
    void setTrackTintColor(const QColor &color);
    QColor gaugeTintColor() const { return m_gaugeTintColor; }
    void setGaugeTintColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QFont numberFont() const { return m_numberFont; }
    void setNumberFont(const QFont &font);
    QFont percentSignFont() const { return m_percentSignFont; }
    void setPercentSignFont(const QFont &font);
    void setNumberFont(const QFont &numberFont, const QFont &percentSignFont);

    ui::Label *valueTextLabel();
    // The circle both rings follow: centre and radius in the view's coordinates.
    QPointF circleCentre() const;
    double circleRadius() const;
    // How much of the value ring shows now (it moves while a change animates).
    double presentationStrokeEnd() const;
    // The percentage text, e.g. "99%"; digits are "100" from 1 on, otherwise value x 100
    // rounded to a whole number.
    QString valueText() const;

signals:
    // The value changed (not sent when a setter leaves it as it was).
    void valueChanged(double value);

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    void updateGaugeWithValue(double value, bool animated);
    void refreshValueText();
    void onFrame();

    double m_value = 0;
    double m_circleWidth = 16;
    QColor m_trackTintColor = Qt::black;
    QColor m_gaugeTintColor = Qt::red;
    QColor m_textColor = Qt::white;
    QFont m_numberFont;
    QFont m_percentSignFont;
    QPointer<ui::Label> m_valueTextLabel;
    // The value ring's animation: from, to and start time; none when the start is negative.
    double m_strokeFrom = 0;
    double m_strokeTo = 0;
    double m_strokeStart = -1;
    ui::DisplayLink m_displayLink;
};
