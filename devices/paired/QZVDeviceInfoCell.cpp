/*
 * Draws one paired band as a bordered card inside a table cell and passes taps on to a delegate.
 * The constructor builds the view tree once. setDeviceInfo chooses the status text, the link icon
 * and whether the battery shows, using the shared assistor's current band and the shared manager's
 * state, then calls setIsCurrentDevice to recolour the card and choose the normal or dark model
 * picture. setIsEditStatus swaps the bar's icon between arrow and delete, and both tap handlers
 * route by that mode. layoutSubviews places everything from the card's bounds on each pass.
 */
#include "QZVDeviceInfoCell.h"

#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/QZVBLEDeviceTypeInfo.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "devices/paired/QZVDeviceInfoCellDelegate.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

#include <QDebug>

namespace {

constexpr double cardInset = 11;
constexpr double cardBottomGap = 4;
constexpr double cardCornerRadius = 3;
constexpr double cardBorderWidth = 1;
constexpr double deviceInfoCellIconSize = 66;
constexpr double iconLeft = 1;
constexpr double barWidth = 28;
constexpr double connectIconGap = 4;
constexpr double nameGap = 6;
constexpr double statusOverhang = 12;
constexpr double deviceInfoCellTextGap = 6;
constexpr double deviceInfoCellNameFontSize = 16;
constexpr double statusFontSize = 10;
constexpr qint64 currentColour = 0xF47427;
constexpr qint64 otherColour = 0xB2B2B2;
constexpr qint64 currentNameColour = 0x847D7D;
constexpr qint64 otherNameColour = 0x686868;
constexpr qint64 statusColour = 0x847D7D;

// An empty name gives an empty image without any lookup, so a band with no battery or model
// picture name shows nothing there.
ui::Image imageNamed(const QString &name)
{
    return name.isEmpty() ? ui::Image() : ui::Image::named(name);
}

} // namespace

const QString QZVDeviceInfoCell::cellIdentifier = QStringLiteral("deviceInfoCell");

QZVDeviceInfoCell::QZVDeviceInfoCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, cellIdentifier)
{
    // The cell and its content view stay clear so only the white card shows, and selection
    // highlighting is off because taps are handled by the card's own control.
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    m_baseView = new ui::Control;
    m_baseView->setBackgroundColor(Qt::white);
    m_baseView->setCornerRadius(cardCornerRadius);
    m_baseView->setBorderWidth(cardBorderWidth);
    m_baseView->setClipsToBounds(true);
    m_baseView->addTarget(ui::TouchUpInside, [this] { baseViewTap(); }, this);
    contentView()->addSubview(m_baseView);

    m_deviceIcon = new ui::ImageView(QRectF(0, 0, deviceInfoCellIconSize, deviceInfoCellIconSize));
    m_deviceNameLabel = new ui::Label;
    m_deviceNameLabel->setFont(ShellFonts::textFont(deviceInfoCellNameFontSize));
    m_deviceInfoLabel = new ui::Label;
    m_deviceInfoLabel->setFont(ShellFonts::textFont(statusFontSize));
    m_deviceInfoLabel->setTextColor(Hex::colorWithHex(statusColour));
    m_batteryIcon = new ui::ImageView;
    m_batteryIcon->setHidden(true);
    m_connectIcon = new ui::ImageView;
    m_operateBar = new ui::Control;
    m_operateBar->setCornerRadius(cardCornerRadius);
    m_operateBar->setClipsToBounds(true);
    m_operateBar->addTarget(ui::TouchUpInside, [this] { operateBarTap(); }, this);
    m_operateIcon = new ui::ImageView;
    m_operateIcon->setUserInteractionEnabled(false);
    m_operateBar->addSubview(m_operateIcon);
    // Every child except the bar ignores touches, leaving taps on the icons and labels to the
    // card's baseViewTap; the bar keeps its touches and goes to operateBarTap.
    for (ui::View *view : {static_cast<ui::View *>(m_deviceIcon), static_cast<ui::View *>(m_deviceNameLabel),
                           static_cast<ui::View *>(m_deviceInfoLabel), static_cast<ui::View *>(m_batteryIcon),
                           static_cast<ui::View *>(m_connectIcon), static_cast<ui::View *>(m_operateBar)}) {
        if (view != m_operateBar)
            view->setUserInteractionEnabled(false);
        m_baseView->addSubview(view);
    }
    // Starts in the non-edit arrow state with the current-device colours until setDeviceInfo sets
    // the real current flag.
    setOperateIconName(QStringLiteral("me_device_whiteArrow"));
    setIsCurrentDevice(true);
}

void QZVDeviceInfoCell::setDeviceInfo(const QZVBLEDeviceInfoPtr &deviceInfo)
{
    m_deviceInfo = deviceInfo;
    // A null band leaves the name empty, and the status and icons below fall back to the
    // not-connected look.
    m_deviceNameLabel->setText(deviceInfo ? deviceInfo->deviceName() : QString());

    QString status = LocalizedString(QStringLiteral("not_connected"));
    m_connectIconName = QStringLiteral("me_unconnect");
    bool batteryShown = false;
    const QZVBLEDeviceInfoPtr &current = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
    // A band is current only when both it and the assistor's current band exist and isEqual
    // reports them equal.
    const bool isCurrent = deviceInfo && current && current->isEqual(deviceInfo);
    if (isCurrent) {
        // Only the current band reflects the manager's state: Connected shows the linked icon and
        // the battery, Connecting or ScanningForConnection shows the connecting text, and any
        // other state keeps the not-connected defaults, which every other band always shows.
        switch (QZVBLEDeviceManager::sharedManager()->deviceManagerState()) {
        case BLEDeviceManagerStateConnected:
            m_connectIconName = QStringLiteral("me_connected");
            batteryShown = true;
            break;
        case BLEDeviceManagerStateConnecting:
        case BLEDeviceManagerStateScanningForConnection:
            status = LocalizedString(QStringLiteral("in_connecting"));
            break;
        default:
            break;
        }
    }
    // The battery picture is set for any non-null band, current or not; only its visibility
    // depends on the link.
    if (deviceInfo)
        m_batteryIcon->setImage(imageNamed(deviceInfo->deviceBatteryLevelIconName()));
    m_deviceInfoLabel->setText(status);
    m_connectIcon->setImage(imageNamed(m_connectIconName));
    // Must run after m_deviceInfo is assigned, because it reads the band's name to choose the
    // model picture.
    setIsCurrentDevice(isCurrent);
    // A linked current band shows its battery level in place of the status text.
    m_batteryIcon->setHidden(!batteryShown);
    m_deviceInfoLabel->setHidden(batteryShown);
    setNeedsLayout();
}

void QZVDeviceInfoCell::setIsCurrentDevice(bool isCurrentDevice)
{
    m_isCurrentDevice = isCurrentDevice;
    // The same colour borders the card and fills the bar, so the two always switch together.
    const QColor edge = Hex::colorWithHex(isCurrentDevice ? currentColour : otherColour);
    m_baseView->setBorderColor(edge);
    m_operateBar->setBackgroundColor(edge);
    m_deviceNameLabel->setTextColor(Hex::colorWithHex(isCurrentDevice ? currentNameColour : otherNameColour));
    const QString name = m_deviceInfo ? m_deviceInfo->deviceName() : QString();
    // The current band gets the normal model picture and the others the dark one, both looked up
    // by the band's name.
    m_deviceIconName = isCurrentDevice ? QZVBLEDeviceTypeInfo::deviceIconNameWithDeviceTypeName(name)
                                       : QZVBLEDeviceTypeInfo::deviceDarkIconNameWithDeviceTypeName(name);
    m_deviceIcon->setImage(imageNamed(m_deviceIconName));
}

void QZVDeviceInfoCell::setIsEditStatus(bool isEditStatus)
{
    // Setting the same mode again does nothing, so the table can set it on every reused cell
    // without touching the icon.
    if (m_isEditStatus == isEditStatus)
        return;
    m_isEditStatus = isEditStatus;
    setOperateIconName(isEditStatus ? QStringLiteral("me_device_delete") : QStringLiteral("me_device_whiteArrow"));
}

void QZVDeviceInfoCell::setOperateIconName(const QString &name)
{
    m_operateIconName = name;
    m_operateIcon->setImage(imageNamed(name));
    // The icon is fitted to its new picture here and again in layoutSubviews, which recentres it
    // in the bar.
    m_operateIcon->sizeToFit();
    setNeedsLayout();
}

void QZVDeviceInfoCell::baseViewTap()
{
    qDebug("baseViewTap");
    // A tap with no delegate is dropped. In edit mode both the card and the bar report a delete;
    // otherwise the card reports an info tap and the bar an arrow tap.
    if (!m_delegate)
        return;
    if (m_isEditStatus)
        m_delegate->deviceInfoCellDeleteButtonTap(this);
    else
        m_delegate->deviceInfoCellInfoViewTap(this);
}

void QZVDeviceInfoCell::operateBarTap()
{
    qDebug("operateBarTap");
    if (!m_delegate)
        return;
    if (m_isEditStatus)
        m_delegate->deviceInfoCellDeleteButtonTap(this);
    else
        m_delegate->deviceInfoCellArrowButtonTap(this);
}

void QZVDeviceInfoCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const QRectF bounds = contentView()->bounds();
    // The card is inset 11 on each side and leaves 4 below it: a cell 375 wide and 72 high gives a
    // card 353 by 68.
    m_baseView->setFrame(QRectF(cardInset, 0, bounds.width() - 2 * cardInset, bounds.height() - cardBottomGap));
    const double cardWidth = m_baseView->bounds().width();
    const double cardHeight = m_baseView->bounds().height();

    // Centred vertically: on a 68-high card, (68 − 66) / 2 puts the icon 1 from the top.
    m_deviceIcon->setFrame(
        QRectF(iconLeft, (cardHeight - deviceInfoCellIconSize) / 2, deviceInfoCellIconSize, deviceInfoCellIconSize));
    // The bar runs the card's full height along its right edge; on a 353-wide card it starts at
    // 325.
    m_operateBar->setFrame(QRectF(cardWidth - barWidth, 0, barWidth, cardHeight));
    m_operateIcon->sizeToFit();
    m_operateIcon->setCenter(m_operateBar->bounds().center());

    m_connectIcon->sizeToFit();
    // The link icon ends 4 left of the bar, at 321 in that example, and is centred vertically.
    ViewGeometry::setRight(m_connectIcon, m_operateBar->frame().left() - connectIconGap);
    ViewGeometry::setYCenter(m_connectIcon, cardHeight / 2);

    // Both texts start at the model picture's right edge, 1 + 66 = 67.
    const double textLeft = m_deviceIcon->frame().right();
    m_deviceNameLabel->sizeToFit();
    m_deviceInfoLabel->sizeToFit();
    const double nameHeight = m_deviceNameLabel->bounds().height();
    const double statusHeight = m_deviceInfoLabel->bounds().height();
    // Centres name and status as one block: a name 19 high and a status 12 high on a 68-high card
    // give (68 − 19 − 6 − 12) / 2 = 15.5.
    const double pairTop = (cardHeight - nameHeight - deviceInfoCellTextGap - statusHeight) / 2;
    // The name stops 6 short of the link icon, while the status below runs 12 past the icon's left
    // edge.
    m_deviceNameLabel->setFrame(
        QRectF(textLeft, pairTop, m_connectIcon->frame().left() - nameGap - textLeft, nameHeight));
    m_deviceInfoLabel->setFrame(QRectF(textLeft, pairTop + nameHeight + deviceInfoCellTextGap,
                                       m_connectIcon->frame().left() + statusOverhang - textLeft, statusHeight));

    m_batteryIcon->sizeToFit();
    // The battery icon takes the status line's vertical centre but lines up its left edge with the
    // texts, so it sits where the hidden status would be.
    m_batteryIcon->setCenter(m_deviceInfoLabel->frame().center());
    ViewGeometry::setLeft(m_batteryIcon, textLeft);
}
