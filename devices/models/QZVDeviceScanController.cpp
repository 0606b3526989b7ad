/*
 * Builds the scan screen for one band model on top of the shared nearby-bands controller, which
 * runs the scan itself. viewDidLoad runs the base setup and localDataInitialize, then builds three
 * areas. The top area holds the model picture, the animated waves and the count line. The bottom
 * bar holds the scan button, and a table fills the space between them. The base class calls
 * scanDidStart and scanDidEnd, which switch the waves and the button title, and isListed limits
 * found bands to this model's names.
 */
#include "QZVDeviceScanController.h"

#include "devices/models/QZVDeviceScanCell.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ImageCreation.h"
#include "shell/categories/ViewGeometry.h"

#include <QDebug>

namespace {

constexpr qint64 deviceScanBackgroundColour = 0xF4F3F3;
constexpr double topAreaShare = 0.4;
constexpr double scanIconWidth = 171.5;
constexpr double scanIconHeight = 71;
constexpr double scanIconAbovePicture = 12;
constexpr double deviceScanCountLeft = 16;
constexpr double countAboveBottom = 8;
constexpr double deviceScanCountFontSize = 14;
constexpr qint64 countColour = 0x686868;
constexpr double bottomBarHeight = 70;
constexpr double deviceScanButtonWidth = 290;
constexpr double deviceScanButtonHeight = 45;
constexpr double deviceScanButtonCapInset = 5;
constexpr double deviceScanButtonFontSize = 18;

} // namespace

QZVDeviceScanController::QZVDeviceScanController(const QZVBLEDeviceTypeInfo &deviceTypeInfo)
    : m_deviceTypeInfo(deviceTypeInfo)
{
}

void QZVDeviceScanController::viewDidLoad()
{
    QZVNearbyBandsController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(deviceScanBackgroundColour));
    // Attaches the shared device manager and empties the band list before any view is built.
    localDataInitialize();
    setTitleText(LocalizedString("scan_device_title"));
    topDeviceViewLoad();
    bottomFuncViewLoad();
    // Built last, because the table's top and height are taken from the frames of the top area and
    // the bottom bar.
    tableViewLoad();
}

void QZVDeviceScanController::topDeviceViewLoad()
{
    const double width = view()->bounds().width();
    // The top area takes 40% of the view's height: 240 of a 600-high view.
    m_topDeviceView = new ui::View(QRectF(0, 0, width, view()->bounds().height() * topAreaShare));
    m_topDeviceView->setBackgroundColor(Qt::transparent);
    const double areaHeight = m_topDeviceView->bounds().height();

    m_scanPictureView = new ui::ImageView;
    // An empty name leaves the view without an image instead of looking up an empty name.
    if (!m_deviceTypeInfo.scanImageName().isEmpty())
        m_scanPictureView->setImage(ui::Image::named(m_deviceTypeInfo.scanImageName()));
    m_scanPictureView->sizeToFit();
    m_scanPictureView->setCenter(m_topDeviceView->bounds().center());

    // The waves are centred across the width and start 12 above the picture's top: in a 320-wide
    // view, x = (320 - 171.5) / 2 = 74.25.
    m_scanIcon = new ui::ImageView(QRectF((width - scanIconWidth) / 2,
                                          m_scanPictureView->frame().top() - scanIconAbovePicture, scanIconWidth,
                                          scanIconHeight));
    QList<ui::Image> frames;
    // Frames whose names end in 1, 2 and 3, played in order over scanFrameSeconds.
    for (int frame = 1; frame <= 3; ++frame)
        frames << ui::Image::named(QStringLiteral("me_deviceSearch_scan%1").arg(frame));
    m_scanIcon->setAnimationImages(frames);
    m_scanIcon->setAnimationDuration(scanFrameSeconds);
    m_scanIcon->setAnimationRepeatCount(0);
    // Hidden until scanViewSetAnimate(true) shows the waves and starts them.
    m_scanIcon->setHidden(true);
    // The waves run behind the model's picture.
    m_topDeviceView->addSubview(m_scanIcon);
    m_topDeviceView->addSubview(m_scanPictureView);

    ui::Label *count = makeDeviceCountLabel(deviceScanCountFontSize, countColour);
    // The count line's bottom-left corner sits 8 above the area's bottom: y = 232 in a 240-high
    // area.
    ViewGeometry::setBottomLeft(count, QPointF(deviceScanCountLeft, areaHeight - countAboveBottom));
    m_topDeviceView->addSubview(count);
    view()->addSubview(m_topDeviceView);
}

void QZVDeviceScanController::bottomFuncViewLoad()
{
    const QRectF bounds = view()->bounds();
    // The bar is 70 high and sits at the view's bottom; the flexible top margin keeps it there
    // when the view's height changes.
    m_bottomFuncView = new ui::View(QRectF(0, bounds.height() - bottomBarHeight, bounds.width(), bottomBarHeight));
    m_bottomFuncView->setBackgroundColor(Hex::colorWithHex(deviceScanBackgroundColour));
    m_bottomFuncView->setAutoresizingMask(ui::FlexibleTopMargin | ui::FlexibleWidth);
    m_scanButton = ImageCreation::initWithImageName(QStringLiteral("button_login"), QStringLiteral("button_login_push"),
                                                    ui::EdgeInsets{deviceScanButtonCapInset, deviceScanButtonCapInset,
                                                                   deviceScanButtonCapInset, deviceScanButtonCapInset},
                                                    QSizeF(deviceScanButtonWidth, deviceScanButtonHeight),
                                                    LocalizedString("bind_pellu_scan"),
                                                    ShellFonts::textFont(deviceScanButtonFontSize), Qt::white);
    m_scanButton->setCenter(m_bottomFuncView->bounds().center());
    m_scanButton->addTarget(ui::TouchUpInside, [this] { scanButtonTap(); }, this);
    m_bottomFuncView->addSubview(m_scanButton);
    view()->addSubview(m_bottomFuncView);
}

void QZVDeviceScanController::tableViewLoad()
{
    const double top = m_topDeviceView->frame().bottom();
    // Spans from the top area's bottom to the bar's top. In a 600-high view that is 240 to 530, so
    // the table is 290 high.
    auto *table = new ui::TableView(
        QRectF(0, top, view()->bounds().width(), m_bottomFuncView->frame().top() - top), ui::TableViewStyle::Plain);
    table->setBackgroundColor(Qt::white);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(true);
    table->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    table->registerCell(QZVDeviceScanCell::cellIdentifier, [] { return new QZVDeviceScanCell; });
    table->setDataSource(this);
    table->setTableDelegate(this);
    view()->addSubview(table);
    // Hands the table to the base controller, which inserts and reloads its rows as bands are
    // found.
    setTableView(table);
}

void QZVDeviceScanController::scanButtonTap()
{
    qDebug("scanButtonTap");
    // The button's title stands for the state. The scan title means no scan is running, so a tap
    // starts one; any other title, such as the stop title set by scanDidStart, cancels the scan.
    if (m_scanButton->title() == LocalizedString("bind_pellu_scan"))
        startScanPeripherals();
    else
        cancelScanPeripherals();
}

void QZVDeviceScanController::problemButtonTap()
{
    qDebug("problemButtonTap");
}

void QZVDeviceScanController::scanViewSetAnimate(bool animate)
{
    // Showing and hiding the waves go with starting and stopping them, so the waves are never
    // visible while frozen.
    m_scanIcon->setHidden(!animate);
    if (animate)
        m_scanIcon->startAnimating();
    else
        m_scanIcon->stopAnimating();
}

void QZVDeviceScanController::scanDidStart()
{
    scanViewSetAnimate(true);
    m_scanButton->setTitle(LocalizedString("bind_pellu_stopscan"));
}

void QZVDeviceScanController::scanDidEnd()
{
    scanViewSetAnimate(false);
    m_scanButton->setTitle(LocalizedString("bind_pellu_scan"));
}

// The band itself is ignored; only its upper-cased advertised name is compared with this model's
// name and byname.
bool QZVDeviceScanController::isListed(const QZVBLEDeviceInfoPtr &, const QString &upperName) const
{
    return modelAcceptsName(m_deviceTypeInfo, upperName);
}

ui::TableViewCell *QZVDeviceScanController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                          const ui::IndexPath &indexPath)
{
    auto *cell =
        static_cast<QZVDeviceScanCell *>(tableView->dequeueReusableCellWithIdentifier(QZVDeviceScanCell::cellIdentifier));
    // A row past the end of the list gives a null band, which the cell shows as empty labels.
    cell->setDeviceInfo(deviceInfoAtIndexPath(indexPath));
    return cell;
}

double QZVDeviceScanController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVDeviceScanCell::cellHeight;
}
