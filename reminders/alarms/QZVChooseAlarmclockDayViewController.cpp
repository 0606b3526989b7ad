/*
 * Lets the user mark the custom days of one alarm and stores them on leaving. localDataInitialize
 * reads the marks from the stored list into m_selectedDays, and the table shows one row per day
 * from those marks. Taps toggle the marks in place. popBackEventWillHappen turns the marks into
 * seven positional flags and stores a custom record built on the first four fields of the opened
 * record.
 */
#include "QZVChooseAlarmclockDayViewController.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "platform/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "reminders/alarms/QZVChooseDayCell.h"
#include "shell/categories/Hex.h"

namespace {

constexpr qint64 separatorColour = 0xE5E5E5;
constexpr int dayCount = 7;

} // namespace

QZVChooseAlarmclockDayViewController::QZVChooseAlarmclockDayViewController(const QString &alarmclockDetailString)
    : m_alarmclockDetailString(alarmclockDetailString)
{
}

void QZVChooseAlarmclockDayViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    localDataInitialize();
    setTitleText(LocalizedString(QStringLiteral("alarm_customSet")));
    tableViewLoad();
}

void QZVChooseAlarmclockDayViewController::localDataInitialize()
{
    // The day names come from one localized text separated by '|', one per row; a missing name
    // shows as an empty row title.
    m_daysArray = LocalizedString(QStringLiteral("alarm_customDay")).split(QLatin1Char('|'));
    m_selectedDays.clear();
    // Only days stored for a custom alarm open marked.
    const int index = m_alarmclockDetailString.section(QLatin1Char(','), 0, 0).toInt();
    // The stored record is read rather than the opened text, so days stored on an earlier visit
    // show as marked again.
    const QZVAlarmClockRecord stored =
        QZVAlarmClockDetail::recordAtIndex(QZVAlarmClockDetail::storedAlarmClockDetail(), index);
    if (stored.alarmRepeatState.toLongLong() != QZVAlarmRepeatCustom)
        return;
    // Only a flag of exactly "1" marks a day; a flag missing from the stored record reads as
    // empty, so that day stays unmarked.
    for (int day = 0; day < dayCount; ++day)
        if (stored.alarmDays.value(day) == QStringLiteral("1"))
            m_selectedDays << day;
}

void QZVChooseAlarmclockDayViewController::tableViewLoad()
{
    m_tableView = new ui::TableView(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    m_tableView->setSeparatorColor(Hex::colorWithHex(separatorColour));
    m_tableView->setShowsVerticalScrollIndicator(true);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    m_tableView->setTableFooterView(new ui::View);
    // Cells come only from this factory, which is why tableViewCellForRowAtIndexPath casts
    // dequeued cells to QZVChooseDayCell.
    m_tableView->registerCell(QZVChooseDayCell::reuseIdentifier, [] { return new QZVChooseDayCell; });
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    view()->addSubview(m_tableView);
    m_tableView->reloadData();
}

qint64 QZVChooseAlarmclockDayViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return dayCount;
}

ui::TableViewCell *QZVChooseAlarmclockDayViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                       const ui::IndexPath &indexPath)
{
    auto *cell = static_cast<QZVChooseDayCell *>(tableView->dequeueReusableCellWithIdentifier(QZVChooseDayCell::reuseIdentifier));
    const int day = int(indexPath.row);
    cell->textLabel()->setText(m_daysArray.value(day));
    // The mark is set both ways because a reused cell may still carry the tick of another row.
    cell->setIsDaySelectd(m_selectedDays.contains(day));
    return cell;
}

double QZVChooseAlarmclockDayViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return QZVChooseDayCell::cellHeight;
}

double QZVChooseAlarmclockDayViewController::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return headerHeight;
}

ui::View *QZVChooseAlarmclockDayViewController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64)
{
    auto *header = new ui::View(QRectF(0, 0, tableView->bounds().width(), headerHeight));
    header->setBackgroundColor(Qt::transparent);
    return header;
}

void QZVChooseAlarmclockDayViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                            const ui::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const int day = int(indexPath.row);
    // A tap toggles the day: a marked day is removed and an unmarked one appended, so the list is
    // unordered but holds each day at most once.
    if (m_selectedDays.contains(day))
        m_selectedDays.removeAll(day);
    else
        m_selectedDays << day;
    // The cell is updated in place without a reload; when no cell comes back, the row gets its
    // mark from tableViewCellForRowAtIndexPath when it is next built.
    if (auto *cell = static_cast<QZVChooseDayCell *>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setIsDaySelectd(m_selectedDays.contains(day));
}

void QZVChooseAlarmclockDayViewController::popBackEventWillHappen()
{
    // Unordered marks become positional flags: marks {2, 0} give "1","0","1","0","0","0","0".
    QStringList flags(dayCount, QStringLiteral("0"));
    for (int day : std::as_const(m_selectedDays))
        flags[day] = QStringLiteral("1");
    const QStringList opened = m_alarmclockDetailString.split(QLatin1Char(','));
    // The new record is the opened index, time, state and smart flag, then repeat state 3, then
    // the flags. "1,07:30,1,0,0,1,1,1,1,1,1,1" with Monday and Wednesday marked becomes
    // "1,07:30,1,0,3,1,0,1,0,0,0,0". With no day marked, all seven flags are "0".
    const QString chosen = QStringList(opened.mid(0, 4)).join(QLatin1Char(',')) + QStringLiteral(",3,")
                           + flags.join(QLatin1Char(','));
    const int index = opened.value(0).toInt();
    const QString storedNow =
        QZVAlarmClockDetail::recordAtIndex(QZVAlarmClockDetail::storedAlarmClockDetail(), index).recordString();
    // Compared with the stored record too: an earlier visit may have stored other days.
    if (chosen != m_alarmclockDetailString || chosen != storedNow) {
        // When the text does not parse into a record, nothing is stored, and the screen still pops
        // below.
        if (const std::optional<QZVAlarmClockRecord> record = QZVAlarmClockRecord::recordWithString(chosen))
            QZVAlarmClockDetail::storeRecord(*record);
    }
    BaseViewController::popBackEventWillHappen();
}
