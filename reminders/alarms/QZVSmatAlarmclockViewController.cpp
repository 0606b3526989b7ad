/*
 * Runs the alarm list screen: viewDidLoad builds the table once. Each viewWillAppear adds the
 * notice bar when no band is connected, runs the once-alarm check, reads the stored list into
 * m_smartAlarmClockDetail and reloads the rows. A row gets its repeat text from fixDayString by
 * way of showRecord. A flipped switch reaches changeAlarmclockState through the cell's action,
 * which re-reads the stored record, stores the new state and sends the stored list to a band with
 * the smart alarm mode. Selecting a row while a band is connected pushes the editor with that
 * row's stored record.
 */
#include "QZVSmatAlarmclockViewController.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "reminders/alarms/QZVAlarmBandLink.h"
#include "reminders/alarms/QZVAlarmclockEditViewController.h"
#include "reminders/alarms/QZVSmartAlarmclockCell.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"

namespace {

constexpr qint64 smatAlarmclockBackgroundColour = 0xF4F3F3;
constexpr double noticeBarHeight = 40;
constexpr double noticeLabelTop = 10;
constexpr double noticeLabelHeight = 30;
constexpr double noticeFontSize = 12;
constexpr qint64 noticeBarColour = 0xFEFEFE;
// The table has this many rows whatever the stored list holds; each row asks recordAtIndex for its
// own record.
constexpr int alarmCount = 3;
constexpr int smatAlarmclockDayCount = 7;

} // namespace

// Fixed repeat states return their text at once; any other state is read from the record's day
// flags, where the flag at position i picks entry i of the '|'-separated alarm_MontoSun names.
// Flags 0111000 give first 1, last 3 and an unbroken run, so the text is week + name 1 + alarm_to
// + week + name 3. Flags 1010000 break the run and give week + name 0 + space + name 2 + space,
// trailing space included.
QString QZVSmatAlarmclockViewController::fixDayString(const QString &record, qint64 repeatState)
{
    switch (repeatState) {
    case QZVAlarmRepeatOnce:
        return LocalizedString("alarm_once");
    case QZVAlarmRepeatEveryday:
        return LocalizedString("alarm_everyday");
    case QZVAlarmRepeatWorkdays:
        return LocalizedString("alarm_workdays");
    default:
        break;
    }
    // The copy is needed because remove changes its string in place; a record with fewer than
    // seven flags once the commas are gone is used whole.
    const QString flags = QString(record).remove(QLatin1Char(',')).right(smatAlarmclockDayCount);
    if (!flags.contains(QLatin1Char('0')))
        return LocalizedString("alarm_everyday");
    if (!flags.contains(QLatin1Char('1')))
        return LocalizedString("alarm_unSelected");
    const QStringList names = LocalizedString("alarm_MontoSun").split(QLatin1Char('|'));
    const QString week = LocalizedString("alarm_week");
    const int first = int(flags.indexOf(QLatin1Char('1')));
    const int last = int(flags.lastIndexOf(QLatin1Char('1')));
    // True when no 0 lies between the first and last 1, so the chosen days form one run.
    const bool oneRun = !flags.mid(first, last - first + 1).contains(QLatin1Char('0'));
    if (oneRun && first == last)
        return week + names.value(first);
    if (oneRun)
        return week + names.value(first) + LocalizedString("alarm_to") + week + names.value(last);
    QString days = week;
    for (int day = 0; day < flags.size(); ++day)
        if (flags.at(day) == QLatin1Char('1'))
            days += names.value(day) + QLatin1Char(' ');
    return days;
}

void QZVSmatAlarmclockViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(smatAlarmclockBackgroundColour));
    setTitleText(LocalizedString("brain_alarm"));
    tableViewLoad();
}

void QZVSmatAlarmclockViewController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
}

void QZVSmatAlarmclockViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Checked at every appearance, but noticeBarLoad adds the bar at most once.
    if (!QZVAlarmBandLink::isDeviceConnected())
        noticeBarLoad();
    // The check runs before the list is read, so the rows show the list after any change it makes.
    QZVAlarmClockDetail::checkLocalOnceTimeAlarmClockState();
    m_smartAlarmClockDetail = QZVAlarmClockDetail::storedAlarmClockDetailCreatingDefault();
    m_tableView->reloadData();
}

void QZVSmatAlarmclockViewController::noticeBarLoad()
{
    // The bar stays for the life of the screen, also once a band links.
    if (m_noticeBarView)
        return;
    const QRectF bounds = view()->bounds();
    // The bar's top is 40 above the view's bottom, e.g. 600 in a 640-high view; the flexible top
    // margin keeps it on the bottom edge as the view resizes.
    m_noticeBarView = new ui::View(QRectF(0, bounds.height() - noticeBarHeight, bounds.width(), noticeBarHeight));
    m_noticeBarView->setBackgroundColor(Hex::colorWithHex(noticeBarColour));
    m_noticeBarView->setAutoresizingMask(ui::FlexibleTopMargin | ui::FlexibleWidth);
    auto *label = new ui::Label(QRectF(0, noticeLabelTop, bounds.width(), noticeLabelHeight));
    label->setText(LocalizedString("connect_device_then_set_the_clock"));
    label->setFont(ShellFonts::textFont(noticeFontSize));
    label->setTextColor(Qt::lightGray);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setAutoresizingMask(ui::FlexibleWidth);
    m_noticeBarView->addSubview(label);
    view()->addSubview(m_noticeBarView);
}

qint64 QZVSmatAlarmclockViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return alarmCount;
}

ui::TableViewCell *QZVSmatAlarmclockViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                  const ui::IndexPath &indexPath)
{
    auto *cell = static_cast<QZVSmartAlarmclockCell *>(
        tableView->dequeueReusableCellWithIdentifier(QZVSmartAlarmclockCell::reuseIdentifier));
    if (!cell) {
        cell = new QZVSmartAlarmclockCell;
        cell->setSwitchAction([this](QZVSmartAlarmclockCell *flipped) { changeAlarmclockState(flipped); });
        // The gray selection style is set only for cells made while a band is connected; a cell
        // made without one keeps its style through every reuse.
        if (QZVAlarmBandLink::isDeviceConnected())
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    }
    const int index = int(indexPath.row);
    // Set on every fill, so the switch of a reused cell reports the row it shows now.
    cell->setAlarmIndex(index);
    const QZVAlarmClockRecord record = QZVAlarmClockDetail::recordAtIndex(m_smartAlarmClockDetail, index);
    // Only the text 1 counts as on; any other state shows the switch off.
    const bool on = record.alarmState == QStringLiteral("1");
    cell->timeLabel()->setText(record.alarmTime);
    cell->clockSwitch()->setOn(on);
    showRecord(cell, record.recordString(), on);
    return cell;
}

void QZVSmatAlarmclockViewController::showRecord(QZVSmartAlarmclockCell *cell, const QString &record, bool on)
{
    if (!on) {
        cell->setStateText(LocalizedString("alarm_unopen"), false);
        return;
    }
    const std::optional<QZVAlarmClockRecord> parsed = QZVAlarmClockRecord::recordWithString(record);
    // A record that does not parse leaves the repeat text and mark as the cell already had them.
    if (!parsed)
        return;
    cell->setStateText(fixDayString(record, parsed->alarmRepeatState.toLongLong()),
                       parsed->alarmSmart == QStringLiteral("1"));
}

double QZVSmatAlarmclockViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVSmartAlarmclockCell::cellHeight;
}

double QZVSmatAlarmclockViewController::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return headerHeight;
}

ui::View *QZVSmatAlarmclockViewController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64)
{
    auto *header = new ui::View(QRectF(0, 0, tableView->bounds().width(), headerHeight));
    header->setBackgroundColor(Qt::transparent);
    return header;
}

void QZVSmatAlarmclockViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                       const ui::IndexPath &indexPath)
{
    // Without a band the row is not deselected and the notice text is set instead of opening the
    // editor.
    if (!QZVAlarmBandLink::isDeviceConnected()) {
        setNoticeText(LocalizedString("device_connect_break"));
        return;
    }
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The record is taken afresh from the stored list.
    const QString record = QZVAlarmClockDetail::recordAtIndex(QZVAlarmClockDetail::storedAlarmClockDetail(),
                                                              int(indexPath.row))
                               .recordString();
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(new QZVAlarmclockEditViewController(record), true);
}

void QZVSmatAlarmclockViewController::changeAlarmclockState(QZVSmartAlarmclockCell *cell)
{
    if (!QZVAlarmBandLink::isDeviceConnected()) {
        // Nothing stored; the switch shows the stored state again at the next appearance.
        setNoticeText(LocalizedString("connect_device_then_set_the_clock"));
        return;
    }
    const int index = cell->alarmIndex();
    const bool on = cell->clockSwitch()->on();
    // Read from the stored list rather than m_smartAlarmClockDetail, so a store made since the
    // last appearance is seen.
    QZVAlarmClockRecord record =
        QZVAlarmClockDetail::recordAtIndex(QZVAlarmClockDetail::storedAlarmClockDetail(), index);
    // The row's text changes before the store, using the switch's new state with the stored
    // record's days and smart flag.
    showRecord(cell, record.recordString(), on);

    record.alarmState = on ? QStringLiteral("1") : QStringLiteral("0");
    // A once alarm switched on gets day flags worked out from its time; switching it off leaves
    // its days as stored.
    if (on && record.isOnce())
        record.alarmDays = QZVAlarmClockDetail::onceAlarmDayFlags(record.alarmTime);
    // The store's result is the list sent to the band; without the smart alarm mode the change
    // stays in the store only.
    const QVariantList stored = QZVAlarmClockDetail::storeRecord(record);
    if (QZVAlarmBandLink::isActiveDeviceSupportSmartAlarmclockMode())
        QZVAlarmBandLink::sendAlarm(stored, index);
}
