/*
 * Measures, fits, splits and draws styled text with QTextLayout. Each public method builds a fresh
 * layout through layOut. layOut turns newlines into line separators, picks the wrap mode, lays out
 * lines up to numberOfLines, and records the widest line, the total height and whether text was
 * left out or sticks out. draw centres the lines vertically. When text was cut and the mode
 * truncates, it replaces the last line with an elided single-line layout of all the remaining
 * text.
 */
#include "TextBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ui {

namespace {

// Line width used when no width is given or wrapping is off, large enough that no line wraps.
constexpr double unlimited = 1e7;

struct Lines {
    std::unique_ptr<QTextLayout> layout;
    QSizeF size;
    bool truncated = false;
};

// Whole words only breaks lines between words (a word wider than the line sticks out).
QTextOption::WrapMode wrapMode(const TextBox &box, bool wholeWords)
{
    // One allowed line never wraps. fits passes wholeWords so a long word is not split but shows
    // up as too wide.
    if (box.numberOfLines == 1)
        return QTextOption::NoWrap;
    if (wholeWords)
        return QTextOption::WordWrap;
    return box.lineBreakMode == LineBreakMode::CharWrapping ? QTextOption::WrapAnywhere
                                                            : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

std::unique_ptr<QTextLayout> makeLayout(const QString &text, const QList<QTextLayout::FormatRange> &formats,
                                        const QFont &font, QTextOption::WrapMode wrap)
{
    // Line ends in the text break lines, as on the phone.
    QString lines = text;
    // QTextLayout breaks lines at QChar::LineSeparator within one paragraph.
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(lines, font);
    layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(wrap);
    layout->setTextOption(option);
    return layout;
}

Lines layOut(const TextBox &box, double width, bool wholeWords = false)
{
    Lines lines;
    const double lineWidth = width > 0 ? width : unlimited;
    const QTextOption::WrapMode wrap = wrapMode(box, wholeWords);
    lines.layout = makeLayout(box.text.string(), box.text.formatRanges(box.font, box.color), box.font, wrap);
    lines.layout->beginLayout();
    double y = 0, widest = 0;
    int count = 0;
    int end = 0;
    for (;;) {
        QTextLine line = lines.layout->createLine();
        if (!line.isValid())
            break;
        // Unwrapped text forms one line at its full natural width, which the truncated check then
        // compares against width.
        line.setLineWidth(wrap == QTextOption::NoWrap ? unlimited : lineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        end = line.textStart() + line.textLength();
        ++count;
        // Stops after the allowed line count; numberOfLines 0 never stops early.
        if (box.numberOfLines > 0 && count == box.numberOfLines)
            break;
    }
    lines.layout->endLayout();
    // Truncated when text is left over (for example 4 lines needed but 3 allowed) or a line is
    // wider than the width (a 250-wide single line in 200).
    lines.truncated = end < box.text.length() || (width > 0 && widest > width + 0.01);
    lines.size = QSizeF(widest, y);
    return lines;
}

Qt::TextElideMode elideMode(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::TruncatingHead:
        return Qt::ElideLeft;
    case LineBreakMode::TruncatingMiddle:
        return Qt::ElideMiddle;
    case LineBreakMode::TruncatingTail:
        return Qt::ElideRight;
    default:
        return Qt::ElideNone;
    }
}

} // namespace

QSizeF TextBox::measure(double width) const
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    Lines lines = layOut(*this, width);
    double w = lines.size.width();
    if (width > 0)
        w = std::min(w, width);
    // The 0.001 tolerance keeps float noise from adding a point: 20.0004 rounds to 20, 20.3 to 21.
    return QSizeF(std::ceil(w - 0.001), std::ceil(lines.size.height() - 0.001));
}

bool TextBox::fits(const QSizeF &size) const
{
    if (text.isEmpty())
        return true;
    const Lines lines = layOut(*this, size.width(), true);
    return !lines.truncated && lines.size.width() <= size.width() + 0.01 && lines.size.height() <= size.height() + 0.01;
}

QStringList TextBox::lineTexts(double width) const
{
    QStringList texts;
    if (text.isEmpty() || width <= 0)
        return texts;
    const Lines lines = layOut(*this, width);
    const QString laidOut = lines.layout->text();
    for (int i = 0; i < lines.layout->lineCount(); ++i) {
        const QTextLine line = lines.layout->lineAt(i);
        texts << laidOut.mid(line.textStart(), line.textLength());
    }
    return texts;
}

double TextBox::firstBaseline(const QSizeF &size) const
{
    if (text.isEmpty() || size.width() <= 0)
        return size.height() / 2;
    const Lines lines = layOut(*this, size.width());
    if (lines.layout->lineCount() == 0)
        return size.height() / 2;
    // Example: a 44-point rect with 20 points of text whose first ascent is 16 gives 12 + 16 = 28.
    return (size.height() - lines.size.height()) / 2 + lines.layout->lineAt(0).ascent();
}

void TextBox::draw(QPainter &painter, const QRectF &rect) const
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    Lines lines = layOut(*this, rect.width());
    const int count = lines.layout->lineCount();
    if (count == 0)
        return;
    const double top = rect.top() + (rect.height() - lines.size.height()) / 2;
    auto xFor = [&](double lineWidth) {
        switch (alignment) {
        case TextAlignment::Center:
            return rect.left() + (rect.width() - lineWidth) / 2;
        case TextAlignment::Right:
            return rect.right() - lineWidth;
        default:
            return rect.left();
        }
    };
    painter.save();
    // The clip is stretched a full height above and below, so only the left and right edges cut
    // the text. IntersectClip keeps any clip already set.
    painter.setClipRect(rect.adjusted(0, -rect.height(), 0, rect.height()), Qt::IntersectClip);
    const Qt::TextElideMode elide = elideMode(lineBreakMode);
    for (int i = 0; i < count; ++i) {
        QTextLine line = lines.layout->lineAt(i);
        const bool last = i == count - 1;
        // Every line except a truncated last line under an eliding mode is drawn as laid out.
        if (!(last && lines.truncated && elide != Qt::ElideNone)) {
            line.draw(&painter, QPointF(xFor(std::min(line.naturalTextWidth(), rect.width())), top));
            continue;
        }
        // The last line shows the rest of the text, cut with an ellipsis to fit.
        const int start = line.textStart();
        // The remaining text runs from the last line's start to the end, including everything that
        // did not fit.
        const QString rest = text.string().mid(start);
        const QFont restFont = text.fontAt(start, font);
        const QString elided = QFontMetricsF(restFont).elidedText(rest, elide, rect.width());
        QList<QTextLayout::FormatRange> formats;
        for (QTextLayout::FormatRange range : text.formatRanges(font, color)) {
            // Ranges are shifted to the start of the remaining text: start 12, length 5 with the
            // line at 14 becomes start −2, then start 0, length 3. Ranges ending before the line
            // are dropped.
            range.start -= start;
            if (range.start + range.length <= 0)
                continue;
            range.length += std::min(range.start, 0);
            range.start = std::max(range.start, 0);
            formats << range;
        }
        // Formats survive only tail elision; head and middle elision move characters, so the
        // offsets would no longer match.
        auto single = makeLayout(elided, elide == Qt::ElideRight ? formats : QList<QTextLayout::FormatRange>{},
                                 restFont, QTextOption::NoWrap);
        single->beginLayout();
        QTextLine only = single->createLine();
        if (only.isValid()) {
            only.setLineWidth(unlimited);
            only.setPosition(QPointF(0, 0));
        }
        single->endLayout();
        if (only.isValid()) {
            painter.setPen(color);
            only.draw(&painter, QPointF(xFor(std::min(only.naturalTextWidth(), rect.width())), top + line.y()));
        }
    }
    painter.restore();
}

} // namespace ui
