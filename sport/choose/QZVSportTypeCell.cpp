/*
 * Draws one catalogue kind as a Default-style row: the inherited image view shows the kind's icon,
 * the text label its name, and an accessory image the selection mark. Both setters return early
 * when nothing changed, so a reused cell is redrawn only for a new kind or state.
 */
#include "QZVSportTypeCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

constexpr double fontSize = 16;
constexpr qint64 textColour = 0x7E7E7E;

} // namespace

const QString QZVSportTypeCell::reuseIdentifier = QStringLiteral("sportTypeCell");

QZVSportTypeCell::QZVSportTypeCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    textLabel()->setFont(ShellFonts::textFont(fontSize));
    textLabel()->setTextColor(Hex::colorWithHex(textColour));
}

void QZVSportTypeCell::setSportTypeInfo(const std::shared_ptr<QZVSportTypeInfo> &info)
{
    // A null kind leaves the cell showing its previous kind.
    if (!info || (m_sportTypeInfo && m_sportTypeInfo->isEqual(*info)))
        return;
    m_sportTypeInfo = info;
    imageView()->setImage(ui::Image::named(info->sportIconName()));
    textLabel()->setText(info->sportName());
}

void QZVSportTypeCell::setIsSportTypeSelectd(bool selected)
{
    if (selected == m_isSportTypeSelectd)
        return;
    m_isSportTypeSelectd = selected;
    // A fresh image view is made on each switch to selected; nullptr removes the mark.
    setAccessoryView(selected ? new ui::ImageView(ui::Image::named(QStringLiteral("sportItem_selected"))) : nullptr);
}
