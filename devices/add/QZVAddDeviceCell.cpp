/*
 * Builds the nearby-band row: the constructor creates the icon and the two labels once,
 * setDeviceInfo fills them from a band and asks for layout, and layoutSubviews places them for the
 * current row height.
 */
#include "QZVAddDeviceCell.h"

#include "band/QZVBLEDeviceTypeInfo.h"
#include "devices/nearby/StackedLabels.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double iconSize = 65;
constexpr double nameFontSize = 16;
constexpr double briefFontSize = 10;
constexpr double textGap = 6;
constexpr qint64 nameColour = 0x1D0101;
constexpr qint64 briefColour = 0xB9B8B8;

} // namespace

const QString QZVAddDeviceCell::cellIdentifier = QStringLiteral("addDeviceCell");

QZVAddDeviceCell::QZVAddDeviceCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, cellIdentifier)
{
    setBackgroundColor(Qt::white);
    contentView()->setBackgroundColor(Qt::white);
    // Rows show no highlight when touched.
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    m_deviceIcon = new ui::ImageView(QRectF(0, 0, iconSize, iconSize));
    m_deviceNameLabel = StackedLabels::makeLabel(nameFontSize, nameColour);
    m_deviceBriefLabel = StackedLabels::makeLabel(briefFontSize, briefColour);
    contentView()->addSubview(m_deviceIcon);
    contentView()->addSubview(m_deviceNameLabel);
    contentView()->addSubview(m_deviceBriefLabel);
}

void QZVAddDeviceCell::setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    m_deviceInfo = deviceInfo;
    // A null band leaves both labels empty, and the icon lookup then runs on an empty name.
    const QString name = deviceInfo ? deviceInfo->deviceName() : QString();
    m_deviceNameLabel->setText(name);
    m_deviceBriefLabel->setText(deviceInfo ? deviceInfo->deviceUUID() : QString());
    m_deviceIconName = QZVBLEDeviceTypeInfo::deviceIconNameWithDeviceTypeName(name);
    // An empty icon name gives a blank image rather than a lookup by name.
    m_deviceIcon->setImage(m_deviceIconName.isEmpty() ? ui::Image() : ui::Image::named(m_deviceIconName));
    setNeedsLayout();
}

void QZVAddDeviceCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const double height = contentView()->bounds().height();
    // The icon is centred vertically: in a 68-point row it sits at y (68 − 65) / 2 = 1.5.
    m_deviceIcon->setFrame(QRectF(0, (height - iconSize) / 2, iconSize, iconSize));
    // The name and the identifier stack to the right of the icon, starting at its right edge, x
    // 65.
    StackedLabels::placePair(m_deviceNameLabel, m_deviceBriefLabel, m_deviceIcon->frame().right(), height, textGap);
}
