/*
 * Builds the row for one band model. The constructor adds the icon, the two labels and the arrow
 * once, and setDeviceTypeInfo stores the model and fills them. layoutSubviews recomputes every
 * frame from the content view's bounds. The text column is the width left between the 65-point
 * icon and the arrow; both texts are fitted into it, shrinking the font down to a floor, before
 * the two labels are stacked.
 */
#include "QZVDeviceTypeCell.h"

#include "devices/nearby/StackedLabels.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "shell/ShellFonts.h"
#include "shell/categories/ViewGeometry.h"

#include <algorithm>

namespace {

constexpr double deviceTypeCellIconSize = 65;
constexpr double deviceTypeCellNameFontSize = 16;
constexpr double deviceTypeCellBriefFontSize = 13;
constexpr double deviceTypeCellTextGap = 6;
constexpr double deviceTypeCellNameMinimumFontSize = 12;
constexpr double deviceTypeCellBriefMinimumFontSize = 10;
constexpr int deviceTypeCellBriefLines = 2;
// Room kept between the texts and the arrow.
constexpr double deviceTypeCellArrowGap = 8;
constexpr double arrowRightMargin = 8;
constexpr qint64 deviceTypeCellNameColour = 0x1D0101;
constexpr qint64 deviceTypeCellBriefColour = 0xE0E0E0;

} // namespace

const QString QZVDeviceTypeCell::cellIdentifier = QStringLiteral("deviceTypeCell");

QZVDeviceTypeCell::QZVDeviceTypeCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, cellIdentifier)
{
    setBackgroundColor(Qt::white);
    contentView()->setBackgroundColor(Qt::white);
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    m_deviceIcon = new ui::ImageView(QRectF(0, 0, deviceTypeCellIconSize, deviceTypeCellIconSize));
    m_deviceNameLabel = StackedLabels::makeLabel(deviceTypeCellNameFontSize, deviceTypeCellNameColour);
    m_deviceBriefLabel = StackedLabels::makeLabel(deviceTypeCellBriefFontSize, deviceTypeCellBriefColour);
    m_arrowIcon = new ui::ImageView(ui::Image::named(QStringLiteral("me_device_arrow")));
    for (ui::View *view : {static_cast<ui::View *>(m_deviceIcon), static_cast<ui::View *>(m_deviceNameLabel),
                           static_cast<ui::View *>(m_deviceBriefLabel), static_cast<ui::View *>(m_arrowIcon)})
        contentView()->addSubview(view);
}

void QZVDeviceTypeCell::setDeviceTypeInfo(const std::optional<QZVBLEDeviceTypeInfo> &deviceTypeInfo)
{
    m_deviceTypeInfo = deviceTypeInfo;
    // With no model the views keep what they showed before; only the stored optional, which layout
    // reads, is cleared.
    if (!deviceTypeInfo)
        return;
    m_deviceIcon->setImage(ui::Image::named(deviceTypeInfo->iconName()));
    m_deviceNameLabel->setText(deviceTypeInfo->name());
    m_deviceBriefLabel->setText(deviceTypeInfo->briefInfo());
    setNeedsLayout();
}

void QZVDeviceTypeCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // The icon is flush left and centred vertically: in the 68-high row its top is (68 - 65) / 2 =
    // 1.5.
    m_deviceIcon->setFrame(
        QRectF(0, (bounds.height() - deviceTypeCellIconSize) / 2, deviceTypeCellIconSize, deviceTypeCellIconSize));
    m_arrowIcon->sizeToFit();
    ViewGeometry::setRight(m_arrowIcon, bounds.width() - arrowRightMargin);
    ViewGeometry::setYCenter(m_arrowIcon, bounds.height() / 2);

    const double textLeft = m_deviceIcon->frame().right();
    // This is the room between the icon and the arrow, less an 8-point gap, and it is clamped at
    // zero when the cell is narrow. For example, an arrow whose left edge is at 300 gives 300 - 8
    // - 65 = 227.
    const double textWidth = std::max(0.0, ViewGeometry::left(m_arrowIcon) - deviceTypeCellArrowGap - textLeft);
    const QString name = m_deviceTypeInfo ? m_deviceTypeInfo->name() : QString();
    const QString brief = m_deviceTypeInfo ? m_deviceTypeInfo->briefInfo() : QString();
    // The name is fitted first, against the full height, at 16 shrinking to no less than 12. Its
    // fitted height is then known before the description's room is worked out.
    ui::TextFit::fitText(*m_deviceNameLabel, name, ShellFonts::textFont(deviceTypeCellNameFontSize),
                         QRectF(0, 0, textWidth, bounds.height()), deviceTypeCellNameMinimumFontSize);
    // The description gets what the name and the 6-point gap leave: 68 - 20 - 6 = 42 under a
    // 20-high name, clamped at zero below.
    const double briefHeight = bounds.height() - ViewGeometry::height(m_deviceNameLabel) - deviceTypeCellTextGap;
    ui::TextFit::fitText(*m_deviceBriefLabel, brief, ShellFonts::textFont(deviceTypeCellBriefFontSize),
                         QRectF(0, 0, textWidth, std::max(0.0, briefHeight)), deviceTypeCellBriefMinimumFontSize,
                         deviceTypeCellBriefLines);
    // Stacking runs after both fits, so it uses the labels' final sizes.
    StackedLabels::stackPair(m_deviceNameLabel, m_deviceBriefLabel, textLeft, bounds.height(), deviceTypeCellTextGap);
}
