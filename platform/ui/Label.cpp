/*
 * Keeps a label's text settings and turns them into a TextBox on demand. Measuring, line
 * splitting, baseline and drawing all go through textBox, so they share the same effective color
 * and layout. Drawing adds font shrinking for single-line labels and an optional shadow pass
 * beneath the text.
 */
#include "Label.h"

#include "platform/ui/Font.h"

#include <QPainter>

namespace ui {

Label::Label(const QRectF &frame)
    : View(frame)
    , m_font(Font::systemFont(17))
{
    setUserInteractionEnabled(false);
}

void Label::setText(const QString &text)
{
    m_text = AttributedString(text);
    update();
}

void Label::setAttributedText(const AttributedString &text)
{
    m_text = text;
    update();
}

void Label::setFont(const QFont &font)
{
    m_font = font;
    update();
}

void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void Label::setHighlightedTextColor(const QColor &color)
{
    m_highlightedTextColor = color;
    update();
}

void Label::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void Label::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // Negative line counts are stored as 0.
    m_numberOfLines = std::max(lines, 0);
    update();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_lineBreakMode = mode;
    update();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    update();
}

void Label::setMinimumScaleFactor(double factor)
{
    // Kept within 0 to 1, so shrinking never enlarges the font.
    m_minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
    update();
}

void Label::setShadowColor(const QColor &color)
{
    m_textShadowColor = color;
    update();
}

void Label::setShadowOffset(const QPointF &offset)
{
    m_textShadowOffset = offset;
    update();
}

TextBox Label::textBox() const
{
    TextBox box;
    box.text = m_text;
    box.font = m_font;
    box.color = m_textColor;
    // The highlighted color applies only when it is valid; otherwise the normal color stays.
    if (m_highlighted && m_highlightedTextColor.isValid())
        box.color = m_highlightedTextColor;
    // A disabled label draws at 45% of its alpha, so opaque text becomes 0.45.
    if (!m_enabled)
        box.color.setAlphaF(box.color.alphaF() * 0.45f);
    box.alignment = m_alignment;
    box.numberOfLines = m_numberOfLines;
    box.lineBreakMode = m_lineBreakMode;
    return box;
}

QSizeF Label::sizeThatFits(const QSizeF &size) const
{
    // A one-line label ignores the offered width and is measured at width 0, the same measure
    // drawTextInRect uses for the natural line width.
    const double width = m_numberOfLines == 1 ? 0 : size.width();
    return textBox().measure(width);
}

QStringList Label::lineTexts() const
{
    return textBox().lineTexts(bounds().width());
}

double Label::firstBaseline() const
{
    return textBox().firstBaseline(bounds().size());
}

void Label::drawRect(QPainter &painter, const QRectF &rect)
{
    drawTextInRect(painter, rect);
}

void Label::drawTextInRect(QPainter &painter, const QRectF &rect)
{
    TextBox box = textBox();
    if (m_adjustsFontSize && m_numberOfLines == 1 && !box.text.isEmpty()) {
        // Shrink the font (down to the minimum scale) until the line fits the width.
        const double natural = box.measure(0).width();
        // A natural width of 200 in a 150-wide rect scales by 0.75, so 17 points become 12.75. In
        // a 50-wide rect the 0.25 is raised to a minimum scale of 0.5; no font goes below 1 point.
        if (natural > rect.width() && natural > 0) {
            const double scale = std::max(rect.width() / natural, m_minimumScaleFactor);
            box.font = Font::withSize(box.font, std::max(1.0, Font::pointSize(box.font) * scale));
        }
    }
    // A shadow is drawn only for a valid color that is not fully transparent.
    if (m_textShadowColor.isValid() && m_textShadowColor.alpha() > 0) {
        TextBox shadow = box;
        // Rebuilt from the plain string, keeping only each range's font, so colors in the text
        // cannot override the shadow color.
        shadow.text = AttributedString(box.text.string());
        for (const QTextLayout::FormatRange &range : box.text.formatRanges(box.font, box.color))
            shadow.text.setFont(range.format.font(), range.start, range.length);
        shadow.color = m_textShadowColor;
        shadow.draw(painter, rect.translated(m_textShadowOffset));
    }
    // Drawn after the shadow, so the text sits on top.
    box.draw(painter, rect);
}

} // namespace ui
