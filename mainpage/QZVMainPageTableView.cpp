/*
 * Shows one day's records as a table that has this view as its data source and delegate.
 * setDateTimeStamp reads that day's step count, records, weights and step statistics from the data
 * center. It keeps only the kinds of record that have a row and puts the band's step segments
 * last, with repeats removed, then reloads. It then asks HealthKit for the day's steps and reloads
 * again if the count has changed. A tap on a mood photo opens it full screen over a black mask,
 * and a tap on the mask closes it. A request counter drops photo answers that arrive late.
 */
#include "QZVMainPageTableView.h"

#include "DayAirQualitySource.h"
#include "QZVMainPageTableViewDelegate.h"
#include "mainpage/cells/MoodPhotoLibrary.h"
#include "mainpage/cells/QZVMainPageDateInfoHeaderView.h"

#include "platform/Localization.h"
#include "platform/MainQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/health/HealthKitAssistor.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QDebug>

namespace {

// The mask closes over 0.35 s while it grows to twice its size and fades out.
constexpr double maskClosingSeconds = 0.35;
constexpr double maskClosingScale = 2;

// A sport record with sportType 0 counts as one of the band's step segments.
bool isBandStepSegment(const QZVMainPageRecordedInfo &record)
{
    return record.infoType == QZVRecordTypeSport && record.sportType == 0;
}

// The kinds of record that have a row.
bool hasRow(const QZVMainPageRecordedInfo &record)
{
    return record.infoType == QZVRecordTypeSport || record.infoType == QZVRecordTypeWeight
        || record.infoType == QZVRecordTypeFeeling || record.infoType == QZVRecordTypeGPSSport;
}

} // namespace

// The table and the air-quality lookup are made at once. Step statistics are read for time stamp 0
// until setDateTimeStamp gives a day.
QZVMainPageTableView::QZVMainPageTableView(const QRectF &frame)
    : ui::View(frame)
{
    tableViewLoad();
    m_dailyStepInfos = QZVDataCenter::defaultCenter()->dailyStepStatisticsInfoWithTimeStamp(0);
}

QZVMainPageTableView::~QZVMainPageTableView()
{
    // The header moves between the table's section views; it belongs to the page.
    delete m_dateInfoHeaderView.data();
    // The mask lives in the window, not in this view, so it is released separately.
    if (m_maskView)
        m_maskView->deleteLater();
}

void QZVMainPageTableView::tableViewLoad()
{
    m_library = MoodPhotoLibrary::create();
    m_tableView = new ui::TableView(QRectF(QPointF(0, 0), frame().size()), ui::TableViewStyle::Plain);
    m_tableView->setBackgroundColor(QColor());
    m_tableView->setDataSource(this);
    m_tableView->setTableDelegate(this);
    m_tableView->setShowsHorizontalScrollIndicator(false);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_tableView->setAutoresizingMask(ui::FlexibleHeight | ui::FlexibleWidth);
    addSubview(m_tableView);
    weatherInfoLoad();
}

void QZVMainPageTableView::weatherInfoLoad()
{
    // The listener captures only a guarded pointer, so an answer that arrives after the page is
    // gone does nothing.
    QPointer<QZVMainPageTableView> page(this);
    m_weatherInfo = DayAirQualitySource::create([page](const QString &dayKey) {
        if (page)
            page->weatherInfoDescription(dayKey);
    });
    const double now = BOTimeStampAssistor::getCurrentTime();
    // Air quality is looked up for today, whatever day the page later shows.
    m_airQualityDay = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(now));
    // Removing the dashes from the date text gives the day key that the source expects.
    m_weatherInfo->weatherDescription(BOTimeStampAssistor::getDateStringWithTimeStamp(now).remove(QLatin1Char('-')));
}

void QZVMainPageTableView::setDateTimeStamp(qint64 dayStart)
{
    QZVDataCenter *dataCenter = QZVDataCenter::defaultCenter();
    m_dateTimeStamp = dayStart;
    // A negative count from the store is shown as 0.
    m_stepCount = quint64(std::max<qint64>(0, dataCenter->dailyHealthStepCountWithTimeStamp(double(dayStart))));
    QList<QZVMainPageRecordedInfo> records = dataCenter->dailyRecordInfosWithTimeStamp(double(dayStart));
    m_weights = dataCenter->weightValueListWithTimeStamp(double(dayStart));
    m_dailyStepInfos = dataCenter->dailyStepStatisticsInfoWithTimeStamp(double(dayStart));

    // The user's entries keep their order; the band's segments follow them, repeats dropped.
    m_recordedInfos.clear();
    QList<QZVMainPageRecordedInfo> segments;
    for (const QZVMainPageRecordedInfo &record : std::as_const(records)) {
        if (!hasRow(record))
            continue;
        if (isBandStepSegment(record))
            segments.append(record);
        else
            m_recordedInfos.append(record);
    }
    // The segments are added after the user's own entries.
    m_recordedInfos.append(deleteDuplicateRecordInfoInArray(segments));
    reloadData();
    // Runs after the reload, so the stored count shows before the HealthKit answer arrives.
    refreshHealthStepInfo();
}

// Marks each later segment that has the same start and step count as an earlier one, so the first
// copy is kept. Example: A(10, 5), B(10, 5), C(10, 6) marks only B. Removal runs from the back so
// the indexes still to be removed stay valid. The list is changed in place and returned.
QList<QZVMainPageRecordedInfo> &QZVMainPageTableView::deleteDuplicateRecordInfoInArray(QList<QZVMainPageRecordedInfo> &segments)
{
    QList<bool> repeated(segments.size(), false);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        for (qsizetype j = i + 1; j < segments.size(); ++j) {
            if (segments.at(i).timeStart == segments.at(j).timeStart && segments.at(i).stepCount == segments.at(j).stepCount)
                repeated[j] = true;
        }
    }
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        if (repeated.at(i))
            segments.removeAt(i);
    }
    return segments;
}

void QZVMainPageTableView::reloadData()
{
    m_tableView->reloadData();
    // Stops a pull-to-refresh spinner once the new rows are in.
    if (ui::RefreshControl *refresh = m_tableView->refreshControl(); refresh && refresh->isRefreshing())
        refresh->endRefreshing();
}

void QZVMainPageTableView::refreshHealthStepInfo()
{
    // The count at the time of asking, compared with the answer so an unchanged count does not
    // cause a reload.
    const quint64 storedCount = m_stepCount;
    QPointer<QZVMainPageTableView> page(this);
    HealthKitAssistor::sharedAssistor()->queryStepCountInfoForDateTimeStamp(
        m_dateTimeStamp, [page, storedCount](const std::optional<QZVMainPageRecordedInfo> &info) {
            if (!info)
                return;
            // The answer comes on the store's thread: the page's day is read on the main queue.
            const QZVMainPageRecordedInfo record = *info;
            MainQueue::async([page, storedCount, record] {
                if (!page)
                    return;
                const qint64 day = qint64(BOTimeStampAssistor::timeStampOfDayBeginningWithTimeStamp(double(record.timeDate)));
                // The page may have moved to another day while the query ran; such an answer is
                // dropped.
                if (day != page->m_dateTimeStamp)
                    return;
                QZVDataCenter *dataCenter = QZVDataCenter::defaultCenter();
                // While cloud sync holds the store, the answer is neither saved nor shown.
                if (dataCenter->cloudSynchronizeLocked())
                    return;
                // Saved even when the count matches, before the comparison below.
                dataCenter->stepStatisticsInfoSaveToDataBase(&record);
                // A negative or unchanged count ends here without a reload.
                if (record.stepCount < 0 || quint64(record.stepCount) == storedCount)
                    return;
                // The count and statistics are read back from the store after the save, not taken
                // from the answer.
                page->m_stepCount = quint64(std::max<qint64>(0, dataCenter->dailyHealthStepCountWithTimeStamp(double(day))));
                page->m_dailyStepInfos = dataCenter->dailyStepStatisticsInfoWithTimeStamp(double(day));
                page->reloadData();
            });
        });
}

void QZVMainPageTableView::tableViewDidSelectRowAtIndexPath(ui::TableView *tableView, const ui::IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    // While cloud sync holds the store, a tap only shows an alert.
    if (QZVDataCenter::defaultCenter()->cloudSynchronizeLocked()) {
        auto *alert = new ui::AlertView(LocalizedString(QStringLiteral("accessibility_prompt_title")),
                                        LocalizedString(QStringLiteral("ps_cloud_sync_wait")), nullptr,
                                        LocalizedString(QStringLiteral("ok")));
        alert->show();
        return;
    }
    // The first two rows are not records: row 2 maps to record 0, and row 5 to record 3.
    const qint64 index = indexPath.row - 2;
    if (index < 0 || index >= m_recordedInfos.size())
        return;
    if (m_delegate)
        m_delegate->selectedCell(m_recordedInfos.at(index));
}

void QZVMainPageTableView::feelingImageViewTap(const QUrl &assetURL)
{
    // Falls back to the key window when the page is not in one; with neither, nothing opens.
    ui::Window *screen = window() ? window() : ui::Window::keyWindow();
    if (!screen)
        return;
    // An open mask is replaced, not stacked.
    if (m_maskView)
        m_maskView->deleteLater();
    m_maskView = new ui::Control(ui::Window::screenBounds());
    m_maskView->setBackgroundColor(Qt::black);
    m_maskView->setAlpha(1);
    m_maskView->addGestureRecognizer(new ui::TapGestureRecognizer([page = QPointer<QZVMainPageTableView>(this)] {
        if (page)
            page->maskViewTap();
    }));
    auto *imageView = new ui::ImageView(m_maskView->bounds());
    imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Tag 1 is how showFullScreenPhoto finds this image view again.
    imageView->setTag(1);
    m_maskView->addSubview(imageView);
    screen->addSubview(m_maskView, ui::Window::Level::Cover);

    // Each tap gets a new number, so only the answer to the latest request can fill the mask.
    const quint64 request = ++m_photoRequest;
    QPointer<QZVMainPageTableView> page(this);
    m_library->assetForURL(
        assetURL,
        [page, request](const std::optional<MoodPhotoLibrary::Asset> &asset) {
            // With no asset, or an asset that is not a photo, the mask stays black until it is
            // tapped.
            if (!asset || !asset->isPhoto)
                return;
            const ui::Image image = asset->fullScreenImage;
            MainQueue::async([page, request, image] {
                if (page && page->m_photoRequest == request)
                    page->showFullScreenPhoto(image);
            });
        },
        [](const QString &errorDescription) { qWarning().noquote() << QStringLiteral("eror %1").arg(errorDescription); });
}

void QZVMainPageTableView::showFullScreenPhoto(const ui::Image &image)
{
    // Stops when the mask has closed, and for a null image or zero width, which would divide by
    // zero below.
    if (!m_maskView || image.isNull() || image.size().width() <= 0)
        return;
    ui::View *imageView = m_maskView->viewWithTag(1);
    static_cast<ui::ImageView *>(imageView)->setImage(image);
    const double width = ui::Window::screenBounds().width();
    const QPointF centre = imageView->center();
    // Fits the screen width and keeps the aspect ratio: a width of 320 and a 1000 × 750 image give
    // a height of 240. The view then returns to its old centre.
    imageView->setFrame(QRectF(0, 0, width, width * image.size().height() / image.size().width()));
    imageView->setCenter(centre);
}

void QZVMainPageTableView::maskViewTap()
{
    QPointer<ui::Control> mask = m_maskView;
    if (!mask)
        return;
    // Cleared first, so a new photo tap opens a fresh mask while this one is still closing.
    m_maskView = nullptr;
    // Makes any photo answer still on its way out of date.
    ++m_photoRequest;
    // A second tap during the animation would otherwise start another close.
    mask->setUserInteractionEnabled(false);
    ui::Animation::animate(
        maskClosingSeconds,
        [mask] {
            mask->setTransform(ui::Transform::makeScale(maskClosingScale, maskClosingScale));
            mask->setAlpha(0);
        },
        [mask](bool) {
            // The mask may already have been deleted elsewhere, for example by the destructor.
            if (mask) {
                mask->removeFromSuperview();
                mask->deleteLater();
            }
        });
}

// Null when no mask is open, including while one is closing.
ui::Control *QZVMainPageTableView::maskView() const
{
    return m_maskView;
}
