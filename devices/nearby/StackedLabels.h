#pragma once

namespace ui {
class Label;
}

// Two labels sized to their texts and stacked at one left edge with a gap, the pair centred
// vertically in a row of the given height (the band rows' name over a second line).
namespace StackedLabels {

void placePair(ui::Label *upper, ui::Label *lower, double left, double rowHeight, double gap);

} // namespace StackedLabels
