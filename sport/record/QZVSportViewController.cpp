/*
 * Edits one sport record, or creates one when none is given. localDataInitialize copies the given
 * record or makes a new one, and mainPageLoad draws five rows from it. The pop-up panels are built
 * once the view appears and report picks back through selectedDate and selectedDurationHours. Each
 * pick updates the working copy, the row's text and the calories. For an opened record,
 * checkInfoChanged turns the delete button into ok once anything differs. The bar button then
 * stores, deletes or modifies the record.
 */
#include "QZVSportViewController.h"

#include "sport/choose/QZVSportChooseViewController.h"
#include "sport/record/QZVTimeTypePad.h"

#include "platform/Localization.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "shell/categories/Hex.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "shell/editors/RecordEditorSupport.h"
#include "shell/notice/BONoticeBar.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/sport/QZVSportTypeInfo.h"

namespace {

constexpr qint64 sportGreen = 0x62AA43;
constexpr qint64 sportBackgroundColour = 0xF8F8F8;
constexpr qint64 sportCaptionColour = 0x686868;
constexpr qint64 sportSeparatorColour = 0xDADADA;
constexpr double rowHeight = 40;
constexpr double sportTitleLeft = 20;
constexpr double textTop = 10;
constexpr double detailRightInset = 180;
constexpr double detailWidth = 160;
constexpr double detailHeight = 20;
constexpr double separatorInset = 15;
constexpr double separatorTop = 39.5;
constexpr double separatorHeight = 0.5;
constexpr qint64 newSportType = 1; // Run
constexpr qint64 newDuration = 1;
constexpr const char *rowTitles[] = {"chose_sport", "start_date", "start_time", "last_time", "waste_kll"};

// Pads both parts to two digits: 1 hour 5 minutes gives "01:05".
QString durationText(qint64 hours, qint64 minutes)
{
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString dayText(qint64 day)
{
    return BOTimeStampAssistor::getDateStringWithTimeStamp(double(day));
}

// The start of the day holding the given time, cut to whole seconds.
qint64 dayStart(double timeStamp)
{
    return qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(timeStamp));
}

} // namespace

void QZVSportViewController::setSportInfo(const QZVMainPageRecordedInfo *sportInfo)
{
    // The record is copied, so edits touch only m_mainPageRecordedInfo. This must be called before
    // the view loads, since localDataInitialize reads m_sportInfo.
    m_sportInfo = sportInfo ? std::optional(*sportInfo) : std::nullopt;
}

void QZVSportViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    mainPageLoad();
}

void QZVSportViewController::localDataInitialize()
{
    QZVMainPageRecordedInfo &record = m_mainPageRecordedInfo;
    if (m_sportInfo) {
        record = *m_sportInfo;
        // Keeps the opened day as stored, for checkInfoChanged to compare against.
        m_selectedCellTimeInterval = record.timeDate;
    } else {
        record = QZVMainPageRecordedInfo();
        record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        record.infoType = QZVRecordTypeSport;
        record.infoStatusFlag = QZVRecordStatusFlagAdded;
        record.sportType = newSportType;
        // A new record begins at the start of today, with its start time equal to that and a
        // duration of newDuration minutes.
        record.timeDate = dayStart(BOTimeStampAssistor::getCurrentTime());
        record.timeStart = record.timeDate;
        record.timeDuration = newDuration;
    }
    // m_dayInterval is set to the start of the day even when the stored timeDate is not.
    m_dayInterval = dayStart(double(record.timeDate));
    m_startTimeInterval = record.timeStart;
    // m_durationInterval keeps the opened duration; later picks change only the record's
    // timeDuration, so the two can be compared.
    m_durationInterval = record.timeDuration;
    m_openedStartTime = record.timeStart;
    m_openedSportType = record.sportType;
    // A kind the catalogue does not hold (a record from the cloud) leaves no kind: the
    // stored calories stay until the user picks one.
    m_sportType = record.sportType == 0 ? nullptr : QZVSportTypeInfo::sportTypeInfoWithSportType(record.sportType);
    // An opened record keeps its stored calories; a new one computes them from the default kind
    // and duration.
    if (m_sportInfo)
        m_caloria = qint64(record.calorie);
    else
        changeCalorie();
}

void QZVSportViewController::navigationBarItemsLoad()
{
    // An opened record gets a "delete" button, and popBack decides what to do from that button's
    // title.
    setTitleText(LocalizedString(m_sportInfo ? "edit_sport" : "add_sport"));
    m_saveButton = RecordEditorSupport::makeBarButton(
        LocalizedString(m_sportInfo ? "delete" : "ok"), [this] { saveButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_saveButton));
    setNavigationBarTintColor(Hex::colorWithHex(sportGreen));
}

void QZVSportViewController::mainPageLoad()
{
    view()->setBackgroundColor(Hex::colorWithHex(sportBackgroundColour));
    const double width = view()->bounds().width();
    const QZVMainPageRecordedInfo &record = m_mainPageRecordedInfo;
    // For a new record the first two rows show the localised "sport_run" and "today" rather than
    // values from the record.
    const QString details[RowCount] = {
        m_sportInfo ? (m_sportType ? m_sportType->sportName() : QString()) : LocalizedString("sport_run"),
        m_sportInfo ? dayText(record.timeDate) : LocalizedString("today"),
        BOTimeStampAssistor::getHourStringWithTimeStamp(double(m_startTimeInterval)),
        durationText(record.timeDuration / 60, record.timeDuration % 60),
        QString::number(m_caloria),
    };
    for (qint64 tag = 0; tag < RowCount; ++tag) {
        // Each row's tag is its index, and rows are rowHeight apart, so tag 3 sits at y 120.
        auto *rowControl = new ui::Control(QRectF(0, rowHeight * double(tag), width, rowHeight));
        rowControl->setTag(tag);
        rowControl->setBackgroundColor(Qt::transparent);
        // The calorie row takes no taps; its value only follows from kind and duration.
        if (tag != CalorieRow)
            rowControl->addTarget(ui::TouchUpInside, [this, tag] { itemClick(tag); }, this);
        view()->addSubview(rowControl);

        auto *title = new ui::Label(QRectF(sportTitleLeft, textTop, 0, 0));
        title->setText(LocalizedString(rowTitles[tag]));
        title->setTextColor(Hex::colorWithHex(sportCaptionColour));
        title->setBackgroundColor(Qt::transparent);
        title->sizeToFit();
        rowControl->addSubview(title);

        auto *detail = new ui::Label(QRectF(width - detailRightInset, textTop, detailWidth, detailHeight));
        detail->setText(details[tag]);
        detail->setTextAlignment(ui::TextAlignment::Right);
        detail->setTextColor(Hex::colorWithHex(sportGreen));
        detail->setBackgroundColor(Qt::transparent);
        rowControl->addSubview(detail);

        auto *separator = new ui::View(
            QRectF(separatorInset, separatorTop, width - 2 * separatorInset, separatorHeight));
        separator->setBackgroundColor(Hex::colorWithHex(sportSeparatorColour));
        rowControl->addSubview(separator);

        m_rows.append(rowControl);
        // m_detailLabels is indexed by tag, which is how the handlers find a row's label.
        m_detailLabels.append(detail);
    }
}

void QZVSportViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    popupViewLoad();
}

void QZVSportViewController::popupViewLoad()
{
    // viewDidAppear can run more than once; once the date picker exists, the panels count as built
    // and are not made again.
    if (m_datePickerView)
        return;
    m_timeTypePad = new QZVTimeTypePad(RecordEditorSupport::bottomPanelFrame(view()));
    m_timeTypePad->setDelegate(this);
    // The date picker's pointer is handed over to be filled; the duration pad is passed as a
    // further panel.
    m_popupView = RecordEditorSupport::addDatePopup(view(), this, &m_datePickerView, {m_timeTypePad});
}

void QZVSportViewController::itemClick(qint64 tag)
{
    // Clearing the edited label first means a date pick with no row chosen changes neither the day
    // nor the start time.
    m_currentTimeLabel = nullptr;
    switch (tag) {
    case SportRow: openSportChooser(); break;
    case DayRow:
    case StartTimeRow:
        // Before the view has appeared no panels exist, so taps on these rows do nothing.
        if (!m_popupView)
            return;
        // The panel keeps the value last picked in either row; it is never set to the record's.
        m_datePickerView->datePicker()->setDatePickerMode(tag == DayRow ? ui::DatePickerMode::Date
                                                                        : ui::DatePickerMode::Time);
        showPanel(m_datePickerView, m_detailLabels.value(tag));
        break;
    case DurationRow: openDurationPad(); break;
    default: break;
    }
}

void QZVSportViewController::openSportChooser()
{
    auto *chooser = new QZVSportChooseViewController;
    chooser->setIsToChooseFavoriteSport(false);
    chooser->setDelegate(this);
    // The chooser opens with the record's current kind selected.
    chooser->setCurrentSelectedSports({QVariant(m_mainPageRecordedInfo.sportType)});
    if (navigationController())
        navigationController()->pushViewController(chooser, true);
}

void QZVSportViewController::openDurationPad()
{
    if (!m_popupView)
        return;
    // The pad ends at 2 h 59 min; a longer record from the cloud shows that end and keeps
    // its duration until the pad's "ok".
    const qint64 duration = qBound<qint64>(0, m_mainPageRecordedInfo.timeDuration, longestPadMinutes);
    m_timeTypePad->setHours(duration / 60);
    m_timeTypePad->setMinutes(duration % 60);
    m_timeTypePad->durationPickerView()->selectRow(duration / 60, 0, true);
    m_timeTypePad->durationPickerView()->selectRow(duration % 60, 1, true);
    showPanel(m_timeTypePad, m_detailLabels.value(DurationRow));
}

void QZVSportViewController::showPanel(ui::View *panel, ui::Label *editedLabel)
{
    // The edited label tells selectedDate which value a picked date belongs to.
    m_currentTimeLabel = editedLabel;
    m_popupView->setCurrentVisibleCustomView(panel);
    m_popupView->bottomPopupViewShowAnimated();
}

void QZVSportViewController::sportChooseViewControllerSportDidChoose(const QList<std::shared_ptr<QZVSportTypeInfo>> &sports)
{
    // Only the last chosen kind counts; an empty list or a null last entry leaves the record as it
    // is.
    if (sports.isEmpty() || !sports.constLast())
        return;
    m_sportType = sports.constLast();
    m_detailLabels.value(SportRow)->setText(m_sportType->sportName());
    // This runs before the record's kind is written, but checkInfoChanged reads m_sportType, so
    // the new kind already counts.
    checkInfoChanged();
    m_mainPageRecordedInfo.sportType = m_sportType->type();
    changeCalorie();
}

void QZVSportViewController::selectedDate(const QDateTime &date)
{
    const qint64 picked = date.toSecsSinceEpoch();
    // Only the interval of the edited row changes; both are then written to the record, so the
    // other keeps its value.
    if (m_currentTimeLabel == m_detailLabels.value(DayRow)) {
        // A pick in the day row keeps only the day: any time on a day gives that day's start.
        m_dayInterval = dayStart(double(picked));
        m_currentTimeLabel->setText(dayText(m_dayInterval));
    } else if (m_currentTimeLabel == m_detailLabels.value(StartTimeRow)) {
        m_startTimeInterval = picked;
        m_currentTimeLabel->setText(BOTimeStampAssistor::getHourStringWithTimeStamp(double(picked)));
    }
    m_mainPageRecordedInfo.timeDate = m_dayInterval;
    m_mainPageRecordedInfo.timeStart = m_startTimeInterval;
    checkInfoChanged();
    changeCalorie();
    m_popupView->bottomPopupViewHide(true);
}

void QZVSportViewController::selectedDurationHours(qint64 hours, qint64 minutes)
{
    // 1 hour 30 minutes is stored as 90 minutes.
    m_mainPageRecordedInfo.timeDuration = hours * 60 + minutes;
    m_detailLabels.value(DurationRow)->setText(durationText(hours, minutes));
    checkInfoChanged();
    changeCalorie();
    m_popupView->bottomPopupViewHide(true);
}

void QZVSportViewController::checkInfoChanged()
{
    // New records keep their "ok" button, so nothing is compared for them.
    if (!m_sportInfo)
        return;
    const QZVMainPageRecordedInfo &record = m_mainPageRecordedInfo;
    const qint64 chosenType = m_sportType ? m_sportType->type() : record.sportType;
    // Once any field differs, the button reads ok and stays so, even if the user sets the field
    // back.
    if (chosenType != m_openedSportType || record.timeDate != m_selectedCellTimeInterval
        || record.timeStart != m_openedStartTime || record.timeDuration != m_durationInterval)
        m_saveButton->setTitle(LocalizedString("ok"));
}

void QZVSportViewController::changeCalorie()
{
    // With no kind, the calories stay as they were.
    if (!m_sportType)
        return;
    // Duration in minutes times the kind's calorie value: 30 minutes with a sportCalorie of 8 give
    // 240.
    m_caloria = m_mainPageRecordedInfo.timeDuration * m_sportType->sportCalorie();
    // This is first called from localDataInitialize before the rows exist, so the label is set
    // only once they do.
    if (!m_detailLabels.isEmpty())
        m_detailLabels.value(CalorieRow)->setText(QString::number(m_caloria));
    m_mainPageRecordedInfo.calorie = double(m_caloria);
}

void QZVSportViewController::saveButtonTap()
{
    // Set before the check, so after a refused zero duration the flag stays set for a later
    // handback.
    m_isReloadData = true;
    if (m_mainPageRecordedInfo.timeDuration == 0) {
        noticeBar()->setNoticeText(LocalizedString("duration_can't_be_0"));
        return;
    }
    // The chosen day is handed back before the record is stored.
    backToSelectedDay();
    popBack();
}

void QZVSportViewController::popBack()
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    QZVMainPageRecordedInfo &record = m_mainPageRecordedInfo;
    if (!m_sportInfo) {
        RecordEditorSupport::finishStoring(this, center->recordedInfoSave(&record), LocalizedString("save_completed"));
    } else if (m_saveButton->title() == LocalizedString("delete")) {
        RecordEditorSupport::finishStoring(this, RecordEditorSupport::deleteRecord(record),
                                           LocalizedString("delete_completed"));
    } else {
        // A synced record is marked updated; other flags are kept as they are.
        if (record.infoStatusFlag == QZVRecordStatusFlagSynced)
            record.infoStatusFlag = QZVRecordStatusFlagUpdated;
        RecordEditorSupport::finishStoring(this, center->recordedInfoModified(&record),
                                           LocalizedString("modify_completed"));
    }
}

void QZVSportViewController::backToSelectedDay()
{
    // Hands back the record's day and whether the caller should reload.
    RecordEditorSupport::handBack(m_mainPageRecordedInfo.timeDate, m_isReloadData);
}
