#pragma once

#include "platform/ui/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QPainter;

namespace ui {

// Horizontal alignment of text (the phone's numbers).
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

// How text wraps and where it is cut when it does not fit (the phone's numbers).
enum class LineBreakMode {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

// Lays out, measures and draws a block of styled text the way the phone's labels do:
// a single line unless more lines are allowed (0 = any number), cut with an ellipsis
// where the line break mode says so, and centred vertically in the rectangle given.
struct TextBox
{
    AttributedString text;
    QFont font;
    QColor color = Qt::black;
    TextAlignment alignment = TextAlignment::Left;
    int numberOfLines = 1;
    LineBreakMode lineBreakMode = LineBreakMode::TruncatingTail;

    // The size of the text within `width` (no limit when width <= 0), rounded up to whole
    // points; an empty text has a zero size.
    QSizeF measure(double width) const;
    // Whether the whole text fits the size as it is: no line wider than the width (lines
    // break only between words), no more lines than allowed, no taller than the height.
    bool fits(const QSizeF &size) const;
    void draw(QPainter &painter, const QRectF &rect) const;
    // The text of each line as `draw` breaks it within the width, before any cut.
    QStringList lineTexts(double width) const;
    // How far below the top of a rectangle of that size `draw` puts the first line's baseline
    // (the lines are centred vertically); half the height for no text.
    double firstBaseline(const QSizeF &size) const;
};

} // namespace ui
