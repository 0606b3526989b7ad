/*
 * Builds a fixed-height speech bubble around one title label. The constructor sizes the label to
 * its text, capped in width, and sizes the view to that text plus padding on each side. pointAt
 * places the finished bubble over an anchor point, and drawRect paints the rounded bubble and the
 * pointer below it as one shape.
 */
#include "CalloutView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double padding = 10;
constexpr double pointerHeight = 8;
// The bubble is 34 points high: the full 42 less the 8-point pointer, and the label fills that
// upper part.
constexpr double bubbleHeight = CalloutView::height - pointerHeight;
constexpr double maximumTextWidth = 220;
constexpr double bubbleCornerRadius = 8;
} // namespace

CalloutView::CalloutView(const QString &title)
    : m_titleLabel(new ui::Label)
{
    setUserInteractionEnabled(false);
    m_titleLabel->setFont(ui::Font::systemFont(15));
    m_titleLabel->setText(title);
    // Measuring against an empty size gives the text's natural width; a title 300 points wide is
    // cut to 220, which makes the view 240 points wide.
    const double textWidth = std::min(maximumTextWidth, m_titleLabel->sizeThatFits(QSizeF()).width());
    m_titleLabel->setFrame(QRectF(padding, 0, textWidth, bubbleHeight));
    setBounds(QRectF(0, 0, textWidth + 2 * padding, bubbleHeight + pointerHeight));
    addSubview(m_titleLabel);
}

QString CalloutView::title() const
{
    return m_titleLabel->text();
}

void CalloutView::pointAt(const QPointF &anchor)
{
    // The centre is set half the view's height above the anchor, so the bottom edge, where the
    // pointer's tip is, lands on the anchor; with height 42 that is 21 points above it.
    setCenter(QPointF(anchor.x(), anchor.y() - bounds().height() / 2));
}

void CalloutView::drawRect(QPainter &painter, const QRectF &rect)
{
    Q_UNUSED(rect);
    const double middle = bounds().width() / 2;
    QPainterPath bubble;
    // Inset by half a point so the 1-point outline stays within the bounds.
    bubble.addRoundedRect(QRectF(0.5, 0.5, bounds().width() - 1, bubbleHeight - 1), bubbleCornerRadius, bubbleCornerRadius);
    QPainterPath pointer;
    pointer.moveTo(middle - pointerHeight, bubbleHeight - 1);
    pointer.lineTo(middle, bubbleHeight + pointerHeight - 0.5);
    pointer.lineTo(middle + pointerHeight, bubbleHeight - 1);
    pointer.closeSubpath();
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(Qt::white);
    // Drawing the union as one path outlines the pair as a single shape, with no line across the
    // join between bubble and pointer.
    painter.drawPath(bubble.united(pointer));
}
