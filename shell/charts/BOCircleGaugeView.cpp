/*
 * Draws a circular gauge: a full track ring and, over it, an arc from the top clockwise for a
 * value in [0, 1], with a centred label showing the value as a percentage. An animated change
 * records start and end values and a start time and runs a display link that redraws each frame;
 * drawRect takes the eased arc end from presentationStrokeEnd, and m_strokeStart below 0 means no
 * animation is running.
 */
#include "BOCircleGaugeView.h"

#include "platform/Clock.h"
#include "platform/ui/AnimationCurve.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const double strokeAnimationDuration = 0.5;

} // namespace

// The side is twice the radius but at least 20: radius 5 gives 20 x 20.
BOCircleGaugeView::BOCircleGaugeView(double radius)
    : ui::View(QRectF(0, 0, std::max(2 * radius, 20.0), std::max(2 * radius, 20.0)))
    , m_numberFont(ui::Font::systemFont(16))
    , m_percentSignFont(ui::Font::systemFont(16))
    , m_displayLink([this] { onFrame(); })
{
    setBackgroundColor(QColor());
    addSubview(valueTextLabel());
}

BOCircleGaugeView::~BOCircleGaugeView() = default;

ui::Label *BOCircleGaugeView::valueTextLabel()
{
    if (!m_valueTextLabel) {
        m_valueTextLabel = new ui::Label(bounds());
        m_valueTextLabel->setBackgroundColor(QColor());
        m_valueTextLabel->setFont(ui::Font::systemFont(10));
        m_valueTextLabel->setTextColor(Qt::white);
        m_valueTextLabel->setTextAlignment(ui::TextAlignment::Center);
    }
    return m_valueTextLabel;
}

void BOCircleGaugeView::setValue(double value)
{
    setValue(std::clamp(value, 0.0, 1.0), false);
}

void BOCircleGaugeView::setValue(double value, bool animated)
{
    qDebug().noquote() << "setValue animated";
    // The comparison uses the value as passed, before NaN handling and clamping.
    if (value == m_value)
        return;
    const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    // Must run before m_value is replaced, because the animation starts from the old m_value.
    updateGaugeWithValue(clamped, animated);
    m_value = clamped;
    emit valueChanged(m_value);
    refreshValueText();
}

void BOCircleGaugeView::updateGaugeWithValue(double value, bool animated)
{
    if (animated) {
        m_strokeFrom = m_value;
        m_strokeTo = value;
        m_strokeStart = Clock::now();
        m_displayLink.start();
    } else {
        m_strokeStart = -1;
        m_displayLink.stop();
    }
    setNeedsDisplay();
}

double BOCircleGaugeView::presentationStrokeEnd() const
{
    if (m_strokeStart < 0)
        return m_value;
    // t is the elapsed fraction of the 0.5 s run: 0.25 s in gives t = 0.5, eased between the old
    // and new values; from t = 1 the stored value is drawn.
    const double t = (Clock::now() - m_strokeStart) / strokeAnimationDuration;
    if (t >= 1)
        return m_value;
    return m_strokeFrom
           + (m_strokeTo - m_strokeFrom) * ui::evaluateCurve(ui::AnimationCurve::EaseInOut, std::max(t, 0.0));
}

void BOCircleGaugeView::onFrame()
{
    // The animation ends after its duration, yet one more redraw follows so the arc settles on
    // m_value.
    if (m_strokeStart >= 0 && Clock::now() - m_strokeStart >= strokeAnimationDuration) {
        m_strokeStart = -1;
        m_displayLink.stop();
    }
    setNeedsDisplay();
}

void BOCircleGaugeView::setCircleWidth(double width)
{
    m_circleWidth = std::max(width, 1.0);
    setNeedsDisplay();
}

void BOCircleGaugeView::setTrackTintColor(const QColor &color)
{
    m_trackTintColor = color;
    setNeedsDisplay();
}

void BOCircleGaugeView::setGaugeTintColor(const QColor &color)
{
    m_gaugeTintColor = color;
    setNeedsDisplay();
}

void BOCircleGaugeView::setTextColor(const QColor &color)
{
    // Unchanged colours and fonts return early so the label's text is not rebuilt.
    if (color == m_textColor)
        return;
    m_textColor = color;
    refreshValueText();
}

void BOCircleGaugeView::setNumberFont(const QFont &font)
{
    if (font == m_numberFont)
        return;
    m_numberFont = font;
    refreshValueText();
}

void BOCircleGaugeView::setPercentSignFont(const QFont &font)
{
    if (font == m_percentSignFont)
        return;
    m_percentSignFont = font;
    refreshValueText();
}

void BOCircleGaugeView::setNumberFont(const QFont &numberFont, const QFont &percentSignFont)
{
    setNumberFont(numberFont);
    setPercentSignFont(percentSignFont);
}

QString BOCircleGaugeView::valueText() const
{
    if (m_value >= 1)
        return QStringLiteral("100%");
    // The C library's rounding (half to even), which QString::asprintf does not share.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.0f", m_value * 100);
    return QString::fromLatin1(digits) + QLatin1Char('%');
}

void BOCircleGaugeView::refreshValueText()
{
    const QString text = valueText();
    ui::AttributedString attributed(text, m_percentSignFont, m_textColor);
    // The percent-sign font covers the whole text, then the number font is set from 0 over size -
    // 1 characters, leaving the trailing '%': for "42%" the two digits.
    attributed.setFont(m_numberFont, 0, int(text.size()) - 1);
    valueTextLabel()->setAttributedText(attributed);
}

QPointF BOCircleGaugeView::circleCentre() const
{
    return QPointF(bounds().width() / 2, bounds().height() / 2);
}

double BOCircleGaugeView::circleRadius() const
{
    // Pulls the path in by half the stroke so the stroke, centred on it, stays inside the bounds:
    // width 100 and circle width 10 give radius 45. Only the width is read, so the view is taken
    // as square.
    return (bounds().width() - m_circleWidth) / 2;
}

void BOCircleGaugeView::drawRect(QPainter &painter, const QRectF &rect)
{
    Q_UNUSED(rect);
    const double r = circleRadius();
    const QRectF circle(circleCentre() - QPointF(r, r), QSizeF(2 * r, 2 * r));
    painter.setBrush(Qt::NoBrush);
    QPen pen(m_trackTintColor, m_circleWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawEllipse(circle);
    const double end = presentationStrokeEnd();
    if (end > 0) {
        pen.setColor(m_gaugeTintColor);
        painter.setPen(pen);
        // From the top, clockwise (Qt's angles run counter-clockwise from 3 o'clock).
        QPainterPath arc;
        arc.arcMoveTo(circle, 90);
        // Example: end 0.25 sweeps -90 degrees, from 12 o'clock to 3 o'clock.
        arc.arcTo(circle, 90, -360.0 * end);
        painter.drawPath(arc);
    }
}
