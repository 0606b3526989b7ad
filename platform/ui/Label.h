#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/View.h"

namespace ui {

// The phone's label: one line by default, system font 17, black text, clear background,
// text centred vertically; it takes no touches unless told to.
class Label : public View
{
    Q_OBJECT
public:
    explicit Label(const QRectF &frame = QRectF());

    QString text() const { return m_text.string(); }
    virtual void setText(const QString &text);
    // Setting styled text also sets the plain text; setting plain text drops the styles.
    AttributedString attributedText() const { return m_text; }
    void setAttributedText(const AttributedString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const QColor &color);
    bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double factor);
    QColor shadowColor() const { return m_textShadowColor; }
    void setShadowColor(const QColor &color);
    QPointF shadowOffset() const { return m_textShadowOffset; }
    void setShadowOffset(const QPointF &offset);

    // Fits the text within the width of `size` (a width of 0 or less: no limit).
    QSizeF sizeThatFits(const QSizeF &size) const override;
    // The lines of text as the label breaks them within its width.
    QStringList lineTexts() const;
    // How far below the label's top the baseline of its first line is drawn.
    double firstBaseline() const;

protected:
    void drawRect(QPainter &painter, const QRectF &rect) override;
    // Draws the text (with its shadow) into the rectangle; subclasses may draw differently.
    virtual void drawTextInRect(QPainter &painter, const QRectF &rect);
    // The text as it will be drawn, with the colour of the current state.
    TextBox textBox() const;

private:
    AttributedString m_text;
    QFont m_font;
    QColor m_textColor = Qt::black;
    QColor m_highlightedTextColor;
    bool m_highlighted = false;
    bool m_enabled = true;
    TextAlignment m_alignment = TextAlignment::Left;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncatingTail;
    bool m_adjustsFontSize = false;
    double m_minimumScaleFactor = 0;
    QColor m_textShadowColor;
    QPointF m_textShadowOffset{0, -1};
};

} // namespace ui
