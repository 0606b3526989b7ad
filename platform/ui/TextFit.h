#pragma once

#include <QString>

class QFont;
class QRectF;

namespace ui {

class AttributedString;
class Label;

// Puts a user's figure or a localised title into the place a layout has for it, so that it
// never clips or runs into its neighbours: the text keeps its own size where it fits on one
// line; else the font (every run of styled text in proportion) shrinks a point at a time
// down to the floor, at each size trying one line and then, where more lines are allowed
// and the box is tall enough, lines broken between words; at the floor what still does not
// fit is cut with an ellipsis. The label takes the size of the fitted text and sits in the
// box by its alignment, centred vertically.
namespace TextFit {

struct Fitted
{
    double fontSize = 0; // the size of the plain font after fitting
    int lines = 1;
    bool elided = false;
};

Fitted fitText(Label &label, const AttributedString &text, const QFont &font, const QRectF &box,
               double minimumFontSize, int maximumLines = 1);
Fitted fitText(Label &label, const QString &text, const QFont &font, const QRectF &box, double minimumFontSize,
               int maximumLines = 1);

// The height of a one-line label of the font, sized to its text.
double oneLineHeight(const QFont &font);
// How far below its top a one-line label of the font, sized to its text, draws its baseline
// (Label::firstBaseline tells it for a label as it stands).
double firstBaseline(const QFont &font);
// Moves a label up or down so that its first line stands on the baseline at y (in its
// superview): a title shrunk to fit stays on the line of its neighbours.
void placeOnBaseline(Label &label, double y);

} // namespace TextFit

} // namespace ui
