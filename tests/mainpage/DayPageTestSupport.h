#pragma once

#include "ui/UiTestSupport.h"

#include "mainpage/QZVMainPageTableView.h"
#include "mainpage/cells/MoodPhotoLibrary.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "store/model/QZVMainPageRecordedInfo.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

// The photo album as the mood rows see it: pictures by asset URL, held answers that a test
// releases (from another thread, as the album answers), and the requests made.
class FakePhotoAlbum
{
public:
    enum class Kind { Photo, Video, Missing, Refused };
    struct Entry {
        Kind kind = Kind::Missing;
        QSize size;
        QColor colour = Qt::darkCyan;
    };

    static FakePhotoAlbum &shared();

    // Installs the album as every new library's and forgets earlier pictures and requests.
    void install();
    void uninstall();
    void put(const QString &url, const Entry &entry);
    // Answers every held request from a thread of its own and waits until the answers have
    // been handed to the main queue; then runs the main queue.
    void answerAll();
    int requestCount() const;
    QList<QUrl> requestedUrls() const;

    struct Request {
        QUrl url;
        MoodPhotoLibrary::ResultBlock result;
        MoodPhotoLibrary::FailureBlock failure;
    };
    void hold(Request request);

private:
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    QList<Request> m_pending;
    QList<QUrl> m_requested;
};

// A test world with a record store, the day's records and a day page on the window.
class DayPageTest : public UiTestWorld
{
protected:
    void SetUp() override;
    void TearDown() override;

    // 2016-05-10, the test world's today, and other days.
    static qint64 today();
    static qint64 day(int year, int month, int dayOfMonth);
    using Fill = std::function<void(QZVMainPageRecordedInfo &)>;
    // Stores a record of a kind at a clock time of a day.
    static QZVMainPageRecordedInfo storeRecord(qint64 type, qint64 dayStart, int hour, int minute, const Fill &fill = {});
    static QZVMainPageRecordedInfo storeSegment(qint64 dayStart, int hour, int minute, qint64 steps);
    static QZVMainPageRecordedInfo storeSport(qint64 dayStart, int hour, int minute, qint64 sportType, qint64 minutes);
    static QZVMainPageRecordedInfo storeWeight(qint64 dayStart, int hour, int minute, const QString &weight);
    static QZVMainPageRecordedInfo storeMood(qint64 dayStart, int hour, int minute, const QString &note, const QString &imgUrl);
    // The day's all-sources total: steps, metres, kilocalories.
    static void storeDayTotal(qint64 dayStart, qint64 steps, double distance = 0, double calorie = 0);
    static void setStepTarget(qint64 target);
    // Writes the weather day cache: day key "yyyyMMdd" to the index as the service gave it.
    static void writeWeatherFile(const QVariantMap &entries);
    static void writeWeatherFileText(const QByteArray &contents);

    // A page the phone's size on the window, dated to the day.
    QZVMainPageTableView *showPage(qint64 dayStart);
    // The cell of a row after scrolling it into sight.
    ui::TableViewCell *cellAt(qint64 row);
    template <typename Cell>
    Cell *cellAs(qint64 row)
    {
        return dynamic_cast<Cell *>(cellAt(row));
    }
    qint64 rowCount() const;
    double rowHeight(qint64 row) const;

    QZVMainPageTableView *page = nullptr;
};
