/*
 * Fits plain or styled text into a label inside a box by trying sizes from the font's own point
 * size downward, keeping the first that fits. At each size boxAt builds a TextBox with the plain
 * font and the text's fonts scaled by the same ratio, first as one line and then wrapped, and
 * place copies the chosen box onto the label and frames it by its alignment. lineHeight turns a
 * measured height into a count of lines. When nothing fits at the floor, a tail-cut box with as
 * many lines as the box height holds is placed instead.
 */
#include "TextFit.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

#include <QFontMetricsF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace ui::TextFit {

namespace {

TextBox boxAt(const AttributedString &text, const QFont &font, double scale, int lines)
{
    TextBox box;
    // At scale 1 the font and text are used as given, with no rescaling.
    box.font = scale == 1 ? font : Font::withSize(font, Font::pointSize(font) * scale);
    box.text = scale == 1 ? text : text.withFontsScaled(scale, font);
    box.numberOfLines = lines;
    // One line is cut at its tail; more lines wrap between words.
    box.lineBreakMode = lines == 1 ? LineBreakMode::TruncatingTail : LineBreakMode::WordWrapping;
    return box;
}

// The tallest line any run of the text can make.
double lineHeight(const TextBox &box)
{
    // Starts at the plain font's height; a run in a larger font raises it, e.g. 14 for the body
    // and 20 for a bold run gives 20.
    double height = QFontMetricsF(box.font).height();
    for (const QTextLayout::FormatRange &range : box.text.formatRanges(box.font, box.color))
        height = std::max(height, QFontMetricsF(range.format.font()).height());
    return height;
}

void place(Label &label, const TextBox &box, const QRectF &area)
{
    label.setFont(box.font);
    label.setAttributedText(box.text);
    label.setNumberOfLines(box.numberOfLines);
    label.setLineBreakMode(box.lineBreakMode);
    // A place of no width gets a label of no width (an unlimited measure would run past it).
    const QSizeF measured = area.width() > 0 ? box.measure(area.width()) : QSizeF();
    // The measure is clamped to the area, so the label never outgrows its box; a negative area
    // size clamps to 0.
    const QSizeF size(std::clamp(measured.width(), 0.0, std::max(area.width(), 0.0)),
                      std::clamp(measured.height(), 0.0, std::max(area.height(), 0.0)));
    double left = area.left();
    if (label.textAlignment() == TextAlignment::Center)
        left += (area.width() - size.width()) / 2;
    else if (label.textAlignment() == TextAlignment::Right)
        left = area.right() - size.width();
    // Vertical centring: area top 10, height 40, text 20 high puts the top at 20.
    label.setFrame(QRectF(QPointF(left, area.top() + (area.height() - size.height()) / 2), size));
}

// One line of text in the font, to measure the font by.
TextBox sampleLine(const QFont &font)
{
    TextBox line;
    line.text = AttributedString(QStringLiteral("X"));
    line.font = font;
    return line;
}

} // namespace

Fitted fitText(Label &label, const AttributedString &text, const QFont &font, const QRectF &box,
               double minimumFontSize, int maximumLines)
{
    const double natural = Font::pointSize(font);
    // The floor is at least 1 and never above the natural size: minimum 10 with natural 17 gives
    // 10; minimum 20 with natural 17 gives 17, so the loop runs once.
    const double floorSize = std::max(1.0, std::min(minimumFontSize, natural));
    // Steps down a point but lands on the floor: natural 17, floor 10.5 tries 17, 16, …, 11, 10.5.
    for (double size = natural;; size = std::max(floorSize, size - 1)) {
        const double scale = size / natural;
        const TextBox oneLine = boxAt(text, font, scale, 1);
        if (oneLine.fits(box.size())) {
            place(label, oneLine, box);
            return {size, 1, false};
        }
        // Any maximumLines other than 1, 0 included, also tries wrapped text.
        if (maximumLines != 1) {
            const TextBox wrapped = boxAt(text, font, scale, maximumLines);
            if (wrapped.fits(box.size())) {
                place(label, wrapped, box);
                // Measured 60 high with 20-high lines gives 3; rounding absorbs small differences,
                // and at least 1 is reported.
                const double lines = wrapped.measure(box.width()).height() / lineHeight(wrapped);
                return {size, std::max(1, int(std::lround(lines))), false};
            }
        }
        if (size <= floorSize)
            break;
    }
    // At the floor as many lines as the box holds, the last one cut.
    TextBox cut = boxAt(text, font, floorSize / natural, 1);
    // A box 45 high with 20-high lines holds 2; the 0.01 lets 59.995 count as 3, and a box shorter
    // than one line still gets 1.
    const int held = std::max(1, int(std::floor(box.height() / lineHeight(cut) + 0.01)));
    cut.numberOfLines = maximumLines == 0 ? held : std::min(held, maximumLines);
    cut.lineBreakMode = LineBreakMode::TruncatingTail;
    place(label, cut, box);
    return {floorSize, cut.numberOfLines, true};
}

Fitted fitText(Label &label, const QString &text, const QFont &font, const QRectF &box, double minimumFontSize,
               int maximumLines)
{
    return fitText(label, AttributedString(text), font, box, minimumFontSize, maximumLines);
}

double oneLineHeight(const QFont &font)
{
    // Width 0 measures the sample line without a width limit.
    return sampleLine(font).measure(0).height();
}

double firstBaseline(const QFont &font)
{
    const TextBox line = sampleLine(font);
    return line.firstBaseline(line.measure(0));
}

void placeOnBaseline(Label &label, double y)
{
    const QRectF frame = label.frame();
    // Keeps left and size; baseline 14 below the top with y 100 puts the top at 86.
    label.setFrame(QRectF(QPointF(frame.left(), y - label.firstBaseline()), frame.size()));
}

} // namespace ui::TextFit
