/*
 * Draws a twelve-spoke spinner and moves its brightest spoke with a repeating timer while
 * animating. startAnimating and stopAnimating switch the timer and, when hidesWhenStopped is set,
 * the view's visibility; drawRect reads m_phase and fades each spoke by how far it trails the
 * current one.
 */
#include "ActivityIndicatorView.h"

#include <QPainter>

#include <cmath>

namespace ui {

ActivityIndicatorView::ActivityIndicatorView(Style style)
    : View(style == Style::WhiteLarge ? QRectF(0, 0, 37, 37) : QRectF(0, 0, 20, 20))
    , m_style(style)
    , m_color(style == Style::Gray ? QColor(0x77, 0x77, 0x77) : QColor(Qt::white))
{
    setUserInteractionEnabled(false);
    setHidden(true);
}

void ActivityIndicatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating, the new setting waits until stopAnimating applies it.
    if (!m_animating)
        setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    if (m_animating)
        return;
    m_animating = true;
    setHidden(false);
    // Every twelfth of a second the phase steps through 0 to 11, wraps, and the view repaints.
    m_timer.start(1.0 / 12.0, true, [this] {
        m_phase = (m_phase + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    m_timer.invalidate();
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::drawRect(QPainter &painter, const QRectF &rect)
{
    const double size = std::min(rect.width(), rect.height());
    const double outer = size / 2, inner = outer * 0.45;
    const double width = std::max(size / 12.0, 1.5);
    painter.save();
    painter.translate(rect.center());
    for (int i = 0; i < 12; ++i) {
        // The spoke at the current phase is the brightest; the others trail off.
        const int age = (m_phase - i + 12) % 12;
        QColor color = m_color;
        color.setAlphaF(float(1.0 - age / 13.0));
        QPen pen(color, width, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.save();
        // Spoke i points 30 degrees per step clockwise from straight up, from 45% of the radius to
        // the rim, pulled in by half the pen width for the round cap.
        painter.rotate(i * 30.0);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + width / 2));
        painter.restore();
    }
    painter.restore();
}

} // namespace ui
