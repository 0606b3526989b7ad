#pragma once

#include <QMetaType>

#include <functional>

namespace ui {
class Label;
}

// The counting figure of a label: each step shows a whole number, animates the label into
// place and waits, and the count closes in on its target by a fraction (1 / speed) of the
// distance left, then by ones.
namespace QZVNumberAnimationLabel {

using NumberSizeBlock = std::function<void(double number)>;

// The divisor of each step; 0 or unset reads as 15.
double animationSpeed(const ui::Label *label);
void setAnimationSpeed(ui::Label *label, double speed);
NumberSizeBlock numberSizeBlock(const ui::Label *label);
void setNumberSizeBlock(ui::Label *label, NumberSizeBlock block);

// Shows `from` (truncated), sized to fit and centred at (superview width / 2, 70), over a
// view animation of `time` seconds; `time` seconds after that the next step follows, until
// the label shows `to`. The count stops early if the label is deleted.
void changeFromNumber(ui::Label *label, float from, float to, double time);
// The label's font size for a number (60 below 100000 down to 30 below 100000000), unless
// the label has a number size block, which then chooses.
void autochangeFontsize(ui::Label *label, double number);

} // namespace QZVNumberAnimationLabel

Q_DECLARE_METATYPE(QZVNumberAnimationLabel::NumberSizeBlock)
