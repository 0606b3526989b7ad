#pragma once

#include <QtGlobal>

namespace ui {
class Label;
}

// Two labels sized to their texts and stacked at one left edge with a gap, the pair centred
// vertically in a row of the given height (the band rows' name over a second line).
namespace StackedLabels {

// A label in the text font of that size and colour (0xRRGGBB).
ui::Label *makeLabel(double fontSize, qint64 colour);
void placePair(ui::Label *upper, ui::Label *lower, double left, double rowHeight, double gap);
// The same for two labels already sized (fitted to a width, say).
void stackPair(ui::Label *upper, ui::Label *lower, double left, double rowHeight, double gap);

} // namespace StackedLabels
