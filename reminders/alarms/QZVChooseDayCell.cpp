/*
 * A table row for one weekday of the custom day chooser; its tick is an accessory image view that
 * follows the day's selection flag.
 */
#include "QZVChooseDayCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

constexpr double fontSize = 16;
constexpr qint64 textColour = 0x7E7E7E;

} // namespace

const QString QZVChooseDayCell::reuseIdentifier = QStringLiteral("chooseDayCell");

QZVChooseDayCell::QZVChooseDayCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(Qt::white);
    textLabel()->setFont(ShellFonts::textFont(fontSize));
    textLabel()->setTextColor(Hex::colorWithHex(textColour));
}

void QZVChooseDayCell::setIsDaySelectd(bool selected)
{
    // Skipping an unchanged flag avoids building a new image view on every reuse; passing false
    // removes the accessory, and with it the tick.
    if (selected == m_isDaySelectd)
        return;
    m_isDaySelectd = selected;
    setAccessoryView(selected ? new ui::ImageView(ui::Image::named(QStringLiteral("sportItem_selected"))) : nullptr);
}
