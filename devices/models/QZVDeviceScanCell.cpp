/*
 * Builds and lays out the table row for one found band. The constructor creates the two stacked
 * labels, the signal icon and the separator once and adds them to the content view. setDeviceInfo
 * fills the labels from the band and asks for layout. layoutSubviews then places every view from
 * the content view's current bounds, so the positions follow the row's size.
 */
#include "QZVDeviceScanCell.h"

#include "devices/nearby/StackedLabels.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

namespace {

constexpr double deviceScanCellTextLeft = 16;
constexpr double deviceScanCellTextGap = 6;
constexpr double deviceScanCellNameFontSize = 16;
constexpr double uuidFontSize = 10;
constexpr qint64 deviceScanCellNameColour = 0x1D0101;
constexpr qint64 uuidColour = 0x686868;
constexpr double signalRightMargin = 20;
constexpr double lineHeight = 0.5;
constexpr qint64 lineColour = 0xE0E0E0;

} // namespace

const QString QZVDeviceScanCell::cellIdentifier = QStringLiteral("deviceScanCell");

QZVDeviceScanCell::QZVDeviceScanCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, cellIdentifier)
{
    setBackgroundColor(Qt::white);
    contentView()->setBackgroundColor(Qt::white);
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    m_nameLabel = StackedLabels::makeLabel(deviceScanCellNameFontSize, deviceScanCellNameColour);
    m_uuidLabel = StackedLabels::makeLabel(uuidFontSize, uuidColour);
    m_signalIcon = new ui::ImageView(ui::Image::named(QStringLiteral("me_deviceSearch_signalStrength0")));
    m_signalIcon->setHidden(true);
    m_separatorLine = new ui::View;
    m_separatorLine->setBackgroundColor(Hex::colorWithHex(lineColour));
    // makeLabel returns Label pointers, so each is cast to View to give the initializer list a
    // single element type.
    for (ui::View *view : {static_cast<ui::View *>(m_nameLabel), static_cast<ui::View *>(m_uuidLabel),
                           static_cast<ui::View *>(m_signalIcon), m_separatorLine})
        contentView()->addSubview(view);
}

void QZVDeviceScanCell::setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    m_deviceInfo = deviceInfo;
    // A null band clears both labels, so a reused cell does not keep the previous band's text.
    m_nameLabel->setText(deviceInfo ? deviceInfo->deviceName() : QString());
    m_uuidLabel->setText(deviceInfo ? deviceInfo->deviceUUID() : QString());
    // Setting text does not move the views; this schedules layoutSubviews so the pair is placed
    // again for the new text.
    setNeedsLayout();
}

void QZVDeviceScanCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    StackedLabels::placePair(m_nameLabel, m_uuidLabel, deviceScanCellTextLeft, bounds.height(), deviceScanCellTextGap);
    m_signalIcon->sizeToFit();
    // The icon's right edge sits 20 in from the right, so in a 320-wide row it is at 300, centred
    // on half the height: 30 in a 60-high row.
    ViewGeometry::setRight(m_signalIcon, bounds.width() - signalRightMargin);
    ViewGeometry::setYCenter(m_signalIcon, bounds.height() / 2);
    // The separator starts at the text inset and runs to the right edge: in a 320-wide, 60-high
    // row it is 304 wide and 0.5 high, with its top at 59.5.
    m_separatorLine->setFrame(QRectF(deviceScanCellTextLeft, bounds.height() - lineHeight,
                                     bounds.width() - deviceScanCellTextLeft, lineHeight));
}
