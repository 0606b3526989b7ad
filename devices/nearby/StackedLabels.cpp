/*
 * Builds text labels and stacks two of them at one left edge, centring the pair vertically in a
 * row; placePair first fits both labels to their texts, while stackPair keeps the sizes they
 * already have.
 */
#include "StackedLabels.h"

#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace StackedLabels {

ui::Label *makeLabel(double fontSize, qint64 colour)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(fontSize));
    label->setTextColor(Hex::colorWithHex(colour));
    return label;
}

void placePair(ui::Label *upper, ui::Label *lower, double left, double rowHeight, double gap)
{
    upper->sizeToFit();
    lower->sizeToFit();
    stackPair(upper, lower, left, rowHeight, gap);
}

void stackPair(ui::Label *upper, ui::Label *lower, double left, double rowHeight, double gap)
{
    const double upperHeight = upper->bounds().height();
    // Centres the pair as one block: a row of 60 with an upper label 20 high, a gap of 4 and a
    // lower label 12 high leaves 24 spare, so top is 12 and the lower label starts at 12 + 20 + 4
    // = 36.
    const double top = (rowHeight - upperHeight - gap - lower->bounds().height()) / 2;
    upper->setFrame(QRectF(QPointF(left, top), upper->bounds().size()));
    lower->setFrame(QRectF(QPointF(left, top + upperHeight + gap), lower->bounds().size()));
}

} // namespace StackedLabels
