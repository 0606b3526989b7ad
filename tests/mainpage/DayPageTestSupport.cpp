/*
 * Provides what the day-page tests share: a photo album that MoodPhotoLibrary's factory routes the
 * mood cells to, and the DayPageTest fixture with its store, weather-file and table helpers. The
 * album holds each asset request and answers it only when a test calls answerAll, on a thread of
 * its own, so its state is kept under a mutex. Every store helper goes through storeRecord, which
 * fills the fields common to all kinds and then lets a Fill callback set the fields of one kind
 * before saving. showPage, cellAt and the row queries read back what the page built.
 */
#include "DayPageTestSupport.h"

#include "platform/Environment.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/LocalCalendar.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <thread>

FakePhotoAlbum &FakePhotoAlbum::shared()
{
    // One album for the whole process; install clears its state for each test.
    static FakePhotoAlbum album;
    return album;
}

namespace {

class FakeLibrary : public MoodPhotoLibrary
{
public:
    void assetForURL(const QUrl &assetURL, ResultBlock resultBlock, FailureBlock failureBlock) override
    {
        // The request is not answered here: its URL and both callbacks are kept until answerAll.
        FakePhotoAlbum::shared().hold({assetURL, std::move(resultBlock), std::move(failureBlock)});
    }
};

} // namespace

void FakePhotoAlbum::install()
{
    {
        // Cleared in an inner block, so the lock is released before the factory is set.
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
        m_pending.clear();
        m_requested.clear();
    }
    MoodPhotoLibrary::setFactory([] { return std::make_unique<FakeLibrary>(); });
}

void FakePhotoAlbum::uninstall()
{
    MoodPhotoLibrary::setFactory({});
}

// Entries are keyed by the URL string, and answerAll looks them up with the request URL's
// toString(), so the key must be in that form.
void FakePhotoAlbum::put(const QString &url, const Entry &entry)
{
    QMutexLocker lock(&m_mutex);
    m_entries.insert(url, entry);
}

void FakePhotoAlbum::hold(Request request)
{
    QMutexLocker lock(&m_mutex);
    // m_requested keeps every URL ever asked for, while answerAll empties m_pending.
    m_requested.append(request.url);
    m_pending.append(std::move(request));
}

int FakePhotoAlbum::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_requested.size());
}

QList<QUrl> FakePhotoAlbum::requestedUrls() const
{
    QMutexLocker lock(&m_mutex);
    return m_requested;
}

void FakePhotoAlbum::answerAll()
{
    QList<Request> pending;
    QHash<QString, Entry> entries;
    {
        QMutexLocker lock(&m_mutex);
        // Takes the pending requests and a copy of the entries under the lock, then answers
        // without holding it. A callback that asks again reaches hold without blocking, and its
        // request waits for the next answerAll.
        pending.swap(m_pending);
        entries = m_entries;
    }
    std::thread albumThread([&pending, &entries] {
        for (const Request &request : std::as_const(pending)) {
            // A URL with no entry gets the default Entry, whose kind is Missing, and is answered
            // with no asset.
            const Entry entry = entries.value(request.url.toString());
            switch (entry.kind) {
            case Kind::Photo: {
                // A photo is a solid picture of the entry's size and colour; the asset's first
                // field is true for a photo and false for a video.
                QImage picture(entry.size, QImage::Format_RGB32);
                picture.fill(entry.colour);
                request.result(MoodPhotoLibrary::Asset{true, ui::Image(picture)});
                break;
            }
            case Kind::Video:
                request.result(MoodPhotoLibrary::Asset{false, ui::Image()});
                break;
            case Kind::Missing:
                request.result(std::nullopt);
                break;
            case Kind::Refused:
                // A refusal goes to the failure block with an error text instead of the result
                // block.
                request.failure(QStringLiteral("Error Domain=ALAssetsLibraryErrorDomain Code=-3311 \"User denied access\""));
                break;
            }
        }
    });
    // The join waits until every callback has run; sendPostedEvents then delivers what they posted
    // to the main thread.
    albumThread.join();
    QCoreApplication::sendPostedEvents();
}

void DayPageTest::SetUp()
{
    UiTestWorld::SetUp();
    FakePhotoAlbum::shared().install();
    // Each test starts from a target of 10000 steps.
    setStepTarget(10000);
}

void DayPageTest::TearDown()
{
    // The page is deleted before the album and the base world are torn down.
    delete page;
    page = nullptr;
    FakePhotoAlbum::shared().uninstall();
    UiTestWorld::TearDown();
}

qint64 DayPageTest::today()
{
    return day(2016, 5, 10);
}

qint64 DayPageTest::day(int year, int month, int dayOfMonth)
{
    return LocalCalendar::midnight(year, month, dayOfMonth);
}

QZVMainPageRecordedInfo DayPageTest::storeRecord(qint64 type, qint64 dayStart, int hour, int minute, const Fill &fill)
{
    QZVMainPageRecordedInfo record;
    // Each record gets a fresh infoKey, so storing the same segment twice gives two separate
    // records, which the page then has to drop as repeats.
    record.infoKey = QZVDataCenter::defaultCenter()->infoKeyCreate();
    record.infoType = type;
    record.timeDate = dayStart;
    // The start is turned from a clock time into a timestamp by LocalCalendar, so 01:30 on the
    // summer-time day maps to the right moment.
    record.timeStart = LocalCalendar::clockTimeOnDay(dayStart, hour * 3600 + minute * 60);
    // The Fill callback is optional; without it only the common fields are set.
    if (fill)
        fill(record);
    QZVDataCenter::defaultCenter()->saveRecordInfoToDataBaseDirectly(&record);
    return record;
}

QZVMainPageRecordedInfo DayPageTest::storeSegment(qint64 dayStart, int hour, int minute, qint64 steps)
{
    return storeRecord(QZVRecordTypeSport, dayStart, hour, minute, [steps](QZVMainPageRecordedInfo &r) {
        r.stepCount = steps;
        r.timeDuration = 30;
        // 0.7 metres and 0.04 kilocalories per step, with 30 as the duration: 500 steps give 350
        // and 20.
        r.distance = double(steps) * 0.7;
        r.calorie = double(steps) * 0.04;
    });
}

QZVMainPageRecordedInfo DayPageTest::storeSport(qint64 dayStart, int hour, int minute, qint64 sportType, qint64 minutes)
{
    return storeRecord(QZVRecordTypeSport, dayStart, hour, minute, [sportType, minutes](QZVMainPageRecordedInfo &r) {
        r.sportType = sportType;
        r.timeDuration = minutes;
        // 5.5 kilocalories per minute: 30 minutes give 165.
        r.calorie = double(minutes) * 5.5;
    });
}

QZVMainPageRecordedInfo DayPageTest::storeWeight(qint64 dayStart, int hour, int minute, const QString &weight)
{
    return storeRecord(QZVRecordTypeWeight, dayStart, hour, minute, [weight](QZVMainPageRecordedInfo &r) { r.weight = weight; });
}

QZVMainPageRecordedInfo DayPageTest::storeMood(qint64 dayStart, int hour, int minute, const QString &note, const QString &imgUrl)
{
    return storeRecord(QZVRecordTypeFeeling, dayStart, hour, minute, [note, imgUrl](QZVMainPageRecordedInfo &r) {
        r.feeling = note;
        r.imgUrl = imgUrl;
    });
}

void DayPageTest::storeDayTotal(qint64 dayStart, qint64 steps, double distance, double calorie)
{
    // The total is stored at 00:00 of the day, with all-sources statistics.
    storeRecord(QZVRecordTypeStepStatistics, dayStart, 0, 0, [=](QZVMainPageRecordedInfo &r) {
        r.statistics = QZVRecordStatisticsAllSources;
        r.stepCount = steps;
        r.distance = distance;
        r.calorie = calorie;
    });
}

void DayPageTest::setStepTarget(qint64 target)
{
    QZVUserInfo::sharedUserInfo()->setSportStepTarget(target);
}

void DayPageTest::writeWeatherFile(const QVariantMap &entries)
{
    // The entries are written as one compact JSON object.
    writeWeatherFileText(QJsonDocument(QJsonObject::fromVariantMap(entries)).toJson(QJsonDocument::Compact));
}

void DayPageTest::writeWeatherFileText(const QByteArray &contents)
{
    // Creates the documents directory if needed; Truncate replaces any earlier file.
    QDir().mkpath(Environment::documentsDirectory());
    QFile file(QDir(Environment::documentsDirectory()).filePath(QStringLiteral("weatherFile.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

QZVMainPageTableView *DayPageTest::showPage(qint64 dayStart)
{
    // Deletes any earlier page, so a test may call showPage more than once.
    delete page;
    page = new QZVMainPageTableView(ui::Window::screenBounds());
    window->addSubview(page);
    page->setDateTimeStamp(dayStart);
    // Settles after dating the page, so the loads it queued have finished before the test looks.
    settle();
    return page;
}

ui::TableViewCell *DayPageTest::cellAt(qint64 row)
{
    // Scrolls the row into sight and settles, so the table has a cell for it before one is asked
    // for.
    page->tableView()->scrollToRowAtIndexPath(ui::IndexPath{0, row}, ui::TableViewScrollPosition::Top, false);
    settle();
    return page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row});
}

qint64 DayPageTest::rowCount() const
{
    return page->tableView()->numberOfRowsInSection(0);
}

double DayPageTest::rowHeight(qint64 row) const
{
    return page->tableView()->rectForRowAtIndexPath(ui::IndexPath{0, row}).height();
}
