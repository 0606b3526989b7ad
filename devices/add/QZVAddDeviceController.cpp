/*
 * Screen that lists nearby bands free to link, built on the shared nearby-bands controller, which
 * supplies the scan, the row data and the band count label. viewDidLoad loads the model table,
 * then builds the table, its footer and its header; pulling the table down restarts the scan. A
 * band is listed only when the phone may connect to it and one of the known models accepts its
 * name. The footer opens a help page for bands that do not show up.
 */
#include "QZVAddDeviceController.h"

#include "band/categories/UUIDString.h"
#include "devices/add/QZVAddDeviceCell.h"
#include "devices/add/QZVMoreDeviceController.h"
#include "devices/nearby/StackedLabels.h"
#include "platform/Localization.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

#include <algorithm>

namespace {

constexpr qint64 backgroundColour = 0xF4F3F3;
constexpr qint64 separatorColour = 0xE0E0E0;
constexpr double countLeft = 15;
constexpr double countBelowCentre = 2;
constexpr double countFontSize = 14;
constexpr qint64 greyTextColour = 0xB7B6B6;
constexpr double moreBandTop = 45;
constexpr double moreTextLeft = 21;
constexpr double moreTextGap = 6;
constexpr double moreTitleFontSize = 16;
constexpr qint64 moreTitleColour = 0x1D0101;
constexpr double moreAnswerFontSize = 13;
constexpr qint64 moreAnswerColour = 0x8B8B8B;
constexpr double notFoundLeft = 15;
constexpr double notFoundAboveBand = 2;

// Sized to its text so that ViewGeometry can place it by its edges.
ui::Label *label(const QString &content, double fontSize, qint64 colour)
{
    ui::Label *label = StackedLabels::makeLabel(fontSize, colour);
    label->setText(content);
    label->sizeToFit();
    return label;
}

} // namespace

void QZVAddDeviceController::viewDidLoad()
{
    QZVNearbyBandsController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(backgroundColour));
    // Loaded here because isListed checks every found band against this table; an empty table
    // lists no band.
    m_deviceInfosArray = QZVBLEDeviceTypeInfo::deviceTypeInfoCollection();
    localDataInitialize();
    setTitle(LocalizedString("nearby equipment"));
    subviewsLoad();
}

void QZVAddDeviceController::subviewsLoad()
{
    // The table comes first: the footer and the header read their width through tableView(), which
    // setTableView fills at the end of tableViewLoad.
    tableViewLoad();
    tableFooterViewLoad();
    tableHeaderViewLoad();
}

void QZVAddDeviceController::tableViewLoad()
{
    auto *table = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    table->setBackgroundColor(Qt::transparent);
    table->setSeparatorColor(Hex::colorWithHex(separatorColour));
    table->setShowsVerticalScrollIndicator(false);
    table->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    // The cast in tableViewCellForRowAtIndexPath relies on this identifier producing a
    // QZVAddDeviceCell.
    table->registerCell(QZVAddDeviceCell::cellIdentifier, [] { return new QZVAddDeviceCell; });
    table->setDataSource(this);
    table->setTableDelegate(this);
    m_refreshHeader = new ui::RefreshControl;
    m_refreshHeader->setTitle(LocalizedString("addDeviceview_header_hint_normal"), ui::RefreshControl::Idle);
    m_refreshHeader->setTitle(LocalizedString("addDeviceview_header_hint_ready"), ui::RefreshControl::Pulling);
    m_refreshHeader->setTitle(LocalizedString("addDeviceview_header_hint_loading"), ui::RefreshControl::Refreshing);
    // A pull fires ValueChanged, which cancels and restarts the scan in tableviewHeaderRefreshing.
    m_refreshHeader->addTarget(ui::ValueChanged, [this] { tableviewHeaderRefreshing(); }, this);
    table->setRefreshControl(m_refreshHeader);
    view()->addSubview(table);
    setTableView(table);
}

void QZVAddDeviceController::tableFooterViewLoad()
{
    const double width = tableView()->bounds().width();
    auto *footer = new ui::View(QRectF(0, 0, width, footerHeight));
    footer->setBackgroundColor(Qt::transparent);

    // The tappable band sits 45 points down the footer and is one row tall, 68 points, white like
    // the rows.
    auto *band = new ui::Control(QRectF(0, moreBandTop, width, QZVAddDeviceCell::cellHeight));
    band->setBackgroundColor(Qt::white);
    band->addTarget(ui::TouchUpInside, [this] { moreDeviceViewClick(); }, this);
    ui::Label *title = label(LocalizedString("more equipment"), moreTitleFontSize, moreTitleColour);
    ui::Label *answer = label(LocalizedString("answer for more equipment"), moreAnswerFontSize, moreAnswerColour);
    // The labels pass touches through to the band, so a tap anywhere on it opens the help page.
    title->setUserInteractionEnabled(false);
    answer->setUserInteractionEnabled(false);
    band->addSubview(title);
    band->addSubview(answer);
    StackedLabels::placePair(title, answer, moreTextLeft, band->bounds().height(), moreTextGap);
    footer->addSubview(band);
    m_moreDeviceView = band;

    ui::Label *notFound = label(LocalizedString("can not find device"), countFontSize, greyTextColour);
    ViewGeometry::setLeft(notFound, notFoundLeft);
    // The hint's bottom is at 45 − 2 = 43, just above the band.
    ViewGeometry::setBottom(notFound, moreBandTop - notFoundAboveBand);
    footer->addSubview(notFound);
    tableView()->setTableFooterView(footer);
}

void QZVAddDeviceController::tableHeaderViewLoad()
{
    auto *header = new ui::View(QRectF(0, 0, tableView()->bounds().width(), headerHeight));
    header->setBackgroundColor(Qt::transparent);
    ui::Label *count = makeDeviceCountLabel(countFontSize, greyTextColour);
    ViewGeometry::setLeft(count, countLeft);
    // Centred 2 points below the middle of the header.
    ViewGeometry::setYCenter(count, headerHeight / 2 + countBelowCentre);
    header->addSubview(count);
    tableView()->setTableHeaderView(header);
}

void QZVAddDeviceController::tableviewHeaderRefreshing()
{
    // The spinner does not stay while the new scan runs.
    if (m_refreshHeader->isRefreshing())
        m_refreshHeader->endRefreshing();
    // The running scan is cancelled first, then headerRefreshEvent starts a new one.
    cancelScanPeripherals();
    headerRefreshEvent();
}

void QZVAddDeviceController::headerRefreshEvent()
{
    startScanPeripherals();
}

void QZVAddDeviceController::moreDeviceViewClick()
{
    // Without a navigation controller the tap does nothing.
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(new QZVMoreDeviceController, true);
}

// deviceInfo must not be null, because its peripheral is read first; upperName is handed unchanged
// to modelAcceptsName for each model until one accepts it.
bool QZVAddDeviceController::isListed(const QZVBLEDeviceInfoPtr &deviceInfo, const QString &upperName) const
{
    // A band this application links or has linked is not free, so never listed.
    if (!UUIDString::isEnableToConnect(deviceInfo->peripheral()))
        return false;
    return std::any_of(m_deviceInfosArray.cbegin(), m_deviceInfosArray.cend(),
                       [&](const QZVBLEDeviceTypeInfo &model) { return modelAcceptsName(model, upperName); });
}

void QZVAddDeviceController::unlinkableBandTapped()
{
    // Only a notice is shown; no link is attempted.
    setNoticeText(LocalizedString("bluetooth_device_not_availabel"));
}

ui::TableViewCell *QZVAddDeviceController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                         const ui::IndexPath &indexPath)
{
    // The static_cast holds because tableViewLoad registers this identifier with a
    // QZVAddDeviceCell factory.
    auto *cell =
        static_cast<QZVAddDeviceCell *>(tableView->dequeueReusableCellWithIdentifier(QZVAddDeviceCell::cellIdentifier));
    cell->setDeviceInfo(deviceInfoAtIndexPath(indexPath));
    return cell;
}

double QZVAddDeviceController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    // Every row has the fixed cell height, whatever its band.
    return QZVAddDeviceCell::cellHeight;
}
