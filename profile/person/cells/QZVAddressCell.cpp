/*
 * Builds the address row. A white band starts 10 below the top of a grey cell, so a grey strip
 * shows above it. The band holds the localised row name and a full-width hairline along its bottom
 * edge.
 */
#include "QZVAddressCell.h"

#include "PersonCellLook.h"

#include "platform/ui/Label.h"

namespace {

constexpr double bandTop = 10;

} // namespace

// The identifier the table uses to reuse cells of this type.
const QString QZVAddressCell::reuseIdentifier = QStringLiteral("addressCell");

QZVAddressCell::QZVAddressCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
    PersonCellLook::useGreyRowLook(this);
    m_cellContentView = new ui::View;
    m_cellContentView->setBackgroundColor(Qt::white);
    contentView()->addSubview(m_cellContentView);
    m_addressLabel = PersonCellLook::nameLabel(m_cellContentView, "persional_info_address");
    m_lineView = PersonCellLook::hairlineView(m_cellContentView);
    // Kept as a field so layout and callers use one thickness for the separator.
    m_lineHeight = PersonCellLook::hairline;
}

void QZVAddressCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // The band fills the cell below bandTop. A 54-tall cell gives a band 44 tall starting at y 10.
    m_cellContentView->setFrame(QRectF(0, bandTop, bounds.width(), bounds.height() - bandTop));
    const double bandHeight = m_cellContentView->frame().height();
    m_addressLabel->setFrame(QRectF(PersonCellLook::sideMargin, 0, bounds.width() / 2, bandHeight));
    // The line lies inside the band's own coordinates, on its last lineHeight units. For a 44-tall
    // band it sits at y 43.5 and is 0.5 thick.
    m_lineView->setFrame(QRectF(0, bandHeight - m_lineHeight, bounds.width(), m_lineHeight));
}
