/*
 * Edits one day's body weight: a copy of the opened record, or a new 65 kg record for today, is
 * shown on a kilogram wheel, a tenths wheel and a day row, then stored, moved onto another record
 * of its day or deleted. viewDidLoad fills the wheel texts before the wheels are built and
 * selected, and the date popup only exists after viewDidAppear. The save button's title is the
 * mode: an opened record reads "delete" until a wheel turns or another day is picked, then "ok".
 * Saving onto a day that already has a weight goes through an alert.
 */
#include "QZVWeightViewController.h"

#include "shell/editors/RecordEditorSupport.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "shell/categories/Hex.h"
#include "shell/controls/BOBottomPopupView.h"
#include "shell/controls/QZVDatePickerView.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr qint64 weightAccent = 0xF1378A;
constexpr qint64 weightHairlineColour = 0xDADADA;
constexpr qint64 weightCaptionColour = 0x686868;
constexpr double weightPickerHeight = 216;
constexpr double wheelWidth = 80;
constexpr double wheelFontSize = 16;
constexpr double separatorFontSize = 18;
constexpr double weightUnitFontSize = 20;
constexpr double unitLabelWidth = 40;
constexpr double unitRightInset = 60;
constexpr double weightRowHeight = 45;
constexpr double hairlineLeft = 15;
constexpr double weightHairlineHeight = 0.5;
constexpr double bottomHairlineTop = 44.5;
constexpr double weightRowTextLeft = 15;
constexpr double weightRowTextTop = 10;
constexpr double weightRowTextHeight = 25;
constexpr double weightCaptionWidth = 100;
constexpr double dayLabelWidth = 130;
// The weight text a new record starts with.
constexpr const char *newWeight = "65";
// What a weight text that is no finite number reads as.
constexpr double defaultWeight = 65.0;
// The top of the wheels: row 180 of kilograms (25 + 180 = 205) and digit 9.
constexpr double highestWeight = 205.9;

QColor weightAccentColour()
{
    return Hex::colorWithHex(weightAccent);
}

ui::Label *addLabel(ui::View *parent, const QRectF &frame, const QString &text, double fontSize, const QColor &colour)
{
    auto *label = new ui::Label(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(colour);
    parent->addSubview(label);
    return label;
}

void addHairline(ui::View *parent, double top)
{
    // Runs from the left inset to the parent's right edge.
    auto *line = new ui::View(QRectF(hairlineLeft, top, parent->bounds().width() - hairlineLeft, weightHairlineHeight));
    line->setBackgroundColor(Hex::colorWithHex(weightHairlineColour));
    parent->addSubview(line);
}

} // namespace

void QZVWeightViewController::setWeightInfo(const QZVMainPageRecordedInfo *weightInfo)
{
    // Kept as a copy, so later changes to the caller's record are not seen here.
    m_weightInfo = weightInfo ? std::optional(*weightInfo) : std::nullopt;
}

std::pair<qint64, qint64> QZVWeightViewController::wheelRowsForWeight(const QString &weight)
{
    bool isNumber = false;
    double value = weight.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        value = defaultWeight;
    // Out-of-range values take the wheel ends, from 25 to 205.9.
    value = qBound(double(lowestKilograms), value, highestWeight);
    // Tenths, cut rather than rounded: the digit after "." is the digit the wheel shows.
    const qint64 tenths = CheckedNumber::toInteger(value * 10 + 1e-6, "weight tenths").value_or(qint64(defaultWeight * 10));
    // "70.3" gives 703 tenths and rows (45, 3); "300" is held at 205.9, giving (180, 9); "abc"
    // reads as 65.0, giving (40, 0). The 1e-6 keeps a value whose ten-fold may fall just under a
    // whole tenth in floating point on its own tenth.
    return {tenths / 10 - lowestKilograms, tenths % 10};
}

void QZVWeightViewController::viewDidLoad()
{
    // Data first, so mainPageLoad can select the wheel rows from m_weightKg and m_weightG.
    BaseViewController::viewDidLoad();
    localDataInitialize();
    navigationBarItemsLoad();
    subviewsLoad();
}

void QZVWeightViewController::localDataInitialize()
{
    // An opened record's day is kept apart so checkInfoChanged can tell a moved day.
    if (m_weightInfo) {
        m_mainPageRecordedInfo = *m_weightInfo;
        m_selectedCellTimeInterval = m_weightInfo->timeDate;
    } else {
        m_mainPageRecordedInfo = QZVMainPageRecordedInfo();
        m_mainPageRecordedInfo.weight = QLatin1String(newWeight);
        m_mainPageRecordedInfo.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
        m_mainPageRecordedInfo.timeStart = qint64(BOTimeStampAssistor::getCurrentTime());
        m_mainPageRecordedInfo.timeDate = qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
        m_mainPageRecordedInfo.infoType = QZVRecordTypeWeight;
        m_mainPageRecordedInfo.infoStatusFlag = QZVRecordStatusFlagAdded;
    }
    // The opening weight text, against which checkInfoChanged compares.
    m_weightString = m_mainPageRecordedInfo.weight;
    const auto [kilogramRow, digitRow] = wheelRowsForWeight(m_weightString);
    // The wheel texts come from the rows, so "70.36" shows as 70 and 3 while m_weightString still
    // holds "70.36".
    m_weightKg = QString::number(kilogramRow + lowestKilograms);
    m_weightG = QString::number(digitRow);
}

void QZVWeightViewController::navigationBarItemsLoad()
{
    // An opened record starts with "delete" on the button and a new one with "ok"; the same button
    // does both.
    setTitleText(LocalizedString(m_weightInfo ? "edit_weight" : "add_weight"));
    m_saveButton = RecordEditorSupport::makeBarButton(
        LocalizedString(m_weightInfo ? "delete" : "ok"), [this] { saveButtonTap(); }, this);
    navigationItem()->setRightBarButtonItem(new ui::BarButtonItem(m_saveButton));
    setNavigationBarTintColor(weightAccentColour());
}

void QZVWeightViewController::subviewsLoad()
{
    mainPageLoad();
}

void QZVWeightViewController::mainPageLoad()
{
    view()->setBackgroundColor(Qt::white);
    const double width = view()->bounds().width();

    m_weightPickerView = new ui::PickerView(QRectF(0, 0, width, weightPickerHeight));
    m_weightPickerView->setDataSource(this);
    m_weightPickerView->setDelegate(this);
    m_weightPickerView->reloadAllComponents();
    view()->addSubview(m_weightPickerView);
    // Rows are offsets from 25 kg; the digit wheel's row is the digit itself.
    m_weightPickerView->selectRow(m_weightKg.toLongLong() - lowestKilograms, 0, true);
    m_weightPickerView->selectRow(m_weightG.toLongLong(), 1, true);

    auto *separator = addLabel(view(), QRectF(0, 0, wheelWidth, weightRowTextHeight), QStringLiteral("  ."),
                               separatorFontSize, weightAccentColour());
    separator->setTextAlignment(ui::TextAlignment::Center);
    // The "." label is centred on the picker.
    separator->setCenter(m_weightPickerView->center());
    auto *unit =
        addLabel(view(), QRectF(width - unitRightInset - unitLabelWidth, 0, unitLabelWidth, weightRowTextHeight),
                 LocalizedString("kg"), weightUnitFontSize, weightAccentColour());
    unit->setTextAlignment(ui::TextAlignment::Right);
    // The unit keeps its right inset but takes the separator's height on screen.
    unit->setCenter(QPointF(unit->center().x(), separator->center().y()));

    m_dayRow = new ui::Button(QRectF(0, weightPickerHeight, width, weightRowHeight));
    m_dayRow->addTarget(ui::TouchUpInside, [this] { itemClick(); }, this);
    view()->addSubview(m_dayRow);
    addHairline(m_dayRow, 0);
    addHairline(m_dayRow, bottomHairlineTop);
    addLabel(m_dayRow, QRectF(weightRowTextLeft, weightRowTextTop, weightCaptionWidth, weightRowTextHeight),
             LocalizedString("start_date"), wheelFontSize, Hex::colorWithHex(weightCaptionColour));
    // A day equal to today's day start shows "today", any other its date.
    const bool today = m_mainPageRecordedInfo.timeDate == qint64(BOTimeStampAssistor::timeStampOfDayBeginningForToday());
    m_daylabel = addLabel(m_dayRow, QRectF(width - dayLabelWidth, weightRowTextTop, dayLabelWidth, weightRowTextHeight),
                          today ? LocalizedString("today")
                                : BOTimeStampAssistor::getDateStringWithTimeStamp(m_mainPageRecordedInfo.timeDate),
                          wheelFontSize, weightAccentColour());
    m_daylabel->setTextAlignment(ui::TextAlignment::Center);
}

void QZVWeightViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    popupViewLoad();
}

void QZVWeightViewController::popupViewLoad()
{
    // Built once, on the first appearance.
    if (m_popupView)
        return;
    // addDatePopup also sets m_datePickerView through the pointer.
    m_popupView = RecordEditorSupport::addDatePopup(view(), this, &m_datePickerView);
}

void QZVWeightViewController::itemClick()
{
    // A tap before the first viewDidAppear finds no popup and does nothing.
    if (!m_popupView)
        return;
    m_popupView->setCurrentVisibleCustomView(m_datePickerView);
    m_datePickerView->datePicker()->setDatePickerMode(ui::DatePickerMode::Date);
    m_popupView->bottomPopupViewShowAnimated();
}

void QZVWeightViewController::selectedDate(const QDateTime &date)
{
    // The picked moment is cut to its day start, the form timeDate is stored and compared in.
    const qint64 day = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(date.toSecsSinceEpoch())));
    m_daylabel->setText(BOTimeStampAssistor::getDateStringWithTimeStamp(double(day)));
    m_mainPageRecordedInfo.timeDate = day;
    checkInfoChanged();
    m_popupView->bottomPopupViewHide(true);
}

qint64 QZVWeightViewController::numberOfComponentsInPickerView(ui::PickerView *)
{
    return 2;
}

qint64 QZVWeightViewController::pickerViewNumberOfRowsInComponent(ui::PickerView *, qint64 component)
{
    // 181 kilogram rows for 25 to 205 and 10 digit rows.
    return component == 0 ? kilogramRows : digitRows;
}

double QZVWeightViewController::pickerViewWidthForComponent(ui::PickerView *, qint64)
{
    return wheelWidth;
}

ui::AttributedString QZVWeightViewController::pickerViewAttributedTitleForRow(ui::PickerView *, qint64 row,
                                                                             qint64 component)
{
    const qint64 value = component == 0 ? row + lowestKilograms : row;
    return ui::AttributedString(QString::number(value), ui::Font::systemFont(wheelFontSize), weightAccentColour());
}

void QZVWeightViewController::pickerViewDidSelectRow(ui::PickerView *, qint64 row, qint64 component)
{
    // Rows are held to the wheel range, so the texts stay within 25 to 205 and 0 to 9.
    if (component == 0)
        m_weightKg = QString::number(qBound<qint64>(0, row, kilogramRows - 1) + lowestKilograms);
    else
        m_weightG = QString::number(qBound<qint64>(0, row, digitRows - 1));
    // Rebuilt from both wheels each time, such as "70" + "." + "3" = "70.3".
    m_mainPageRecordedInfo.weight = m_weightKg + QLatin1Char('.') + m_weightG;
    // A turned wheel counts as a change even when it comes back to the opening value.
    if (m_weightInfo)
        m_saveButton->setTitle(LocalizedString("ok"));
    checkInfoChanged();
}

void QZVWeightViewController::checkInfoChanged()
{
    // A new record shows "ok" from the start.
    if (!m_weightInfo)
        return;
    // The title only turns to "ok"; picking the opening day again does not bring "delete" back.
    if (m_mainPageRecordedInfo.weight != m_weightString || m_mainPageRecordedInfo.timeDate != m_selectedCellTimeInterval)
        m_saveButton->setTitle(LocalizedString("ok"));
}

bool QZVWeightViewController::saveButtonReadsDelete() const
{
    // The mode is read from the button's title, not kept in a flag.
    return m_weightInfo && m_saveButton->title() == LocalizedString("delete");
}

void QZVWeightViewController::saveButtonTap()
{
    // The reload flag is set before the day is handed back, so the main page receives both.
    m_isReloadData = true;
    backToSelectedDay();
    if (saveButtonReadsDelete())
        deleteRecord();
    else
        checkInfoExistToday();
}

void QZVWeightViewController::deleteRecord()
{
    const bool stored = RecordEditorSupport::deleteRecord(m_mainPageRecordedInfo);
    RecordEditorSupport::finishStoring(this, stored, LocalizedString("delete_completed"));
}

void QZVWeightViewController::checkInfoExistToday()
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    // Any weight already stored for the chosen day, which for an opened record kept on its day can
    // be that record itself, stops the save and asks through the alert.
    if (center->weightInfoWithTimeStamp(double(m_mainPageRecordedInfo.timeDate))) {
        auto *alert =
            new ui::AlertView(LocalizedString("accessibility_prompt_title"), LocalizedString("date_have_weight"), this,
                              LocalizedString("ok"), {LocalizedString("cancel")});
        alert->show();
        return;
    }
    bool stored = false;
    if (m_weightInfo) {
        // A synced record becomes Updated; Added or Updated records keep their flag.
        if (m_mainPageRecordedInfo.infoStatusFlag == QZVRecordStatusFlagSynced)
            m_mainPageRecordedInfo.infoStatusFlag = QZVRecordStatusFlagUpdated;
        stored = center->recordedInfoModified(&m_mainPageRecordedInfo);
    } else {
        // A new record is saved under the key made in localDataInitialize.
        stored = center->recordedInfoSave(&m_mainPageRecordedInfo);
    }
    RecordEditorSupport::finishStoring(this, stored,
                                       LocalizedString(m_weightInfo ? "modify_completed" : "save_completed"));
}

void QZVWeightViewController::alertViewClickedButtonAtIndex(ui::AlertView *alert, qint64 buttonIndex)
{
    // Only the day-taken alert, told by its message, and only its cancel button index lead to
    // replacing.
    if (buttonIndex == alert->cancelButtonIndex() && alert->message() == LocalizedString("date_have_weight"))
        replaceDayRecord();
}

void QZVWeightViewController::replaceDayRecord()
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    QZVMainPageRecordedInfo &record = m_mainPageRecordedInfo;
    // The key the screen opened with, to tell afterwards whether the record moved onto another
    // one.
    const QString openedKey = record.infoKey;
    // Taking the day record's key and flag makes the modify overwrite that record with this
    // weight.
    if (const auto dayRecord = center->weightInfoWithTimeStamp(double(record.timeDate))) {
        record.infoKey = dayRecord->infoKey;
        record.infoStatusFlag = dayRecord->infoStatusFlag;
    }
    if (record.infoStatusFlag == QZVRecordStatusFlagSynced)
        record.infoStatusFlag = QZVRecordStatusFlagUpdated;
    const bool stored = center->recordedInfoModified(&record);
    // An edited weight moved onto another day's record: the record it was opened as goes,
    // so the day it left keeps no weight.
    if (stored && m_weightInfo && openedKey != record.infoKey) {
        QZVMainPageRecordedInfo opened = *m_weightInfo;
        RecordEditorSupport::deleteRecord(opened);
    }
    RecordEditorSupport::finishStoring(this, stored, LocalizedString("modify_completed"));
}

void QZVWeightViewController::backToSelectedDay()
{
    // Hands the record's day and the reload flag to the main page.
    RecordEditorSupport::handBack(m_mainPageRecordedInfo.timeDate, m_isReloadData);
}

void QZVWeightViewController::popBackEventWillHappen()
{
    // Handed before the pop, so the main page finds the day when it reappears.
    backToSelectedDay();
    BaseViewController::popBackEventWillHappen();
}
