/*
 * Builds the edit screen for the current band's sedentary reminder: a grouped table of a switch
 * row and three value rows, and a hidden panel of three pickers that slides up over the table.
 * viewDidLoad loads the stored record into the m_current values through the setters, which keep
 * the value labels in step, and then builds the switch, footer and panel. Selecting a row records
 * its index path and shows one picker; OK writes the picked value back and keeps the end no
 * earlier than start plus interval. Saving compares the edits with the stored record, stores them
 * and passes the band info to the data center; leaving with changes asks to save first.
 */
#include "QZVRemindTimeEditController.h"

#include "band/QZVBLEDeviceInfo.h"
#include "band/QZVBLEDeviceInfoAssistor.h"
#include "band/device/BLEDeviceManagerState.h"
#include "band/device/QZVBLEDeviceManager.h"
#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TouchBlock.h"
#include "shell/ShellFonts.h"
#include "shell/categories/Hex.h"
#include "shell/categories/ViewGeometry.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/LocalCalendar.h"

#include <QDebug>

namespace {

// Rows index m_cells; the table shows TitleRow alone in section 0 and the other three as rows 0 to
// 2 of section 1.
enum Row { TitleRow = 0, IntervalRow = 1, StartRow = 2, EndRow = 3, RowCount = 4 };
enum EditSection { EditTitleSection = 0, EditTimeSection = 1 };

constexpr qint64 remindTimeEditBackgroundColour = 0xEFEEF0;
constexpr qint64 remindTimeEditSeparatorColour = 0xE1E1E1;
constexpr qint64 remindTimeEditAccentColour = 0xF47427;
constexpr qint64 nameColourOn = 0x323232;
constexpr qint64 valueColourOn = 0x1D0101;
constexpr qint64 labelColourOff = 0xADACAC;
constexpr qint64 panelLineColour = 0xE5E5E7;
constexpr double promptDimAlpha = 0.3;
constexpr double remindTimeEditRowHeight = 50;
constexpr double labelFontSize = 16;
constexpr double footerHeight = 20;
constexpr double switchRightMargin = 18;
constexpr double panelBarHeight = 44;
constexpr double panelLineTop = 43.5;
constexpr double panelLineHeight = 0.5;
constexpr double okButtonPadding = 16;
constexpr double okButtonRightMargin = 4;
constexpr qint64 pickerMinuteStep = 10;
// The panel lives in the table: it stays above the table's section headers and footers.
constexpr int promptStackingLevel = 2;

// Seconds; the interval picker offers 1 to 4 of these.
constexpr quint64 halfHour = 1800;
constexpr quint64 secondsPerDay = 86400;
constexpr quint64 defaultStart = 32400;     // 09:00
constexpr quint64 defaultEnd = 72000;       // 20:00
constexpr quint64 lastEndOfDay = 85800;     // 23:50
constexpr quint64 earliestStart = 21600;    // 06:00
constexpr quint64 latestStart = 75600;      // 21:00
constexpr quint64 latestEnd = 86399;        // 23:59:59

// Localisation keys of the row names, in Row order.
const char *const nameKeys[RowCount] = {"Sedentary reminder", "Sedentary reminder time", "Start reminder time",
                                        "End reminder time"};
// The table hands a cell without identifier to deletion when it reloads; these rows are
// kept for the screen's lifetime, so each carries one.
const char *const remindTimeEditCellIdentifiers[RowCount] = {"titleCell", "timeIntervalCell", "timeStartCell",
                                                             "timeEndCell"};

} // namespace

QZVRemindTimeEditController::QZVRemindTimeEditController()
    : BaseTableViewController(ui::TableViewStyle::Grouped)
{
}

// Wraps at a day first: 90000 gives 90000 % 86400 = 3600, shown as 01:00; seconds are dropped, so
// 86399 shows 23:59.
QString QZVRemindTimeEditController::clockText(quint64 seconds)
{
    const quint64 ofDay = seconds % secondsPerDay;
    return QString::asprintf("%02llu:%02llu", ofDay / 3600, ofDay % 3600 / 60);
}

// Null when the row is out of range, since cellAt then returns null.
ui::Label *QZVRemindTimeEditController::nameLabel(int row) const
{
    ui::TableViewCell *cell = cellAt(row);
    return cell ? cell->textLabel() : nullptr;
}

// The title row is built in the Default style, which has no detail label, so it gives null here.
ui::Label *QZVRemindTimeEditController::valueLabel(int row) const
{
    ui::TableViewCell *cell = row == TitleRow ? nullptr : cellAt(row);
    return cell ? cell->detailTextLabel() : nullptr;
}

// Restyles the rows and moves the switch, so it needs the cells and switch built by viewDidLoad.
void QZVRemindTimeEditController::setCurrentIsOn(bool isOn)
{
    if (isOn == m_currentIsOn)
        return;
    m_currentIsOn = isOn;
    remindAlertInfoCheck();
}

// The label shows whole minutes: 5400 gives 90 followed by the localised minute unit.
void QZVRemindTimeEditController::setCurrentInterval(quint64 interval)
{
    if (interval == m_currentInterval)
        return;
    m_currentInterval = interval;
    valueLabel(IntervalRow)->setText(QString::number(interval / 60) + LocalizedString("minute"));
}

void QZVRemindTimeEditController::setCurrentStartTime(quint64 startTime)
{
    if (startTime == m_currentStartTime)
        return;
    m_currentStartTime = startTime;
    valueLabel(StartRow)->setText(clockText(startTime));
}

void QZVRemindTimeEditController::setCurrentEndTime(quint64 endTime)
{
    if (endTime == m_currentEndTime)
        return;
    m_currentEndTime = endTime;
    valueLabel(EndRow)->setText(clockText(endTime));
}

// The order matters: localDataInitialize makes the cells and the day start that subviewsLoad needs
// for the switch's row and the pickers' limits.
void QZVRemindTimeEditController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    view()->setBackgroundColor(Hex::colorWithHex(remindTimeEditBackgroundColour));
    tableView()->setBackgroundColor(Hex::colorWithHex(remindTimeEditBackgroundColour));
    tableView()->setSeparatorColor(Hex::colorWithHex(remindTimeEditSeparatorColour));
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
    // The rows are built above: the table may have asked for them before.
    tableView()->reloadData();
}

// Value1 gives the interval, start and end rows a detail label on the right for their value.
ui::TableViewCell *QZVRemindTimeEditController::makeCell(int row)
{
    const bool hasValue = row != TitleRow;
    auto *cell = new ui::TableViewCell(hasValue ? ui::TableViewCellStyle::Value1 : ui::TableViewCellStyle::Default,
                                       QString::fromLatin1(remindTimeEditCellIdentifiers[row]));
    cell->setBackgroundColor(Qt::white);
    cell->textLabel()->setFont(ShellFonts::textFont(labelFontSize));
    cell->textLabel()->setText(LocalizedString(nameKeys[row]));
    if (hasValue)
        cell->detailTextLabel()->setFont(ShellFonts::textFont(labelFontSize));
    // Owned by the table from the start; shown when the table lays out its rows.
    cell->setHidden(true);
    tableView()->addSubview(cell);
    return cell;
}

// The cells come first, since the setters below write into their value labels.
void QZVRemindTimeEditController::localDataInitialize()
{
    for (int row = 0; row < RowCount; ++row)
        m_cells << makeCell(row);
    m_minuteIntervals = {30, 60, 90, 120};
    m_selectedIndexPath.reset();
    // Midnight of today at load; every picker date is built on this day.
    m_todayBeginningTimeStamp = LocalCalendar::dayStartAddingDays(qint64(BOTimeStampAssistor::getCurrentTime()), 0);
    m_currentDeviceInfo = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();

    // No stored record reads as all zeros, which the steps below turn into the defaults.
    const QZVRemindAlertRecord record = storedRecord().value_or(QZVRemindAlertRecord());
    m_currentIsOn = record.isOn;
    // Through the setters so the labels show them; a value equal to the initial 0 shows
    // nothing yet, the normalisations below then fill it in.
    setCurrentInterval(record.interval);
    setCurrentStartTime(record.startTime);
    setCurrentEndTime(record.endTime);
    // Example: stored start 118800 becomes 32400; interval 2700 becomes 2700 / 1800 * 1800 = 1800;
    // end 0 becomes 72000; an end before the start is raised to it.
    setCurrentStartTime(m_currentStartTime % secondsPerDay);
    setCurrentEndTime(m_currentEndTime % secondsPerDay);
    setCurrentInterval(m_currentInterval / halfHour * halfHour);
    if (m_currentStartTime == 0)
        setCurrentStartTime(defaultStart);
    if (m_currentEndTime == 0)
        setCurrentEndTime(defaultEnd);
    // Compared after the defaults, so a missing end is first set to 20:00 and only then checked
    // against the start.
    if (m_currentEndTime < m_currentStartTime)
        setCurrentEndTime(m_currentStartTime);
    if (m_currentInterval < halfHour)
        setCurrentInterval(halfHour);
}

void QZVRemindTimeEditController::navigationBarItemsLoad()
{
    setTitleText(LocalizedString("bt_edit"));
    m_saveButton = new ui::Button;
    m_saveButton->setTitle(LocalizedString("save"));
    m_saveButton->setTitleColor(Qt::white);
    m_saveButton->setTitleColor(Qt::gray, ui::ControlStateHighlighted | ui::ControlStateDisabled);
    m_saveButton->sizeToFit();
    // Save runs saveUserInfo directly, without the confirming alert that leaving asks for.
    m_saveButton->addTarget(ui::TouchUpInside, [this] { saveUserInfo(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_saveButton));
}

void QZVRemindTimeEditController::subviewsLoad()
{
    tableFooterViewLoad();
    promptViewLoad();
    tableViewInfoFix();
}

void QZVRemindTimeEditController::tableFooterViewLoad()
{
    auto *footer = new ui::View(QRectF(0, 0, view()->bounds().width(), footerHeight));
    footer->setBackgroundColor(Qt::transparent);
    tableView()->setTableFooterView(footer);
}

void QZVRemindTimeEditController::tableViewInfoFix()
{
    // Set from m_currentIsOn, which localDataInitialize fills before this runs.
    m_switcher = new ui::Switch;
    m_switcher->setOnTintColor(Hex::colorWithHex(remindTimeEditAccentColour));
    m_switcher->setOn(m_currentIsOn);
    m_switcher->addTarget(ui::ValueChanged, [this] { switcherValueChanged(); }, this);
    // Put in the content view rather than as accessory, so placeSwitcher positions it by hand.
    m_cells[TitleRow]->contentView()->addSubview(m_switcher);
    for (int row = IntervalRow; row < RowCount; ++row)
        m_cells[row]->setAccessoryView(new ui::ImageView(ui::Image::named(QStringLiteral("me_remindAlert_detailArrow"))));
}

void QZVRemindTimeEditController::promptViewLoad()
{
    const QRectF bounds = view()->bounds();
    // Covers the whole view and follows its size; hidden until a row is selected.
    m_promptBaseView = new ui::View(bounds);
    m_promptBaseView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_promptBaseView->setBackgroundColor(Qt::transparent);
    m_promptBaseView->setHidden(true);
    m_promptBaseView->setStackingLevel(promptStackingLevel);

    // The dimming layer is a control so that a tap on it closes the panel without applying the
    // pick.
    m_promptBgView = new ui::Control(m_promptBaseView->bounds());
    m_promptBgView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    m_promptBgView->setBackgroundColor(Hex::colorWithHex(0x000000, float(promptDimAlpha)));
    m_promptBgView->setAlpha(0);
    m_promptBgView->addTarget(ui::TouchUpInside, [this] { promptBgViewTap(); }, this);
    m_promptBaseView->addSubview(m_promptBgView);

    const double width = bounds.width();
    // Starts just below the visible area, its top at the view's height, so it stays off screen
    // until promptViewShow slides it up.
    m_promptView = new ui::View(QRectF(0, bounds.height(), width, ui::PickerView::defaultHeight + panelBarHeight));
    m_promptView->setBackgroundColor(Qt::white);
    m_promptBaseView->addSubview(m_promptView);

    m_completeButton = new ui::Button;
    m_completeButton->setTitle(LocalizedString("ok"));
    m_completeButton->setTitleColor(Hex::colorWithHex(remindTimeEditAccentColour));
    m_completeButton->setTitleColor(Qt::gray, ui::ControlStateHighlighted);
    m_completeButton->sizeToFit();
    const double buttonWidth = m_completeButton->bounds().width() + okButtonPadding;
    // Right-aligned in the bar: a 50 wide title gives a 66 wide button whose left edge is 70 from
    // the right.
    m_completeButton->setFrame(QRectF(width - okButtonRightMargin - buttonWidth, 0, buttonWidth, panelBarHeight));
    m_completeButton->addTarget(ui::TouchUpInside, [this] { completeButtonTap(); }, this);
    m_promptView->addSubview(m_completeButton);

    auto *line = new ui::View(QRectF(0, panelLineTop, width, panelLineHeight));
    line->setBackgroundColor(Hex::colorWithHex(panelLineColour));
    m_promptView->addSubview(line);

    const QRectF pickerFrame(0, panelBarHeight, width, ui::PickerView::defaultHeight);
    // Time-mode pickers stepping by 10 minutes, limited to today's clock times between the given
    // seconds.
    auto makeDatePicker = [&](quint64 earliest, quint64 latest) {
        auto *picker = new ui::DatePicker(pickerFrame);
        picker->setDatePickerMode(ui::DatePickerMode::Time);
        picker->setMinuteInterval(pickerMinuteStep);
        picker->setMinimumDate(todayAt(earliest));
        picker->setMaximumDate(todayAt(latest));
        picker->setBackgroundColor(Qt::white);
        picker->setHidden(true);
        m_promptView->addSubview(picker);
        return picker;
    };
    // Start may be picked from 06:00 to 21:00; the end picker's lower limit is set again each time
    // it opens.
    m_datePickerStart = makeDatePicker(earliestStart, latestStart);
    m_datePickerEnd = makeDatePicker(0, latestEnd);
    m_intervalPicker = new ui::PickerView(pickerFrame);
    m_intervalPicker->setBackgroundColor(Qt::white);
    m_intervalPicker->setShowsSelectionIndicator(true);
    // The controller supplies the interval picker's rows from m_minuteIntervals.
    m_intervalPicker->setDataSource(this);
    m_intervalPicker->setDelegate(this);
    m_intervalPicker->reloadAllComponents();
    m_intervalPicker->setHidden(true);
    m_promptView->addSubview(m_intervalPicker);
    view()->addSubview(m_promptBaseView);
}

QDateTime QZVRemindTimeEditController::todayAt(quint64 seconds) const
{
    // The clock time of today, right also on a summer-time change day.
    return QDateTime::fromSecsSinceEpoch(LocalCalendar::clockTimeOnDay(m_todayBeginningTimeStamp, qint64(seconds)));
}

// Only hours and minutes count; a time the calendar cannot split into fields gives 0.
quint64 QZVRemindTimeEditController::secondsOfClock(const ui::DatePicker *picker)
{
    const std::optional<LocalDateTime> local = LocalCalendar::fields(picker->date().toSecsSinceEpoch());
    return local ? quint64(local->hour * 3600 + local->minute * 60) : 0;
}

void QZVRemindTimeEditController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Restyles the rows for the switch state each time the screen shows.
    remindAlertInfoCheck();
}

void QZVRemindTimeEditController::viewWillLayoutSubviews()
{
    BaseTableViewController::viewWillLayoutSubviews();
    placeSwitcher();
}

void QZVRemindTimeEditController::placeSwitcher()
{
    // Layout may run before tableViewInfoFix has made the switch.
    if (!m_switcher)
        return;
    // The title row has no accessory: its content spans the table.
    const QSizeF size = m_switcher->bounds().size();
    // Centred vertically in a 50-high row: a 31-high switch gets a top of 9.5.
    m_switcher->setFrame(QRectF(QPointF(tableView()->bounds().width() - switchRightMargin - size.width(),
                                        (remindTimeEditRowHeight - size.height()) / 2),
                                size));
}

void QZVRemindTimeEditController::remindAlertInfoCheck()
{
    // The title row keeps the on colour; only the three value rows grey out when off.
    nameLabel(TitleRow)->setTextColor(Hex::colorWithHex(nameColourOn));
    m_switcher->setOn(m_currentIsOn, true);
    const QColor nameColour = Hex::colorWithHex(m_currentIsOn ? nameColourOn : labelColourOff);
    const QColor valueColour = Hex::colorWithHex(m_currentIsOn ? valueColourOn : labelColourOff);
    for (int row = IntervalRow; row < RowCount; ++row) {
        nameLabel(row)->setTextColor(nameColour);
        valueLabel(row)->setTextColor(valueColour);
        // The rows stay selectable when off: the window can be set before switching on.
        m_cells[row]->setSelectionStyle(m_currentIsOn ? ui::TableViewCellSelectionStyle::Gray
                                                      : ui::TableViewCellSelectionStyle::None);
    }
}

// The table ------------------------------------------------------------------------

qint64 QZVRemindTimeEditController::numberOfSectionsInTableView(ui::TableView *)
{
    return 2;
}

qint64 QZVRemindTimeEditController::tableViewNumberOfRowsInSection(ui::TableView *, qint64 section)
{
    // Section 0 holds the title row, the other section the three value rows.
    return section == EditTitleSection ? 1 : RowCount - 1;
}

ui::TableViewCell *QZVRemindTimeEditController::tableViewCellForRowAtIndexPath(ui::TableView *,
                                                                              const ui::IndexPath &indexPath)
{
    if (indexPath.section == EditTitleSection) {
        // The switch is placed again whenever the title cell is handed out.
        placeSwitcher();
        return m_cells[TitleRow];
    }
    // Section 1's row 0 maps to IntervalRow; rows past 2 are clamped to the end row.
    return m_cells[IntervalRow + int(qBound(qint64(0), indexPath.row, qint64(2)))];
}

double QZVRemindTimeEditController::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &)
{
    return remindTimeEditRowHeight;
}

void QZVRemindTimeEditController::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView,
                                                                    const ui::IndexPath &indexPath)
{
    // Deselected at once; the handlers below keep the row in m_selectedIndexPath instead.
    tableView->deselectRowAtIndexPath(indexPath, true);
    qDebug("indexPath: section %lld row %lld", indexPath.section, indexPath.row);
    if (indexPath.section != EditTimeSection)
        return;
    // These are section 1's row numbers, one less than the Row values.
    switch (indexPath.row) {
    case 0:
        selectRemindAlertIntervalRow(indexPath);
        break;
    case 1:
        selectRemindAlertStartTimeRow(indexPath);
        break;
    case 2:
        selectRemindAlertEndTimeRow(indexPath);
        break;
    default:
        break;
    }
}

// The picker panel -------------------------------------------------------------------

qint64 QZVRemindTimeEditController::numberOfComponentsInPickerView(ui::PickerView *)
{
    return 1;
}

qint64 QZVRemindTimeEditController::pickerViewNumberOfRowsInComponent(ui::PickerView *, qint64)
{
    // Four rows, one per entry of m_minuteIntervals.
    return m_minuteIntervals.size();
}

QString QZVRemindTimeEditController::pickerViewTitleForRow(ui::PickerView *, qint64 row, qint64)
{
    // Out-of-range rows get an empty title.
    if (row < 0 || row >= m_minuteIntervals.size())
        return QString();
    return QString::number(m_minuteIntervals.at(row)) + LocalizedString("minute");
}

void QZVRemindTimeEditController::selectRemindAlertIntervalRow(const ui::IndexPath &indexPath)
{
    m_selectedIndexPath = indexPath;
    // Picker row from the interval: 3600 / 1800 - 1 = 1, the 60 minute row; a stored 9000 gives
    // row 4, past the four rows, so no row is selected here.
    const qint64 row = qint64(m_currentInterval / halfHour) - 1;
    if (row < m_intervalPicker->numberOfRowsInComponent(0))
        m_intervalPicker->selectRow(row, 0, false);
    promptViewShow(m_intervalPicker);
}

void QZVRemindTimeEditController::selectRemindAlertStartTimeRow(const ui::IndexPath &indexPath)
{
    m_selectedIndexPath = indexPath;
    // The picker opens on the current value, not on its last position.
    m_datePickerStart->setDate(todayAt(m_currentStartTime));
    promptViewShow(m_datePickerStart);
}

void QZVRemindTimeEditController::selectRemindAlertEndTimeRow(const ui::IndexPath &indexPath)
{
    m_selectedIndexPath = indexPath;
    m_datePickerEnd->setDate(todayAt(m_currentEndTime));
    promptViewShow(m_datePickerEnd);
}

void QZVRemindTimeEditController::promptViewShow(ui::View *picker)
{
    // Only the chosen picker stays visible in the shared panel.
    for (ui::View *each : {static_cast<ui::View *>(m_intervalPicker), static_cast<ui::View *>(m_datePickerStart),
                           static_cast<ui::View *>(m_datePickerEnd)})
        each->setHidden(each != picker);
    if (picker == m_datePickerEnd) {
        // Example: start 32400 with interval 3600 sets the end's minimum to 36000 (10:00); start
        // 79200 with 7200 reaches exactly 86400, not a time of today, so 23:50 is used.
        const quint64 earliest = m_currentStartTime + m_currentInterval;
        m_datePickerEnd->setMinimumDate(todayAt(earliest == secondsPerDay ? lastEndOfDay : earliest));
        // The wheels show the date again within the new limits.
        m_datePickerEnd->setDate(todayAt(m_currentEndTime));
    }
    // The table cannot scroll under the open panel.
    tableView()->setScrollEnabled(false);
    m_promptBaseView->setFrame(view()->bounds());
    m_promptBaseView->setHidden(false);
    view()->bringSubviewToFront(m_promptBaseView);
    m_promptBgView->setAlpha(0);
    // The panel is put just below the dimmed area and then animated up to sit on its bottom edge.
    ViewGeometry::setTop(m_promptView, ViewGeometry::bottom(m_promptBgView));
    // The TouchBlock held by the completion lives until the animation ends, keeping touches off
    // during the slide.
    ui::Animation::animate(
        promptAnimationDuration,
        [this] {
            m_promptBgView->setAlpha(1);
            ViewGeometry::setBottom(m_promptView, ViewGeometry::bottom(m_promptBgView));
        },
        [block = ui::TouchBlock::hold()](bool) {});
}

void QZVRemindTimeEditController::promptViewHide()
{
    // Scrolling returns at once; the base view hides only in the completion, after the slide down.
    tableView()->setScrollEnabled(true);
    ui::Animation::animate(
        promptAnimationDuration,
        [this] {
            m_promptBgView->setAlpha(0);
            ViewGeometry::setTop(m_promptView, ViewGeometry::bottom(m_promptBgView));
        },
        [this, block = ui::TouchBlock::hold()](bool) { m_promptBaseView->setHidden(true); });
}

void QZVRemindTimeEditController::promptBgViewTap()
{
    qDebug("promptBgViewTap");
    promptViewHide();
    // Closing this way writes nothing back: the picked value is dropped.
    m_selectedIndexPath.reset();
}

void QZVRemindTimeEditController::completeButtonTap()
{
    qDebug("completeButtonTap");
    promptViewHide();
    // Read and cleared before the switch, so each pick applies once; no open row gives -1, which
    // applies nothing.
    const qint64 row =
        m_selectedIndexPath && m_selectedIndexPath->section == EditTimeSection ? m_selectedIndexPath->row : -1;
    m_selectedIndexPath.reset();
    switch (row) {
    case 0:
        // Picker row to seconds: row 2 gives (2 + 1) * 1800 = 5400, 90 minutes; the end then moves
        // up if it now falls too early.
        setCurrentInterval(quint64(m_intervalPicker->selectedRowInComponent(0) + 1) * halfHour);
        adjustEndTime();
        break;
    case 1:
        setCurrentStartTime(secondsOfClock(m_datePickerStart));
        adjustEndTime();
        break;
    case 2: {
        // The end must be strictly after the start; an equal or earlier pick is refused with a
        // notice and the old end stays.
        const quint64 candidate = secondsOfClock(m_datePickerEnd);
        if (m_currentStartTime < candidate)
            setCurrentEndTime(candidate);
        else
            setNoticeText(LocalizedString("The end of time later than the start time"));
        break;
    }
    default:
        break;
    }
}

void QZVRemindTimeEditController::adjustEndTime()
{
    // Pushes the end up to start plus interval when it is earlier: start 32400, interval 3600, end
    // 34200 gives end 36000; a later end is kept.
    const quint64 earliest = m_currentStartTime + m_currentInterval;
    if (m_currentEndTime < earliest)
        setCurrentEndTime(earliest == secondsPerDay ? lastEndOfDay : earliest);
}

// Switch, alerts, saving and leaving ------------------------------------------------

void QZVRemindTimeEditController::switcherValueChanged()
{
    // The switch has already moved when this runs; turning on waits for the alert, turning off
    // applies at once.
    if (m_switcher->on())
        showAlert("remindAlert_selectedWillOpenStepFunction", true); // asks before turning on
    else
        setCurrentIsOn(false);
}

void QZVRemindTimeEditController::showAlert(const char *messageKey, bool withOk)
{
    // The delegate is this controller; only the message text later tells which question the alert
    // asked.
    auto *alert =
        new ui::AlertView(LocalizedString("gps_notify"), LocalizedString(messageKey), this,
                          LocalizedString("test_cancel"), withOk ? QStringList{LocalizedString("ok")} : QStringList());
    alert->show();
}

void QZVRemindTimeEditController::alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex)
{
    // Any button other than cancel counts as OK.
    const bool ok = buttonIndex != alert->cancelButtonIndex();
    if (alert->message() == LocalizedString("remindAlert_selectedWillOpenStepFunction")) {
        if (ok) {
            qDebug("self.switch.ison:%d", int(m_switcher->on()));
            setCurrentIsOn(m_switcher->on());
        } else {
            // Cancel moves the switch back off without animation; m_currentIsOn stays off as it
            // was.
            m_switcher->setOn(false, false);
        }
    } else if (alert->message() == LocalizedString("userinfo_modify_save")) {
        // OK saves, which leaves after its success message; cancel leaves without saving.
        if (ok)
            saveUserInfo();
        else
            BaseTableViewController::popBackEventWillHappen();
    }
}

std::optional<QZVRemindAlertRecord> QZVRemindTimeEditController::storedRecord() const
{
    // No current device gives an empty UUID, for which no record is read.
    return QZVRemindAlertRecord::storedRecord(m_currentDeviceInfo ? m_currentDeviceInfo->deviceUUID() : QString());
}

bool QZVRemindTimeEditController::isRecordChanged(const std::optional<QZVRemindAlertRecord> &record) const
{
    // A missing record compares as zeros and off.
    const QZVRemindAlertRecord stored = record.value_or(QZVRemindAlertRecord());
    return m_currentIsOn != stored.isOn || m_currentInterval != stored.interval ||
           m_currentStartTime != stored.startTime || m_currentEndTime != stored.endTime;
}

bool QZVRemindTimeEditController::isCurrentBandLinked() const
{
    // The command goes to the active band: only a linked current band gets it.
    const QZVBLEDeviceManager *manager = QZVBLEDeviceManager::sharedManager();
    const std::shared_ptr<QZVBLEDeviceInfo> &active = manager->activeDevice();
    // Needs a current device, an active device, a connected manager state and the same UUID on
    // both.
    return m_currentDeviceInfo && active && manager->deviceManagerState() == BLEDeviceManagerStateConnected &&
           active->deviceUUID() == m_currentDeviceInfo->deviceUUID();
}

void QZVRemindTimeEditController::saveUserInfo()
{
    // Read again here, so the save goes to the band that is current when save is tapped.
    m_currentDeviceInfo = QZVBLEDeviceInfoAssistor::sharedAssistor()->currentDeviceInfo();
    const std::optional<QZVRemindAlertRecord> record = storedRecord();
    // Nothing stored with the switch off, or values equal to the stored ones, count as no change
    // and save nothing.
    if ((!record && !m_currentIsOn) || !isRecordChanged(record)) {
        showAlert("info_noChange", false);
        return;
    }
    // Checked after the change test: unchanged values report no change even without a link.
    if (!isCurrentBandLinked()) {
        setNoticeText(LocalizedString("not_connected"));
        return;
    }
    // A progress HUD without text shows while storing and sending.
    progressHUDShowWithText(QString());
    QZVRemindAlertRecord edited;
    edited.interval = m_currentInterval;
    edited.startTime = m_currentStartTime;
    edited.endTime = m_currentEndTime;
    edited.isOn = m_currentIsOn;
    // Stored first: the band's text is built from the stored record.
    QZVRemindAlertRecord::store(m_currentDeviceInfo->deviceUUID(), edited);
    QZVDataCenter::defaultCenter()->remindAlertInfoSaveWithDeviceInfo(m_currentDeviceInfo);
    qDebug("saveUserInfo - infoChange");
    // On completion the screen leaves through the base class, skipping the unsaved-changes check
    // below.
    progressHUDShowWithCompleteText(LocalizedString("save_complete"), true,
                                    [this] { BaseTableViewController::popBackEventWillHappen(); });
}

void QZVRemindTimeEditController::popBackEventWillHappen()
{
    // Same no-change test as saveUserInfo; any change asks whether to save, and
    // alertViewClickedButtonAtIndex handles the answer.
    const std::optional<QZVRemindAlertRecord> record = storedRecord();
    if ((!record && !m_currentIsOn) || !isRecordChanged(record)) {
        BaseTableViewController::popBackEventWillHappen();
        return;
    }
    showAlert("userinfo_modify_save", true);
}
