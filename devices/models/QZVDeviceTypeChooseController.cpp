/*
 * Lists every band model in its own one-row section and opens the scan screen for the chosen
 * model. viewDidLoad loads the model collection, then the table, then the table's header and
 * footer, which take their width from the table. The model is picked by section, not by row, so
 * the data source reports one section per model and one row in each. Section headers add a gap
 * between the rows, except above the first.
 */
#include "QZVDeviceTypeChooseController.h"

#include "devices/models/QZVDeviceScanController.h"
#include "devices/models/QZVDeviceTypeCell.h"
#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"

namespace {

constexpr qint64 deviceTypeChooseBackgroundColour = 0xF4F3F3;
constexpr double deviceTypeChooseHeaderHeight = 32;
constexpr double deviceTypeChooseHeaderTextLeft = 16;
constexpr double headerTextBelowCentre = 4;
constexpr double deviceTypeChooseHeaderFontSize = 14;
constexpr qint64 headerTextColour = 0xB2B1B1;
constexpr double deviceTypeChooseFooterHeight = 22;

} // namespace

void QZVDeviceTypeChooseController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(deviceTypeChooseBackgroundColour));
    // Loaded before the table is built, since the data source counts sections from this list.
    m_deviceInfos = QZVBLEDeviceTypeInfo::deviceTypeInfoCollection();
    setTitleText(LocalizedString(QStringLiteral("add_device_activity")));
    tableViewLoad();
    // The header and footer read the table's width, so they must follow tableViewLoad.
    tableHeaderViewLoad();
    tableFooterViewLoad();
}

void QZVDeviceTypeChooseController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    m_tableView->registerCell(QZVDeviceTypeCell::cellIdentifier, [] { return new QZVDeviceTypeCell; });
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
}

void QZVDeviceTypeChooseController::tableHeaderViewLoad()
{
    auto *header = new ui::View(QRectF(0, 0, m_tableView->bounds().width(), deviceTypeChooseHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(deviceTypeChooseHeaderFontSize));
    label->setTextColor(Hex::colorWithHex(headerTextColour));
    label->setText(LocalizedString(QStringLiteral("select_your_device")));
    label->sizeToFit();
    ViewGeometry::setLeft(label, deviceTypeChooseHeaderTextLeft);
    // The title is centred 4 below the header's middle: y = 32 / 2 + 4 = 20.
    ViewGeometry::setYCenter(label, deviceTypeChooseHeaderHeight / 2 + headerTextBelowCentre);
    header->addSubview(label);
    m_tableView->setTableHeaderView(header);
}

void QZVDeviceTypeChooseController::tableFooterViewLoad()
{
    // An empty, transparent 22-high footer leaves space below the last model.
    auto *footer = new ui::View(QRectF(0, 0, m_tableView->bounds().width(), deviceTypeChooseFooterHeight));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
}

std::optional<QZVBLEDeviceTypeInfo> QZVDeviceTypeChooseController::deviceTypeInfoAtIndexPath(
    const ui::IndexPath &indexPath) const
{
    // Returns an empty optional for an out-of-range section; the row is not checked, since each
    // section holds one row.
    if (indexPath.section < 0 || indexPath.section >= m_deviceInfos.size())
        return std::nullopt;
    return m_deviceInfos.at(indexPath.section);
}

qint64 QZVDeviceTypeChooseController::numberOfSectionsInTableView(ui::TableView *)
{
    return m_deviceInfos.size();
}

qint64 QZVDeviceTypeChooseController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return 1;
}

ui::TableViewCell *QZVDeviceTypeChooseController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                const ui::IndexPath &indexPath)
{
    auto *cell =
        static_cast<QZVDeviceTypeCell *>(tableView->dequeueReusableCellWithIdentifier(QZVDeviceTypeCell::cellIdentifier));
    cell->setDeviceTypeInfo(deviceTypeInfoAtIndexPath(indexPath));
    return cell;
}

double QZVDeviceTypeChooseController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVDeviceTypeCell::cellHeight;
}

double QZVDeviceTypeChooseController::tableViewHeightForHeaderInSection(ui::TableView *, qint64 section)
{
    // The first section gets no header, so the list starts directly under the table header; every
    // later section gets the 22-point gap.
    return section == 0 ? 0 : sectionGap;
}

ui::View *QZVDeviceTypeChooseController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section)
{
    // Matches the height above: 0 for section 0, sectionGap otherwise. A new transparent view is
    // made on each call.
    auto *gap = new ui::View(QRectF(0, 0, tableView->bounds().width(), section == 0 ? 0 : sectionGap));
    gap->setBackgroundColor(Qt::transparent);
    return gap;
}

void QZVDeviceTypeChooseController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                     const ui::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::optional<QZVBLEDeviceTypeInfo> model = deviceTypeInfoAtIndexPath(indexPath);
    // A missing model or a missing navigation controller leaves only the deselection.
    if (!model)
        return;
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(new QZVDeviceScanController(*model), true);
}
