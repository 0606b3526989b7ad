/*
 * Draws outlined text by stamping the text in the stroke colour 16 times around a circle of half
 * the stroke width into an offscreen image. If a shadow colour is set, a copy of that image tinted
 * with it is drawn at the shadow offset. The image itself is drawn next, and the label's own text
 * is drawn on top. Setting the colour or the width asks for a redraw.
 */
#include "BOStrokeLabel.h"

#include <QPainter>

#include <cmath>

void BOStrokeLabel::setStrokeColor(const QColor &color)
{
    m_strokeColor = color;
    setNeedsDisplay();
}

void BOStrokeLabel::setStrokeWidth(double width)
{
    m_strokeWidth = width;
    setNeedsDisplay();
}

void BOStrokeLabel::drawTextInRect(QPainter &painter, const QRectF &rect)
{
    // The outline: the text in the stroke colour, spread by half the stroke width in every
    // direction with rounded corners (the part inside the glyphs is covered by the fill).
    ui::TextBox outline = textBox();
    // The text is rebuilt from its plain string, and only each range's font is copied back, so the
    // outline is drawn in outline.color with the same glyph shapes.
    outline.text = ui::AttributedString(outline.text.string());
    for (const QTextLayout::FormatRange &range : textBox().text.formatRanges(font(), textColor()))
        outline.text.setFont(range.format.font(), range.start, range.length);
    outline.color = effectiveStrokeColor();
    const double reach = effectiveStrokeWidth() / 2;
    // The layer is sized in device pixels and is at least 1x1: a 100x20 rect at ratio 2 gives
    // 200x40.
    const QSize pixels = (rect.size() * painter.device()->devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
    QImage spread(pixels, QImage::Format_ARGB32_Premultiplied);
    spread.setDevicePixelRatio(painter.device()->devicePixelRatioF());
    spread.fill(Qt::transparent);
    {
        QPainter layer(&spread);
        layer.setRenderHint(QPainter::Antialiasing);
        // Shifts drawing so the rect's top-left corner lands at the layer's origin.
        layer.translate(-rect.topLeft());
        const int steps = 16;
        for (int i = 0; i < steps; ++i) {
            // Step 4 of 16 is angle π/2, which offsets the copy by (0, reach).
            const double angle = 2 * M_PI * i / steps;
            layer.save();
            layer.translate(reach * std::cos(angle), reach * std::sin(angle));
            outline.draw(layer, rect);
            layer.restore();
        }
    }
    if (shadowColor().isValid() && shadowColor().alpha() > 0) {
        QImage shadow = spread;
        QPainter tint(&shadow);
        // SourceIn keeps the outline's alpha but replaces its colour with the shadow colour.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shadow.rect(), shadowColor());
        tint.end();
        painter.drawImage(rect.topLeft() + shadowOffset(), shadow);
    }
    painter.drawImage(rect.topLeft(), spread);

    // The fill, without the shadow.
    textBox().draw(painter, rect);
}
