// The day page's rows, row heights and section header.

#include "QZVMainPageTableView.h"

#include "DayAirQualitySource.h"
#include "mainpage/cells/MainPageCellMaker.h"
#include "mainpage/cells/QZVHealthStepCell.h"
#include "mainpage/cells/QZVMainPageDateInfoHeaderView.h"
#include "mainpage/cells/QZVMainPageDistanceBubbleView.h"
#include "mainpage/cells/QZVMainPageFeelingTableViewCell.h"
#include "mainpage/cells/QZVMainPageHeaderTableViewCell.h"
#include "mainpage/cells/QZVMainPageSportTableViewCell.h"
#include "mainpage/cells/QZVMainPageWeightTableViewCell.h"

#include "platform/CheckedNumber.h"
#include "platform/Localization.h"
#include "platform/MainQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/categories/ViewGeometry.h"
#include "shell/charts/BOCircleGaugeView.h"
#include "shell/controls/QZVSizeAdaptiveLabel.h"
#include "shell/screens/QZVGPSSportCellRecordReceiver.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/Size.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Added below the measured summary sentence in summaryRowHeight, so a sentence measuring 40 gives
// a row of 140.
constexpr double summaryRowExtra = 100;
// The five constants below feed feelingRowHeight: a note measuring 65 with a picture gives
// trunc(65 - 5) + 240 + 40 = 340, while no note and no picture give 0 + 15 + 40 = 55.
constexpr double feelingPictureHeight = 240;
constexpr double feelingNoPictureHeight = 15;
constexpr double feelingRowExtra = 40;
constexpr double feelingNoteReduction = 5;

// Holds the page's one header while the table shows it; the table deletes its section views
// on every reload, the header is kept.
class HeaderHolder : public ui::View
{
public:
    // Sized to the header and placed at the origin. The header is first taken out of whatever
    // holds it, normally the holder from the previous reload, then reset to (0, 0) so it sits at
    // the holder's top-left.
    explicit HeaderHolder(ui::View *header)
        : m_header(header)
    {
        setFrame(QRectF(QPointF(0, 0), header->frame().size()));
        header->removeFromSuperview();
        ViewGeometry::setOrigin(header, QPointF(0, 0));
        addSubview(header);
    }
    // Takes the header out before the holder goes, so the table's deletion of section views does
    // not take the kept header with it. It does this only if the header is still its own child, so
    // that an older holder being deleted never pulls the header out of the newer holder that now
    // shows it.
    ~HeaderHolder() override
    {
        if (m_header && m_header->superview() == this)
            m_header->removeFromSuperview();
    }

private:
    // Guarded so the destructor sees null if the header was destroyed elsewhere.
    QPointer<ui::View> m_header;
};

// The local day string of a timestamp. It serves both as the key of the air-quality cache and for
// comparing the page's day with today.
QString dayKey(double timeStamp)
{
    return BOTimeStampAssistor::localStringWithTimeStamp(timeStamp);
}

} // namespace

// Row 0 is the summary and row 1 the health-store card, then one row per record, so a day with no
// records still has two rows. The section argument is ignored.
qint64 QZVMainPageTableView::tableViewNumberOfRowsInSection(ui::TableView *, qint64)
{
    return m_recordedInfos.size() + 2;
}

// A reused cell of that identifier when the table has one, otherwise a fresh one from
// MainPageCellMaker.
ui::TableViewCell *QZVMainPageTableView::dequeueCell(const QString &identifier)
{
    if (ui::TableViewCell *cell = m_tableView->dequeueReusableCellWithIdentifier(identifier))
        return cell;
    return MainPageCellMaker::cellWithIdentifier(identifier);
}

// The row layout must match tableViewHeightForRowAtIndexPath: rows 0 and 1 are fixed, and row n
// shows m_recordedInfos[n - 2].
ui::TableViewCell *QZVMainPageTableView::tableViewCellForRowAtIndexPath(ui::TableView *, const ui::IndexPath &indexPath)
{
    if (indexPath.row == 0) {
        // The static casts rely on each identifier yielding its own cell class.
        auto *cell = static_cast<QZVMainPageHeaderTableViewCell *>(
            dequeueCell(QString::fromLatin1(QZVMainPageHeaderTableViewCell::cellReuseIdentifier)));
        cell->setValues(m_dailyStepInfos);
        return cell;
    }
    if (indexPath.row == 1) {
        auto *cell = static_cast<QZVHealthStepCell *>(dequeueCell(QZVHealthStepCell::cellIdentifier()));
        cell->setStepCount(m_stepCount);
        return cell;
    }
    const QZVMainPageRecordedInfo &record = m_recordedInfos.at(indexPath.row - 2);
    switch (record.infoType) {
    case QZVRecordTypeSport: {
        auto *cell = static_cast<QZVMainPageSportTableViewCell *>(
            dequeueCell(QString::fromLatin1(QZVMainPageSportTableViewCell::cellReuseIdentifier)));
        cell->setSportRecordedInfo(record);
        return cell;
    }
    case QZVRecordTypeFeeling: {
        auto *cell = static_cast<QZVMainPageFeelingTableViewCell *>(
            dequeueCell(QString::fromLatin1(QZVMainPageFeelingTableViewCell::cellReuseIdentifier)));
        // Set on every fill because a reused feeling cell may come from another page; photo taps
        // then reach this page's feelingImageViewTap.
        cell->setDelegate(this);
        cell->setFeelingRecordedInfo(record);
        return cell;
    }
    case QZVRecordTypeWeight: {
        auto *cell = static_cast<QZVMainPageWeightTableViewCell *>(
            dequeueCell(QString::fromLatin1(QZVMainPageWeightTableViewCell::cellReuseIdentifier)));
        cell->setWeights(m_weights);
        cell->setWeightRecordedInfo(record);
        return cell;
    }
    // Every other record type uses the GPS cell. If the cell is not a record receiver, it is
    // returned unfilled.
    default: {
        ui::TableViewCell *cell = dequeueCell(QString::fromLatin1(QZVGPSSportCellRecordReceiver::cellReuseIdentifier));
        if (auto *receiver = dynamic_cast<QZVGPSSportCellRecordReceiver *>(cell))
            receiver->setGPSRecordedInfo(record);
        return cell;
    }
    }
}

// Measures the summary sentence with the header cell's font, word-wrapped at the width the cell
// gives its sentence on a page of this width, and adds summaryRowExtra.
double QZVMainPageTableView::summaryRowHeight(const QVariantList &dailyStepInfos, double width)
{
    const QString sentence = QZVMainPageHeaderTableViewCell::summarySentence(dailyStepInfos);
    const QSizeF size = Size::stringSizeWithFont(sentence, QZVMainPageHeaderTableViewCell::sentenceFont(),
                                                 QZVMainPageHeaderTableViewCell::sentenceWidth(width),
                                                 Size::LineBreakMode::ByWordWrapping);
    return size.height() + summaryRowExtra;
}

double QZVMainPageTableView::feelingRowHeight(const QZVMainPageRecordedInfo &record, double width)
{
    const double note = record.feeling.isEmpty()
        ? 0
        : std::trunc(QZVMainPageFeelingTableViewCell::noteHeight(record.feeling, width) - feelingNoteReduction);
    const double picture = record.imgUrl.isEmpty() ? feelingNoPictureHeight : feelingPictureHeight;
    return picture + note + feelingRowExtra;
}

// Heights follow the same row mapping as the cells, measured at the page's current frame width.
double QZVMainPageTableView::tableViewHeightForRowAtIndexPath(ui::TableView *, const ui::IndexPath &indexPath)
{
    const double width = frame().width();
    if (indexPath.row == 0)
        return summaryRowHeight(m_dailyStepInfos, width);
    if (indexPath.row == 1)
        return QZVHealthStepCell::rowHeight();
    const QZVMainPageRecordedInfo &record = m_recordedInfos.at(indexPath.row - 2);
    switch (record.infoType) {
    case QZVRecordTypeFeeling:
        return feelingRowHeight(record, width);
    case QZVRecordTypeWeight:
        return weightRowHeight;
    case QZVRecordTypeSport:
        return sportRowHeight;
    default:
        return gpsRowHeight;
    }
}

double QZVMainPageTableView::tableViewHeightForHeaderInSection(ui::TableView *, qint64)
{
    return QZVMainPageDateInfoHeaderView::headerHeight;
}

double QZVMainPageTableView::tableViewHeightForFooterInSection(ui::TableView *, qint64)
{
    return sectionFooterHeight;
}

// Made once, at the page width of its first call. The QPointer lets a destroyed header be made
// again.
QZVMainPageDateInfoHeaderView *QZVMainPageTableView::dateInfoHeaderView()
{
    if (!m_dateInfoHeaderView)
        m_dateInfoHeaderView = new QZVMainPageDateInfoHeaderView(QRectF(0, 0, frame().width(), QZVMainPageDateInfoHeaderView::headerHeight));
    return m_dateInfoHeaderView;
}

// Every call refills the one shared header and wraps it in a new holder. That holder is the view
// the table deletes at its next reload.
ui::View *QZVMainPageTableView::tableViewViewForHeaderInSection(ui::TableView *, qint64)
{
    fillHeader();
    return new HeaderHolder(dateInfoHeaderView());
}

// A blank spacer of sectionFooterHeight, with its background set to a default-constructed QColor.
ui::View *QZVMainPageTableView::tableViewViewForFooterInSection(ui::TableView *, qint64)
{
    auto *footer = new ui::View(QRectF(0, 0, frame().width(), sectionFooterHeight));
    footer->setBackgroundColor(QColor());
    return footer;
}

// The date and air-quality line are always refreshed. The step figures need at least four
// step-info entries: entry 0 is the step count and the completion rate is steps over the user's
// step target, so 6000 of 8000 gives 0.75. Kilocalories from entry 2 become 0 if the checked
// conversion fails.
void QZVMainPageTableView::fillHeader()
{
    QZVMainPageDateInfoHeaderView *header = dateInfoHeaderView();
    header->setDateTimeStamp(double(m_dateTimeStamp));
    fillAirQuality();
    if (m_dailyStepInfos.size() < 4)
        return;
    const float target = QZVUserInfo::sharedUserInfo()->sportStepTarget().toFloat();
    const qint64 steps = m_dailyStepInfos.at(0).toLongLong();
    const double rate = double(float(steps) / target);
    header->completeRateCircleView()->setValue(rate);
    const qint64 kilocalories = CheckedNumber::toInteger(m_dailyStepInfos.at(2).toDouble(), "day kilocalories").value_or(0);
    header->showFigures(steps, m_dailyStepInfos.at(1).toDouble(), kilocalories);
}

void QZVMainPageTableView::fillAirQuality()
{
    ui::Label *label = dateInfoHeaderView()->weatherLabel();
    // isToday compares day strings rather than timestamps, so any time of the current local day
    // matches.
    const QString pageDay = dayKey(double(m_dateTimeStamp));
    const double now = BOTimeStampAssistor::getCurrentTime();
    const bool isToday = pageDay == dayKey(now);
    // Read before m_airQualityDay is updated, so only the first fill after a re-dating counts as a
    // change.
    const bool dayChanged = m_airQualityDay != m_dateTimeStamp;
    m_airQualityDay = m_dateTimeStamp;
    const QVariantMap cache = m_weatherInfo->weatherFileInfosDic();
    const auto entry = cache.constFind(pageDay);
    // A missing key yields an invalid QVariant, which weatherDescriptionWithAqi turns into no
    // text.
    if (const std::optional<QString> text = weatherDescriptionWithAqi(entry == cache.constEnd() ? QVariant() : *entry)) {
        label->setText(*text);
        return;
    }
    // A past day without a usable entry shows the localized "no_pm2_5" text.
    if (!isToday) {
        label->setText(LocalizedString(QStringLiteral("no_pm2_5")));
        return;
    }
    // Today without an entry: a page newly dated to today asks again and waits for the answer;
    // a page that stays on today keeps its text until the lookup reloads it.
    if (dayChanged) {
        label->setText(LocalizedString(QStringLiteral("no_pm2_5")));
        // Asked from the main queue: the source may answer at once, and its answer reloads
        // the table, which is filling this header now.
        QPointer<QZVMainPageTableView> page(this);
        // The queued request runs only if the page still exists and has not been re-dated and
        // refilled for a different day since the request was queued.
        MainQueue::async([page, pageDay] {
            if (page && page->m_dateTimeStamp == page->m_airQualityDay)
                page->m_weatherInfo->weatherDescription(pageDay);
        });
    }
}

// A string counts by its leading digits, so " 87 µg" gives 87, which falls in fine_in. Any other
// entry must convert to a number; an invalid or null entry, or a failed checked conversion, gives
// no text. The bands are upper-inclusive: 50 is excellent, 51 fine, 150 slight, 151 middle and 201
// serious.
std::optional<QString> QZVMainPageTableView::weatherDescriptionWithAqi(const QVariant &entry)
{
    std::optional<qint64> index;
    if (entry.typeId() == QMetaType::QString) {
        // A text counts when it begins with digits; what follows them is ignored.
        static const QRegularExpression leadingDigits(QStringLiteral("^\\s*(\\d+)"));
        const QRegularExpressionMatch match = leadingDigits.match(entry.toString());
        if (match.hasMatch())
            index = CheckedNumber::toInteger(match.captured(1), "air-quality index", 0);
    } else if (entry.isValid() && !entry.isNull() && entry.canConvert<double>()) {
        index = CheckedNumber::toInteger(entry.toDouble(), "air-quality index", 0);
    }
    if (!index)
        return std::nullopt;
    if (*index <= 50)
        return LocalizedString(QStringLiteral("excellent_in"));
    if (*index <= 100)
        return LocalizedString(QStringLiteral("fine_in"));
    if (*index <= 150)
        return LocalizedString(QStringLiteral("slightly_pollution_in"));
    if (*index <= 200)
        return LocalizedString(QStringLiteral("middle_pollution_in"));
    return LocalizedString(QStringLiteral("serious_pollution_in"));
}

// The source calls this once it holds the day's entry. The reload rebuilds the section header,
// which refills the air-quality line from the cache. The page's day is unchanged by then, so
// fillAirQuality sends no new request and the reload does not repeat.
void QZVMainPageTableView::weatherInfoDescription(const QString &dayKey)
{
    Q_UNUSED(dayKey);
    m_tableView->reloadData();
}
