/*
 * Stores a text with a list of font and colour spans and resolves them for drawing. Setters append
 * clipped spans through addSpan and never remove earlier ones. fontAt and formatRanges walk the
 * whole list in order, and the last matching span wins. Font and colour resolve independently, so
 * a colour-only span leaves an earlier font in place.
 */
#include "AttributedString.h"

#include "platform/ui/Font.h"

#include <algorithm>

namespace ui {

AttributedString::AttributedString(const QString &text)
    : m_text(text)
{
}

AttributedString::AttributedString(const QString &text, const QFont &font, const QColor &color)
    : m_text(text)
{
    setFont(font);
    setColor(color);
}

void AttributedString::addSpan(Span span)
{
    // Clipping on a 10-character text: start 8 and length 5 give end clamp(13, 8, 10) = 10 and
    // length 2; start -3 and length 4 give start 0 and end 1, because the end comes from the
    // unclipped start.
    const int start = std::clamp(span.start, 0, length());
    const int end = span.length < 0 ? length() : std::clamp(span.start + span.length, start, length());
    // Spans that end up empty are dropped, including every span on an empty text.
    if (end <= start)
        return;
    span.start = start;
    span.length = end - start;
    m_spans.append(span);
}

void AttributedString::setFont(const QFont &font, int start, int length)
{
    addSpan({start, length, font, std::nullopt});
}

void AttributedString::setColor(const QColor &color, int start, int length)
{
    addSpan({start, length, std::nullopt, color});
}

QFont AttributedString::fontAt(int index, const QFont &defaultFont) const
{
    QFont font = defaultFont;
    for (const Span &span : m_spans)
        if (span.font && index >= span.start && index < span.start + span.length)
            font = *span.font;
    return font;
}

QList<QTextLayout::FormatRange> AttributedString::formatRanges(const QFont &defaultFont,
                                                                const QColor &defaultColor) const
{
    // Cut the text at every span boundary, then resolve each run.
    QList<int> cuts{0, length()};
    for (const Span &span : m_spans)
        cuts << span.start << span.start + span.length;
    std::sort(cuts.begin(), cuts.end());
    // On an empty text the cuts {0, 0} collapse to {0}, so no ranges come out.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QList<QTextLayout::FormatRange> ranges;
    for (int i = 0; i + 1 < cuts.size(); ++i) {
        const int start = cuts.at(i), end = cuts.at(i + 1);
        if (end <= start)
            continue;
        QFont font = defaultFont;
        QColor color = defaultColor;
        // No cut falls inside a span, so a span covers either a whole run or none of it; testing
        // the run's start is enough.
        for (const Span &span : m_spans) {
            if (start >= span.start && start < span.start + span.length) {
                if (span.font)
                    font = *span.font;
                if (span.color)
                    color = *span.color;
            }
        }
        QTextLayout::FormatRange range;
        range.start = start;
        range.length = end - start;
        range.format.setFont(font);
        range.format.setForeground(color);
        ranges << range;
    }
    return ranges;
}

AttributedString AttributedString::withFontsScaled(double factor, const QFont &defaultFont) const
{
    auto scaled = [factor](const QFont &font) { return Font::withSize(font, Font::pointSize(font) * factor); };
    AttributedString result(m_text);
    // The scaled default goes in first over the whole text, so runs without a font still get it
    // and every copied span after it still wins.
    result.setFont(scaled(defaultFont));
    for (Span span : m_spans) {
        if (span.font)
            span.font = scaled(*span.font);
        result.m_spans.append(span);
    }
    return result;
}

bool AttributedString::operator==(const AttributedString &other) const
{
    // Spans are compared in order, so strings that resolve alike but were built differently
    // compare unequal.
    if (m_text != other.m_text || m_spans.size() != other.m_spans.size())
        return false;
    for (int i = 0; i < m_spans.size(); ++i) {
        const Span &a = m_spans.at(i), &b = other.m_spans.at(i);
        if (a.start != b.start || a.length != b.length || a.font != b.font || a.color != b.color)
            return false;
    }
    return true;
}

} // namespace ui
