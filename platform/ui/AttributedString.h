#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <optional>

namespace ui {

// A text with fonts and colours over character ranges (the phone's attributed string).
// Later attributes win where ranges overlap; characters without one use the defaults of
// whoever draws the text.
class AttributedString
{
public:
    AttributedString() = default;
    explicit AttributedString(const QString &text);
    AttributedString(const QString &text, const QFont &font, const QColor &color);

    const QString &string() const { return m_text; }
    int length() const { return int(m_text.size()); }
    bool isEmpty() const { return m_text.isEmpty(); }

    // A length of -1 means up to the end. Ranges outside the text are clipped.
    void setFont(const QFont &font, int start = 0, int length = -1);
    void setColor(const QColor &color, int start = 0, int length = -1);

    // The font and colour of each run of equal characters, resolved over the defaults.
    QList<QTextLayout::FormatRange> formatRanges(const QFont &defaultFont, const QColor &defaultColor) const;
    // The font of the character at `index`, resolved over the default.
    QFont fontAt(int index, const QFont &defaultFont) const;

    // The same text with every font of its runs, and `defaultFont` where a run has none,
    // scaled by the factor (whole pixels, at least one).
    AttributedString withFontsScaled(double factor, const QFont &defaultFont) const;

    bool operator==(const AttributedString &other) const;

private:
    struct Span {
        int start = 0;
        int length = 0;
        std::optional<QFont> font;
        std::optional<QColor> color;
    };
    void addSpan(Span span);

    QString m_text;
    QList<Span> m_spans;
};

} // namespace ui
