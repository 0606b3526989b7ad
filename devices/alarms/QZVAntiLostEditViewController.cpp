/*
 * Shows a grouped table with two fixed rows: an anti-loss switch, and a row that names the chosen
 * alarm sound and opens the sound chooser. The switch value m_bellState is read from user defaults
 * at load, and it is written back only while the device manager reports a connected band. The
 * sound index is read from user defaults each time the screen appears and that row is reloaded, so
 * a choice made in the chooser shows on return.
 */
#include "QZVAntiLostEditViewController.h"

#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Font.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/screens/ScreenRegistry.h"

#include <QColor>

namespace {

constexpr double footerHeight = 20;
constexpr double headerFontSize = 12;
constexpr double headerTextLeft = 11;
constexpr double detailFontSize = 12;
constexpr qint64 switchOnColour = 0xF47427;
constexpr double switchRightInset = 15;
constexpr double hairlineHeight = 1;
const QString cellIdentifier = QStringLiteral("cell");

// Row numbers within the single section; RowCount is the count the table is given.
enum Row : qint64 { SwitchRow = 0, BellRow = 1, RowCount = 2 };

} // namespace

const QString QZVAntiLostEditViewController::bellStateKey = QStringLiteral("bellState");
const QString QZVAntiLostEditViewController::bellIndexKey = QStringLiteral("bellIndex");
const QString QZVAntiLostEditViewController::chooserScreenName = QStringLiteral("bell");

QString QZVAntiLostEditViewController::bellDetailText(qint64 bellIndex)
{
    // Index 0 has its own text; any other index, such as 3, gives the sound label followed by "3".
    if (bellIndex == 0)
        return LocalizedString("edit_head");
    return LocalizedString("BT_anti_lost_bell") + QString::number(bellIndex);
}

void QZVAntiLostEditViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    localDataInitialize();
    setTitleText(LocalizedString("BT_anti_lost"));
    tableViewLoad();
    tableFooterViewLoad();
}

void QZVAntiLostEditViewController::localDataInitialize()
{
    const QVariant stored = UserDefaults::standard().objectForKey(bellStateKey);
    // With no stored value the switch stays off; a stored value that is not an integer reads as
    // off, and any nonzero integer reads as on.
    if (stored.isValid())
        m_bellState = CheckedNumber::toInteger(stored, "bellState").value_or(0) != 0;
}

void QZVAntiLostEditViewController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Grouped);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
}

void QZVAntiLostEditViewController::tableFooterViewLoad()
{
    auto *footer = new ui::View(QRectF(0, 0, m_tableView->bounds().width(), footerHeight));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
}

void QZVAntiLostEditViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The reset comes first, so a missing or unreadable stored index shows the index-0 text
    // instead of the last one read.
    m_bellIndex = 0;
    const QVariant stored = UserDefaults::standard().objectForKey(bellIndexKey);
    if (stored.isValid())
        m_bellIndex = CheckedNumber::toInteger(stored, "bellIndex", 0).value_or(0);
    // viewDidLoad has already built the table, so only the sound row at section 0, row 1 is
    // reloaded to show the current choice.
    m_tableView->reloadRowsAtIndexPaths({ui::IndexPath{0, BellRow}}, ui::TableViewRowAnimation::Fade);
}

qint64 QZVAntiLostEditViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return RowCount;
}

ui::Switch *QZVAntiLostEditViewController::makeSwitch(ui::TableViewCell *cell)
{
    auto *control = new ui::Switch;
    control->setOnTintColor(Hex::colorWithHex(switchOnColour));
    control->setOn(m_bellState);
    control->sizeToFit();
    const double width = ViewGeometry::width(control);
    // This needs the cell's width set beforehand: the switch's right edge sits 15 in from the
    // cell's right edge, and its centre sits at half the row height, 30.
    ViewGeometry::setOrigin(control, QPointF(ViewGeometry::width(cell) - width - switchRightInset, 0));
    ViewGeometry::setYCenter(control, rowHeight / 2);
    // The switch is made and wired once, when its cell is created, and from then on it reflects
    // and changes m_bellState.
    control->addTarget(ui::ValueChanged, [this] { antiLostSwitchChange(); }, this);
    cell->addSubview(control);
    return control;
}

ui::TableViewCell *QZVAntiLostEditViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                const ui::IndexPath &indexPath)
{
    ui::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(cellIdentifier);
    if (!cell) {
        cell = new ui::TableViewCell(ui::TableViewCellStyle::Value1, cellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        // The width is set here, before makeSwitch reads it to place the switch.
        ViewGeometry::setWidth(cell, tableView->bounds().width());
        if (indexPath.row == SwitchRow)
            m_antiLostSwitch = makeSwitch(cell);
        else
            cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
    if (indexPath.row == SwitchRow) {
        cell->textLabel()->setText(LocalizedString("BT_anti_lost"));
    } else {
        cell->textLabel()->setText(LocalizedString("BT_anti_lost_bell"));
        cell->detailTextLabel()->setFont(ui::Font::systemFont(detailFontSize));
        cell->detailTextLabel()->setText(bellDetailText(m_bellIndex));
    }
    // The switch row loses only a separator at its very top and keeps its lower one; the sound row
    // loses every separator.
    removeHairlines(cell, indexPath.row == BellRow);
    return cell;
}

void QZVAntiLostEditViewController::removeHairlines(ui::TableViewCell *cell, bool anywhere)
{
    const QList<ui::View *> children = cell->subviews();
    for (ui::View *child : children) {
        // Any child 1 point high or less, other than the content view, counts as a separator line.
        // With lines at y 0 and y 59, the switch row removes only the first and the sound row
        // removes both.
        if (ViewGeometry::height(child) > hairlineHeight || child == cell->contentView())
            continue;
        if (anywhere || ViewGeometry::top(child) == 0)
            child->removeFromSuperview();
    }
}

double QZVAntiLostEditViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return rowHeight;
}

double QZVAntiLostEditViewController::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return sectionHeaderHeight;
}

ui::View *QZVAntiLostEditViewController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64)
{
    auto *header = new ui::View(QRectF(0, 0, tableView->bounds().width(), sectionHeaderHeight));
    header->setBackgroundColor(Qt::transparent);
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(headerFontSize));
    label->setTextColor(Qt::gray);
    label->setText(LocalizedString("BT_anti_lost_remind"));
    label->sizeToFit();
    // The label is centred vertically in the 30-high header, then moved to 11 from the left.
    label->setCenter(header->bounds().center());
    ViewGeometry::setLeft(label, headerTextLeft);
    header->addSubview(label);
    return header;
}

void QZVAntiLostEditViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *, const ui::IndexPath &indexPath)
{
    // Only the sound row leads anywhere; a tap on the switch row is ignored.
    if (indexPath.row != BellRow)
        return;
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(ScreenRegistry::sharedRegistry()->create(chooserScreenName), true);
}

void QZVAntiLostEditViewController::antiLostSwitchChange()
{
    // Any state other than connected refuses the change.
    const qint64 state = QZVBLEDeviceManager::sharedManager()->deviceManagerState();
    if (state != BLEDeviceManagerStateConnected) {
        // Nothing is stored, so the switch goes back to the setting in force.
        setNoticeText(LocalizedString("disconnect_the_equipment"));
        m_antiLostSwitch->setOn(m_bellState, true);
        return;
    }
    // The value is adopted, announced and saved as 1 or 0 only after the connection check passes,
    // and it is flushed to storage at once.
    m_bellState = m_antiLostSwitch->on();
    setNoticeText(LocalizedString(m_bellState ? "BT_anti_lost_open" : "BT_anti_lost_close"));
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setInteger(m_bellState ? 1 : 0, bellStateKey);
    defaults.synchronize();
}
