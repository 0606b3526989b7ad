/*
 * Tests how the data center writes records to its SQLite store, checking the result against raw
 * rows, row counts and log lines caught by LogCapture. Each test builds records with the fixture
 * helpers, writes them through center(), then reads the rows back, and each expects to begin from
 * an empty store. Save, modify and delete each report whether they changed the store. Failures are
 * forced by adding an aborting trigger to the store file. Tests that remove or reset the file call
 * Singletons::resetAll() first so that no open connection holds it.
 */
#include "StoreTestSupport.h"

#include "platform/Singletons.h"
#include "store/coredata/SqliteConnection.h"
#include "platform/UserDefaults.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "support/LogCapture.h"
#include "store/profile/QZVUserInfo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <functional>

namespace {

// Timer delegate that counts its ticks and records the clock reading of each one, so the timer
// tests can check both how many ticks came and how far apart they were. Because it is a QWidget, a
// test further below can destroy it and then expect the center's delegate to read as null.
class TickCounter : public QWidget, public QZVDataCenterCloudSyncTimerDelegate
{
public:
    int ticks = 0;
    QList<double> times;
    void cloudSyncTimerAction() override
    {
        ++ticks;
        times << BOTimeStampAssistor::getCurrentTime();
    }
};

// Sets a non-empty user ID. The timer test shows that cloudSyncTimerCreate makes no timer until
// this has run.
void logIn()
{
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("10086"));
}

} // namespace

class DataCenterWritesTest : public StoreTest
{
protected:
    // A weight record on 2016-05-10 starting at 08:05. Each call takes a new key from
    // infoKeyCreate, so two calls give two distinct records, as the batch-list test needs.
    QZVMainPageRecordedInfo weight()
    {
        QZVMainPageRecordedInfo r = record(QZVRecordTypeWeight, localTime(2016, 5, 10, 15), 8, 5);
        r.infoKey = center()->infoKeyCreate();
        r.weight = "65.5";
        return r;
    }
};

TEST_F(DataCenterWritesTest, EveryFieldIsWrittenAsTheStoreKeepsIt)
{
    // Starts at 23:30, so the 90-minute duration ends at 01:00 on the next calendar day.
    QZVMainPageRecordedInfo r = record(QZVRecordTypeGPSSport, localTime(2016, 5, 2, 17), 23, 30);
    r.infoKey = "1462203000000001";
    r.timeDuration = 90;
    r.stepCount = 1200;
    r.distance = 1234.5;
    r.calorie = 56.25;
    r.weight = "start";
    r.BMI = "end";
    r.feeling = "feeling";
    r.imgUrl = "picture.png";
    r.imgCloud = "[[1,2]]";
    r.sportType = 4;
    r.complete = 5400;
    r.statistics = 0;
    r.infoStatusFlag = 2;
    center()->saveRecordInfoToDataBaseDirectly(&r);

    // The map keys are the store's column names. An empty store makes the first recordId 1.
    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    const QVariantMap expected = {
        {"recordId", 1}, {"infoKey", "1462203000000001"}, {"infoType", 5}, {"bmi", "end"}, {"calorie", 56.25},
        {"complete", 5400}, {"distance", 1234.5}, {"feeling", "feeling"}, {"imageCloud", "[[1,2]]"},
        {"imageUrl", "picture.png"}, {"sportType", 4}, {"statistics", 0}, {"stepCount", 1200}, {"weight", "start"},
        {"timeStart", "23:30"}, {"timeDuration", "90"}, {"timeDate", "2016-05-02"},
        {"timeEnd", "01:00"}, // past midnight; the day stays the start's day
        {"infoStatusFlag", 2},
    };
    // Values are compared as text, so a column stored as a number or as a string matches either
    // way. For example, the integer duration 90 is expected as "90".
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Checked apart from the value because a missing key reads as an empty string, which would
        // give a less direct failure.
        EXPECT_TRUE(stored.first().contains(it.key()));
        EXPECT_EQ(stored.first().value(it.key()).toString(), it.value().toString());
    }
    EXPECT_FALSE(stored.first().contains("dataSource")); // absent stays absent
}

TEST_F(DataCenterWritesTest, SaveIfNewModifyAndDelete)
{
    LogCapture log;
    QZVMainPageRecordedInfo r = weight();
    // The second save finds the key already stored, so it writes nothing and logs the refusal.
    center()->recordedInfoSave(&r);
    center()->recordedInfoSave(&r);
    EXPECT_TRUE(log.contains("Cannot Save Existed Info:" + r.infoKey));
    EXPECT_EQ(rowCount(), 1);

    // Same key, another kind: a record of its own.
    QZVMainPageRecordedInfo mood = r;
    // Changing only the type gives a separate row, so an existing record is matched by key
    // together with type.
    mood.infoType = QZVRecordTypeFeeling;
    center()->recordedInfoSave(&mood);
    EXPECT_EQ(rowCount(), 2);

    // Stored directly, the same record makes a second copy.
    center()->saveRecordInfoToDataBaseDirectly(&r);
    // Weight records are stored with infoType 1. The direct path skips the existence check that
    // recordedInfoSave makes.
    EXPECT_EQ(rowCount(QString("infoKey = '%1' AND infoType = 1").arg(r.infoKey)), 2);
}

TEST_F(DataCenterWritesTest, ModifyRewritesTheRecordAndItsState)
{
    QZVMainPageRecordedInfo r = weight();
    center()->recordedInfoSave(&r);
    r.weight = "64.0";
    // The updated state is stored as 2. Moving the start by 3600 seconds turns 08:05 into 09:05.
    r.infoStatusFlag = QZVRecordStatusFlagUpdated;
    r.timeStart += 3600;
    center()->recordedInfoModified(&r);
    const QList<QVariantMap> stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value("weight").toString(), "64.0");
    EXPECT_EQ(stored.first().value("infoStatusFlag").toLongLong(), 2);
    EXPECT_EQ(stored.first().value("timeStart").toString(), "09:05");
    // The end follows the start because this record has no duration.
    EXPECT_EQ(stored.first().value("timeEnd").toString(), "09:05");

    // A deleted record is still found by key: it is marked, not removed.
    r.infoStatusFlag = QZVRecordStatusFlagDeleted;
    center()->recordedInfoModified(&r);
    ASSERT_NE(center()->infoEntityWithRecordInfo(&r), nullptr);
    // The deleted state is stored as 3.
    EXPECT_EQ(center()->infoEntityWithRecordInfo(&r)->infoStatusFlag(), 3);
}

TEST_F(DataCenterWritesTest, DeleteRemovesAndUnknownRecordsAreReported)
{
    LogCapture log;
    QZVMainPageRecordedInfo r = weight();
    center()->recordedInfoSave(&r);
    center()->recordedInfoDelete(&r);
    EXPECT_EQ(rowCount(), 0);

    // Once the row is gone, delete and modify both log the line that begins
    // "recordedInfoModified:", which is why the count is 2.
    center()->recordedInfoDelete(&r);
    center()->recordedInfoModified(&r);
    EXPECT_EQ(log.count("recordedInfoModified:" + r.infoKey + " didnot find"), 2);

    // Each write accepts a null record, stores nothing and, as the following cases show, returns
    // false.
    center()->recordedInfoSave(nullptr);
    center()->recordedInfoModified(nullptr);
    center()->recordedInfoDelete(nullptr);
    center()->saveRecordInfoToDataBaseDirectly(nullptr);
    EXPECT_EQ(center()->infoEntityWithRecordInfo(nullptr), nullptr);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(DataCenterWritesTest, EachWriteAnswersWhetherItChangedTheStore)
{
    enum class Write { Save, Modify, Delete };
    // The %1 placeholder is filled with INSERT, UPDATE or DELETE. RAISE(ABORT) makes that
    // statement fail with the message "disk full", which the center logs after "CoreData Save
    // Error:".
    const QString failing = QStringLiteral("CREATE TRIGGER failing%1 BEFORE %1 ON RecordedInfoEntity "
                                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const struct {
        const char *name;
        Write write;
        bool stored;    // the record is in the store before the write
        bool noRecord;  // the write is handed no record
        const char *failingStatement; // the store file refuses this kind of statement
        bool changed;
        int rowsAfter;
        const char *logLine;
    } cases[] = {
        {"save of a new key", Write::Save, false, false, nullptr, true, 1, nullptr},
        {"save of a stored key", Write::Save, true, false, nullptr, false, 1, "Cannot Save Existed Info:"},
        {"save that fails", Write::Save, false, false, "INSERT", false, 0, "CoreData Save Error:disk full"},
        {"save of no record", Write::Save, false, true, nullptr, false, 0, nullptr},
        {"change of a stored record", Write::Modify, true, false, nullptr, true, 1, nullptr},
        {"change of a missing record", Write::Modify, false, false, nullptr, false, 0, "didnot find"},
        {"change that fails", Write::Modify, true, false, "UPDATE", false, 1, "CoreData Save Error:disk full"},
        {"change of no record", Write::Modify, true, true, nullptr, false, 1, nullptr},
        {"delete of a stored record", Write::Delete, true, false, nullptr, true, 0, nullptr},
        {"delete of a missing record", Write::Delete, false, false, nullptr, false, 0, "didnot find"},
        {"delete that fails", Write::Delete, true, false, "DELETE", false, 1, "CoreData Save Error:disk full"},
        {"delete of no record", Write::Delete, true, true, nullptr, false, 1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The singletons are dropped before the file is removed, so each case begins with a
        // closed, empty store.
        Singletons::resetAll();
        QFile::remove(storePath());
        QZVMainPageRecordedInfo r = weight();
        if (c.stored) {
            // Done before any trigger is added, so the setup save itself cannot fail.
            ASSERT_TRUE(center()->recordedInfoSave(&r));
        }
        manager()->persistentStoreCoordinator(); // the store file exists from here on
        if (c.failingStatement)
            executeOnFile(failing.arg(QString::fromLatin1(c.failingStatement)));
        // A new weight lets a Modify case show whether the row took the change.
        r.weight = QStringLiteral("64.0");
        const QZVMainPageRecordedInfo *handed = c.noRecord ? nullptr : &r;

        LogCapture log;
        bool changed = false;
        switch (c.write) {
        case Write::Save: changed = center()->recordedInfoSave(handed); break;
        case Write::Modify: changed = center()->recordedInfoModified(handed); break;
        case Write::Delete: changed = center()->recordedInfoDelete(handed); break;
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(rowCount(), c.rowsAfter);
        if (c.logLine) {
            EXPECT_TRUE(log.contains(QString::fromLatin1(c.logLine))) << log.lines().join('\n').toStdString();
        } else {
            // A case that expects no log line must not produce any line containing "Error".
            EXPECT_TRUE(log.lines().filter(QStringLiteral("Error")).isEmpty());
        }
        if (c.write == Write::Modify && c.rowsAfter == 1) {
            // A failed or refused modify leaves the weight that was first saved, 65.5.
            EXPECT_EQ(rows().first().value("weight").toString(), c.changed ? "64.0" : "65.5");
        }
    }
}

TEST_F(DataCenterWritesTest, RecordsCompareFieldByField)
{
    const QZVMainPageRecordedInfo a = weight();
    // A copy compares equal to its source.
    EXPECT_EQ(a, QZVMainPageRecordedInfo(a));
    // Each change alters a single field, and any one of them must make the records unequal.
    const std::function<void(QZVMainPageRecordedInfo &)> changes[] = {
        [](QZVMainPageRecordedInfo &r) { r.infoKey += '1'; },
        [](QZVMainPageRecordedInfo &r) { r.calorie = 0.5; },
        [](QZVMainPageRecordedInfo &r) { r.feeling = QStringLiteral("3"); },
        [](QZVMainPageRecordedInfo &r) { r.infoStatusFlag = 2; },
    };
    for (const auto &change : changes) {
        QZVMainPageRecordedInfo b = a;
        change(b);
        EXPECT_FALSE(a == b);
    }
}

TEST_F(DataCenterWritesTest, BatchListIsStoredOnRequestAndEmptiedOnRefresh)
{
    // Saving an empty batch list writes nothing.
    center()->saveConsignInfosToDataBase();
    EXPECT_EQ(rowCount(), 0);
    center()->consignInfos() << weight() << weight();
    center()->saveConsignInfosToDataBase();
    EXPECT_EQ(rowCount(), 2);
    // Saving does not empty the list. Only a refresh or a cancel does.
    EXPECT_EQ(center()->consignInfos().size(), 2);
    center()->dataCenterRefresh();
    EXPECT_TRUE(center()->consignInfos().isEmpty());
    center()->consignInfos() << weight();
    center()->cancelSaveConsignInfosToDataBase();
    EXPECT_TRUE(center()->consignInfos().isEmpty());
}

TEST_F(DataCenterWritesTest, FlagsStartClearedAndHoldWhatIsSet)
{
    EXPECT_FALSE(center()->cloudSynchronizeLocked());
    EXPECT_FALSE(center()->deviceSynchronizeLocked());
    EXPECT_FALSE(center()->isMainViewNeedRefresh());
    center()->setDeviceSynchronizeLocked(true);
    center()->setCloudSynchronizeLocked(true);
    center()->setIsMainViewNeedRefresh(true);
    EXPECT_TRUE(center()->deviceSynchronizeLocked());
    EXPECT_TRUE(center()->cloudSynchronizeLocked());
    EXPECT_TRUE(center()->isMainViewNeedRefresh());
    // The battery level starts at zero.
    EXPECT_EQ(center()->batteryLevelCurrentValue(), 0.0);
}

TEST_F(DataCenterWritesTest, CloudSyncTimerRunsOnlyWithAnAccountAndTicksEvery600Seconds)
{
    TickCounter page;
    center()->setCloudSyncTimerDelegate(&page);

    // With no user ID, no timer exists and 1200 seconds pass without a tick.
    center()->cloudSyncTimerCreate();
    EXPECT_EQ(center()->cloudSyncTimer(), nullptr);
    advance(1200);
    EXPECT_EQ(page.ticks, 0);

    logIn();
    const double start = BOTimeStampAssistor::getCurrentTime();
    center()->cloudSyncTimerCreate();
    // Recreating the timer at start+300 restarts the 600-second period. Ticks therefore fall at
    // start+900 and start+1500, and the advance of 1500 seconds ends at start+1800, before the
    // next tick at start+2100.
    advance(300);
    center()->cloudSyncTimerCreate(); // restarts: one timer, counted from now
    ASSERT_NE(center()->cloudSyncTimer(), nullptr);
    advance(1500);
    EXPECT_EQ(page.times, QList<double>({start + 900, start + 1500}));

    center()->cloudSyncTimerInvalidate();
    EXPECT_EQ(center()->cloudSyncTimer(), nullptr);
    // A second invalidate, with no timer left, does nothing. The further 1200 seconds add no
    // ticks.
    center()->cloudSyncTimerInvalidate();
    advance(1200);
    EXPECT_EQ(page.ticks, 2);
}

TEST_F(DataCenterWritesTest, TickWithoutDelegateDoesNothingAndAGoneDelegateReadsAsNone)
{
    logIn();
    center()->cloudSyncTimerCreate();
    // The tick at 600 finds no delegate. The tick at 1200 reaches the page, which gives one tick.
    advance(600); // no delegate: nothing happens
    auto page = std::make_unique<TickCounter>();
    center()->setCloudSyncTimerDelegate(page.get());
    advance(600);
    EXPECT_EQ(page->ticks, 1);
    page.reset();
    EXPECT_EQ(center()->cloudSyncTimerDelegate(), nullptr);
    // The tick at 1800 must not reach the destroyed page.
    advance(600);
}

TEST_F(DataCenterWritesTest, RemovingTheStoreFileLeavesAnEmptyStoreWithTheSchema)
{
    LogCapture log;
    // No store file exists yet, so the removal fails and logs that failure.
    center()->removeFileWithName("RecordInfoCoreData.sqlite");
    EXPECT_TRUE(log.contains("RemoveFileFailed:"));
    EXPECT_FALSE(QFile::exists(storePath()));

    // A file left by an earlier installation, with its write-ahead log.
    {
        QZVMainPageRecordedInfo r = weight();
        center()->recordedInfoSave(&r);
    }
    ASSERT_EQ(rowCount(), 1);
    Singletons::resetAll(); // the store must not be open while its file is replaced
    center()->removeFileWithName("RecordInfoCoreData.sqlite");
    EXPECT_TRUE(log.contains("RemoveFileSucceed:RecordInfoCoreData.sqlite"));
    // After removal a new file is in place. Counting its rows needs the table, which shows that
    // the schema was recreated.
    ASSERT_TRUE(QFile::exists(storePath()));
    EXPECT_EQ(rowCount(), 0);

    QZVMainPageRecordedInfo r = weight();
    center()->recordedInfoSave(&r);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DataCenterWritesTest, AResetKeepsAStoreWithRecordsAsideAndRemovesAnEmptyOne)
{
    const QString documents = Environment::documentsDirectory();
    // The set-aside name carries the fixture's start time, formatted yyyyMMdd-HHmmss.
    const QString aside = QDir(documents).filePath(
        "RecordInfoCoreData-" + QDateTime::fromSecsSinceEpoch(qint64(defaultStartTime)).toString("yyyyMMdd-HHmmss") + ".sqlite");
    // The records a file holds, read through a connection of its own; -1 when it cannot be read.
    const auto recordsIn = [](const QString &path) {
        auto connection = SqliteConnection::open(path, false, nullptr);
        const auto count = connection ? connection->queryInteger("SELECT count(*) FROM RecordedInfoEntity", nullptr)
                                      : std::nullopt;
        return count.value_or(-1);
    };
    const auto saveWeight = [this] {
        QZVMainPageRecordedInfo r = weight();
        center()->recordedInfoSave(&r);
    };
    const struct {
        const char *what;
        std::function<void()> make;
        // The expected records in the set-aside file, or -1 when none is made.
        qint64 asideRecords; // -1: nothing is set aside
        QByteArray asideBytes; // when not empty: the file set aside holds exactly these
    } cases[] = {
        {"an empty store", [] { manager()->persistentStoreCoordinator(); }, -1, {}},
        {"a store with records", saveWeight, 1, {}},
        {"records still in the write-ahead log",
         [&] {
             // The files as a crash leaves them: the record in the log, not yet in the file.
             saveWeight();
             // The copies are taken while the store is open, so the record is still only in the
             // -wal file. Restoring them after resetAll() recreates that state.
             for (const char *part : {"", "-wal", "-shm"})
                 QFile::copy(storePath() + part, storePath() + part + ".crash");
             Singletons::resetAll();
             for (const char *part : {"", "-wal", "-shm"}) {
                 QFile::remove(storePath() + part);
                 QFile::rename(storePath() + part + ".crash", storePath() + part);
             }
             ASSERT_TRUE(QFile::exists(storePath() + "-wal"));
         },
         1, {}},
        {"a file that is no database",
         [&] {
             QFile file(storePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Plain bytes that do not form a database. The reset must keep them unchanged.
             file.write("old records");
         },
         -1, "old records"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Singletons::resetAll();
        // The wildcard also removes earlier set-aside files and the -wal and -shm files, so no
        // case sees another case's leftovers.
        for (const QString &name : QDir(documents).entryList({"RecordInfoCoreData*"}, QDir::Files))
            QFile::remove(QDir(documents).filePath(name));
        c.make();
        Singletons::resetAll(); // the store is not open at launch
        LogCapture log;
        center()->resetStoreFileWithName("RecordInfoCoreData.sqlite");

        // A store that holds records, or a file that cannot be read as a database, is moved aside.
        // An empty store is removed instead.
        const bool setAside = c.asideRecords >= 0 || !c.asideBytes.isEmpty();
        EXPECT_EQ(log.contains("RemoveFileSucceed:RecordInfoCoreData.sqlite"), !setAside);
        EXPECT_EQ(log.contains("moved aside to " + QFileInfo(aside).fileName()), setAside);
        EXPECT_EQ(QFile::exists(aside), setAside);
        if (c.asideRecords >= 0) {
            // In the write-ahead case a count of 1 shows that the record still only in the log was
            // carried into the set-aside file.
            EXPECT_EQ(recordsIn(aside), c.asideRecords);
        }
        if (!c.asideBytes.isEmpty()) {
            QFile file(aside);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.asideBytes);
        }
        EXPECT_FALSE(QFile::exists(storePath() + "-wal")) << "no log of the old file beside the new one";

        // A new empty store in its place, that works.
        EXPECT_EQ(recordsIn(storePath()), 0);
        // The record is saved through the center into the new store.
        saveWeight();
        EXPECT_EQ(rowCount(), 1);
        if (c.asideRecords >= 0) {
            EXPECT_EQ(recordsIn(aside), c.asideRecords) << "the new store leaves the old file alone";
        }
    }
}

TEST_F(DataCenterWritesTest, TheOpenStoreFileIsNotRemoved)
{
    QZVMainPageRecordedInfo r = weight();
    center()->recordedInfoSave(&r);
    LogCapture log;
    // The store was opened by the save, so the removal fails and the row stays.
    center()->removeFileWithName("RecordInfoCoreData.sqlite");
    EXPECT_TRUE(log.contains("RemoveFileFailed:"));
    EXPECT_EQ(rowCount(), 1);
}
