/*
 * Builds the pieces the person rows share: a localised name label, the grey row background and a
 * separator view. Each piece is added to the given parent without a frame, so the calling cell
 * must set frames in its own layoutSubviews.
 */
#include "PersonCellLook.h"

#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace PersonCellLook {

ui::Label *nameLabel(ui::View *parent, const char *key)
{
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(nameFontSize));
    label->setTextColor(Hex::colorWithHex(nameColour));
    // The key is read as Latin-1 text before it is looked up in the localisation tables.
    label->setText(LocalizedString(QLatin1String(key)));
    parent->addSubview(label);
    return label;
}

void useGreyRowLook(ui::TableViewCell *cell)
{
    cell->setBackgroundColor(Hex::colorWithHex(greyBackground));
    // The content view is coloured too, so the grey shows wherever the cell's own subviews leave
    // it uncovered.
    cell->contentView()->setBackgroundColor(Hex::colorWithHex(greyBackground));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

ui::View *hairlineView(ui::View *parent)
{
    auto *line = new ui::View;
    // Only the colour is set here. Height and position come from the row's layout, which uses
    // PersonCellLook::hairline.
    line->setBackgroundColor(Hex::colorWithHex(lineColour));
    parent->addSubview(line);
    return line;
}

} // namespace PersonCellLook
