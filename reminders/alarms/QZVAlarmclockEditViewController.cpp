/*
 * Edits one stored alarm record. The record is a comma-separated text whose fields are read by
 * position: 0 the alarm index, 1 the time "HH:MM", 2 the on/off state, 3 the smart flag and 4 the
 * repeat state. viewDidLoad splits the record once, and each loader seeds its control from its
 * field. The picker, segment view and switch then keep m_hourIndex, m_minuteIndex,
 * m_selectedRepeatState and m_isSmart current. The custom segment pushes the day chooser, which
 * stores the chosen days by itself. On leaving, popBackEventWillHappen rebuilds the record from
 * these members, stores it when it differs, and hands the stored list to a connected band.
 */
#include "QZVAlarmclockEditViewController.h"

#include "band/alarms/QZVAlarmClockDetail.h"
#include "band/alarms/QZVAlarmClockRecord.h"
#include "platform/Localization.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextFit.h"
#include "reminders/alarms/QZVAlarmBandLink.h"
#include "reminders/alarms/QZVChooseAlarmclockDayViewController.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/views/QZVSegmentView.h"

#include <QDebug>

namespace {

// Section numbers double as indexes into m_cells, headerKeys and cellIdentifiers, so all three
// must keep this order.
enum Section { SmartSection = 0, RepeatSection = 1, TimeSection = 2, SectionCount = 3 };

constexpr qint64 backgroundColour = 0xF4F3F3;
constexpr qint64 headerTextColour = 0xB5B5B5;
constexpr double headerViewHeight = 26;
constexpr double headerFontSize = 14;
constexpr double headerTextLeft = 15;
constexpr double headerTextDown = 2;
constexpr double smartRowHeight = 50;
constexpr double repeatRowHeight = 58;
constexpr double timeRowHeight = ui::PickerView::defaultHeight;
constexpr double sideMargin = 15;
constexpr double segmentTop = 14.5;
constexpr double segmentHeight = 29;
constexpr double segmentFontSize = 12;
constexpr qint64 accentColour = 0xF47427;
constexpr double segmentBorderWidth = 0.5;
constexpr double segmentCornerRadius = 5;
constexpr double switchWidth = 51;
constexpr double switchHeight = 31;
constexpr double smartTextGap = 10;
constexpr double smartTextFontSize = 14;
constexpr double smartTextMinimumFontSize = 11;
constexpr qint64 smartTextColour = 0x535457;
constexpr qint64 hours = 24;
constexpr qint64 minutes = 60;
constexpr double pickerComponentWidth = 80;
constexpr double pickerFontSize = 16;
// The segment at this index is the custom repeat; indexes below it are stored as the repeat state
// exactly as they are.
constexpr quint64 customSegment = 3;
const char *const headerKeys[SectionCount] = {"alarm_brain", "alarm_repeat", "alarm_time"};
const char *const cellIdentifiers[SectionCount] = {"smartCell", "repeatCell", "timeCell"};

// "%ld" with a leading "0" up to 9.
QString twoDigits(qint64 value)
{
    // For example 7 gives "07" and 12 gives "12", so a picked 7:05 is written as "07:05".
    return value <= 9 ? QStringLiteral("0%1").arg(value) : QString::number(value);
}

} // namespace

QZVAlarmclockEditViewController::QZVAlarmclockEditViewController(const QString &alarmclockDetailString)
    : BaseTableViewController(ui::TableViewStyle::Grouped)
    , m_alarmclockDetailString(alarmclockDetailString)
{
}

void QZVAlarmclockEditViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(backgroundColour));
    // This must come before the loaders, which read fields of m_clockDetail by position; a missing
    // field reads as an empty string through value().
    m_clockDetail = m_alarmclockDetailString.split(QLatin1Char(','));
    setTitleText(LocalizedString("alarm_set"));
    // The cells are made first because the picker, segment and switch loaders index m_cells by
    // section.
    loadTableView();
    loadPickerView();
    loadSegmentControl();
    loadSwitch();
}

void QZVAlarmclockEditViewController::loadTableView()
{
    tableView()->setBackgroundColor(Hex::colorWithHex(backgroundColour));
    tableView()->setSectionHeaderHeight(sectionHeaderHeight);
    // One cell is made per section, appended in section order, so that m_cells[section] holds that
    // section's cell.
    for (int section = 0; section < SectionCount; ++section)
        m_cells << makeCell(QString::fromLatin1(cellIdentifiers[section]));
}

ui::TableViewCell *QZVAlarmclockEditViewController::makeCell(const QString &identifier)
{
    auto *cell = new ui::TableViewCell(ui::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::white);
    // Owned by the table from the start; shown when the table lays out its rows.
    cell->setHidden(true);
    tableView()->addSubview(cell);
    return cell;
}

void QZVAlarmclockEditViewController::loadPickerView()
{
    const QString time = m_clockDetail.value(1);
    // The hour is the text before the first ':' and the minute the text after the last one, each
    // clamped to the picker's rows. "07:30" gives 7 and 30, "25:75" gives 23 and 59, and an empty
    // or non-numeric part gives 0.
    m_hourIndex = qBound<qint64>(0, time.section(QLatin1Char(':'), 0, 0).toLongLong(), hours - 1);
    m_minuteIndex = qBound<qint64>(0, time.section(QLatin1Char(':'), -1).toLongLong(), minutes - 1);
    ui::TableViewCell *cell = m_cells[TimeSection];
    const double width = view()->bounds().width();
    // The picker is as tall as the time row, so it fills its cell.
    m_smartClockPickerView = new ui::PickerView(QRectF(0, 0, width, timeRowHeight));
    m_smartClockPickerView->setAutoresizingMask(ui::FlexibleWidth);
    m_smartClockPickerView->setDataSource(this);
    m_smartClockPickerView->setDelegate(this);
    // Rows must be loaded before selectRow can pick the stored hour (component 0) and minute
    // (component 1).
    m_smartClockPickerView->reloadAllComponents();
    m_smartClockPickerView->selectRow(m_hourIndex, 0, false);
    m_smartClockPickerView->selectRow(m_minuteIndex, 1, false);
    cell->contentView()->addSubview(m_smartClockPickerView);
}

void QZVAlarmclockEditViewController::loadSegmentControl()
{
    // The stored repeat state is clamped to the four segments: a value above 3 opens on the custom
    // segment and a negative one on the first.
    m_selectedRepeatState = qBound<qint64>(0, m_clockDetail.value(4).toLongLong(), qint64(customSegment));
    m_cellContentView = m_cells[RepeatSection]->contentView();
    const QStringList titles{LocalizedString("alarm_once"), LocalizedString("alarm_everyday"),
                             LocalizedString("alarm_workdays"), LocalizedString("alarm_customs")};
    // The view is inset by sideMargin on both sides. In the 58-high repeat row, a top of 14.5
    // centres the 29-high segment view, since (58 - 29) / 2 = 14.5.
    m_segmentView = new QZVSegmentView(
        QRectF(sideMargin, segmentTop, view()->bounds().width() - 2 * sideMargin, segmentHeight), Qt::transparent,
        titles, ui::Font::systemFont(segmentFontSize), Hex::colorWithHex(accentColour), Qt::white,
        Hex::colorWithHex(accentColour), segmentBorderWidth, segmentCornerRadius, true);
    m_segmentView->setDelegate(this);
    m_segmentView->setSelectedSegmentIndex(quint64(m_selectedRepeatState));
    m_cellContentView->addSubview(m_segmentView);
}

void QZVAlarmclockEditViewController::loadSwitch()
{
    // Any non-zero number in field 3 means smart; an empty or non-numeric field reads as 0, so the
    // switch starts off.
    m_isSmart = m_clockDetail.value(3).toLongLong() != 0;
    ui::View *content = m_cells[SmartSection]->contentView();
    const double width = view()->bounds().width();
    // The section header names the switch; the words beside it say what it does.
    m_smartClockSwitch = new ui::Switch(
        QRectF(width - sideMargin - switchWidth, (smartRowHeight - switchHeight) / 2, switchWidth, switchHeight));
    m_smartClockLabel = new ui::Label;
    m_smartClockLabel->setTextColor(Hex::colorWithHex(smartTextColour));
    // The text runs from the left margin to 10 points short of the switch. On a 375-wide view the
    // switch sits at x 309 (375 - 15 - 51) and y 9.5 ((50 - 31) / 2), leaving a 284-wide box, and
    // fitText may shrink the font down to 11 to fit it.
    const QRectF textBox(sideMargin, 0, m_smartClockSwitch->frame().left() - smartTextGap - sideMargin, smartRowHeight);
    ui::TextFit::fitText(*m_smartClockLabel, LocalizedString("alarm_smart_detail"),
                         ui::Font::systemFont(smartTextFontSize), textBox, smartTextMinimumFontSize, 2);
    content->addSubview(m_smartClockLabel);
    // This keeps the switch at the right edge when the view width changes.
    m_smartClockSwitch->setAutoresizingMask(ui::FlexibleLeftMargin);
    m_smartClockSwitch->setOnTintColor(Hex::colorWithHex(accentColour));
    m_smartClockSwitch->setOn(m_isSmart);
    m_smartClockSwitch->addTarget(ui::ValueChanged, [this] { isSmartSwitch(); }, this);
    content->addSubview(m_smartClockSwitch);
}

void QZVAlarmclockEditViewController::isSmartSwitch()
{
    // This is the only place m_isSmart follows the switch; popBackEventWillHappen reads the
    // member, not the switch.
    m_isSmart = m_smartClockSwitch->on();
}

void QZVAlarmclockEditViewController::changeSegmentedView(quint64 index)
{
    // Segments below custom are stored directly and open nothing.
    if (index < customSegment) {
        m_selectedRepeatState = qint64(index);
        return;
    }
    // Indexes past the custom segment are ignored and leave the repeat state as it was.
    if (index > customSegment)
        return;
    qDebug("clockSegmentControlClick");
    // The custom state is set before the chooser opens, so leaving the editor later saves the
    // alarm as custom whatever happened on the chooser.
    m_selectedRepeatState = QZVAlarmRepeatCustom;
    if (ui::NavigationController *navigation = navigationController())
        navigation->pushViewController(new QZVChooseAlarmclockDayViewController(m_alarmclockDetailString), true);
}

void QZVAlarmclockEditViewController::segmentedViewValueChanged(QZVSegmentView *, quint64 index)
{
    changeSegmentedView(index);
}

void QZVAlarmclockEditViewController::segmentedViewSelectedCurrentSegment(QZVSegmentView *, quint64 index)
{
    // Tapping the segment that is already selected also comes through here, so a second tap on
    // custom opens the day chooser again.
    changeSegmentedView(index);
}

QStringList QZVAlarmclockEditViewController::selectedDayFlags() const
{
    switch (m_selectedRepeatState) {
    case QZVAlarmRepeatOnce:
        // The flags are worked out from the picked time at the moment of leaving, so they follow
        // the picker, not the stored record.
        return QZVAlarmClockDetail::onceAlarmDayFlags(twoDigits(m_hourIndex) + QLatin1Char(':') + twoDigits(m_minuteIndex));
    case QZVAlarmRepeatEveryday:
        return QStringList(7, QStringLiteral("1"));
    case QZVAlarmRepeatWorkdays:
        // Monday to Friday are on, in the Monday-first order that the day chooser also uses.
        return QStringList{"1", "1", "1", "1", "1", "0", "0"};
    default:
        // As the day chooser left them in the stored list.
        return QZVAlarmClockDetail::recordAtIndex(QZVAlarmClockDetail::storedAlarmClockDetail(),
                                                  m_clockDetail.value(0).toInt())
            .alarmDays;
    }
}

void QZVAlarmclockEditViewController::popBackEventWillHappen()
{
    QZVAlarmClockRecord record;
    // The index and the on/off state come unchanged from the opened record; this screen edits only
    // the time, the smart flag, the repeat and the days.
    record.alarmIndex = m_clockDetail.value(0);
    record.alarmTime = twoDigits(m_hourIndex) + QLatin1Char(':') + twoDigits(m_minuteIndex);
    record.alarmState = m_clockDetail.value(2);
    record.alarmSmart = m_isSmart ? QStringLiteral("1") : QStringLiteral("0");
    record.alarmRepeatState = QString::number(m_selectedRepeatState);
    record.alarmDays = selectedDayFlags();
    // The same index selects the stored record for the comparison and the alarm that the band is
    // sent.
    const int index = record.alarmIndex.toInt();
    const QString storedNow =
        QZVAlarmClockDetail::recordAtIndex(QZVAlarmClockDetail::storedAlarmClockDetail(), index).recordString();
    // The day chooser may have stored another record of this alarm meanwhile: unchanged
    // means equal to both the opened and the stored record.
    const QString edited = record.recordString();
    if (edited != m_alarmclockDetailString || edited != storedNow) {
        // A smart alarm saved too close to its time is stored as non-smart, with a notice. At
        // 08:00, a smart alarm for 08:20 loses its smart flag, while one for 08:40 keeps it.
        if (record.alarmSmart == QStringLiteral("1") && QZVAlarmClockDetail::isInsideSmartAlarmWindow(record.alarmTime)) {
            record.alarmSmart = QStringLiteral("0");
            setNoticeText(LocalizedString("alarm_smartClcok_close"));
        }
        // The list that storeRecord returns is what the band is sent, together with this alarm's
        // index.
        const QVariantList stored = QZVAlarmClockDetail::storeRecord(record);
        // When no band is connected, the record stays stored and only a notice is shown.
        if (QZVAlarmBandLink::isDeviceConnected())
            QZVAlarmBandLink::sendAlarm(stored, index);
        else
            setNoticeText(LocalizedString("device_connect_break"));
    }
    // The base pop runs in every case, including when nothing changed and nothing was stored or
    // sent.
    BaseTableViewController::popBackEventWillHappen();
}

qint64 QZVAlarmclockEditViewController::numberOfSectionsInTableView(ui::TableView *)
{
    return SectionCount;
}

qint64 QZVAlarmclockEditViewController::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return 1;
}

ui::TableViewCell *QZVAlarmclockEditViewController::tableViewCellForRowAtIndexPath(ui::TableView *tableView,
                                                                                  const ui::IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    // A static table: each section's cell, also when the table had put it aside.
    return m_cells[qBound(qint64(0), indexPath.section, qint64(SectionCount - 1))];
}

double QZVAlarmclockEditViewController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &indexPath)
{
    switch (indexPath.section) {
    case SmartSection:
        return smartRowHeight;
    case RepeatSection:
        return repeatRowHeight;
    default:
        // The time row, and any section past it, uses the picker's default height.
        return timeRowHeight;
    }
}

double QZVAlarmclockEditViewController::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return sectionHeaderHeight;
}

ui::View *QZVAlarmclockEditViewController::tableViewViewForHeaderInSection(ui::TableView *tableView, qint64 section)
{
    auto *header = new ui::View(QRectF(0, 0, tableView->bounds().width(), headerViewHeight));
    header->setBackgroundColor(Qt::transparent);
    auto *label = new ui::Label;
    label->setFont(ShellFonts::textFont(headerFontSize));
    label->setTextColor(Hex::colorWithHex(headerTextColour));
    // The section is clamped, so an out-of-range section still gets one of the three header texts.
    label->setText(LocalizedString(headerKeys[qBound(qint64(0), section, qint64(SectionCount - 1))]));
    label->sizeToFit();
    // The label is centred vertically in the 26-high header, then moved 2 points lower: a 17-high
    // label gets y = (26 - 17) / 2 + 2 = 6.5.
    label->setFrame(QRectF(QPointF(headerTextLeft, (headerViewHeight - label->bounds().height()) / 2 + headerTextDown),
                           label->bounds().size()));
    header->addSubview(label);
    return header;
}

void QZVAlarmclockEditViewController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                       const ui::IndexPath &indexPath)
{
    // Rows have no tap action; deselecting clears any highlight at once.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

qint64 QZVAlarmclockEditViewController::numberOfComponentsInPickerView(ui::PickerView *)
{
    return 2;
}

qint64 QZVAlarmclockEditViewController::pickerViewNumberOfRowsInComponent(ui::PickerView *, qint64 component)
{
    // The hour column has 24 rows and the minute column 60, so each row number equals the value it
    // stands for.
    return component == 0 ? hours : minutes;
}

double QZVAlarmclockEditViewController::pickerViewWidthForComponent(ui::PickerView *, qint64)
{
    return pickerComponentWidth;
}

ui::AttributedString QZVAlarmclockEditViewController::pickerViewAttributedTitleForRow(ui::PickerView *, qint64 row,
                                                                                      qint64)
{
    // The title is the bare row number, without the leading zero that twoDigits adds when the time
    // is stored.
    return ui::AttributedString(QString::number(row), ui::Font::systemFont(pickerFontSize), Qt::black);
}

void QZVAlarmclockEditViewController::pickerViewDidSelectRow(ui::PickerView *, qint64 row, qint64 component)
{
    // Component 0 is the hour and any other is the minute; these members hold the picked time
    // until the screen is left.
    if (component == 0)
        m_hourIndex = row;
    else
        m_minuteIndex = row;
}
