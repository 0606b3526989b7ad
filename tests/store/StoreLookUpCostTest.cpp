/*
 * Checks what the record store's look-ups and day figures cost by watching the SQL that every
 * SQLite connection of the process runs. SetUp registers an auto-extension, so each connection
 * opened afterwards gets a statement trace, and the trace appends each statement's text to a
 * shared list under a mutex. Each test runs store work, takes the statements traced since the last
 * take, and checks them. Some tests check the statement order or count. Others feed a traced
 * SELECT to EXPLAIN QUERY PLAN on a connection of their own to see which index answers it.
 */
#include "StoreTestSupport.h"

#include "platform/Singletons.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/coredata/PersistentStoreCoordinator.h"
#include "store/coredata/SqliteConnection.h"

#include <QFile>
#include <QMutex>
#include <QStringList>

#include <sqlite3.h>

#include <utility>

namespace {

// Every statement any connection of this process runs, as written (parameters unbound).
QMutex tracedMutex;
// Filled by traceStatement on whatever thread runs a statement and emptied by the readers below,
// so every access holds tracedMutex.
QStringList traced;

// For SQLITE_TRACE_STMT, the fourth argument is the statement's SQL text before parameters are
// bound. The same text therefore comes back each time one statement is run.
int traceStatement(unsigned, void *, void *, void *unexpanded)
{
    QMutexLocker locker(&tracedMutex);
    traced << QString::fromUtf8(static_cast<const char *>(unexpanded));
    return 0;
}

// Has the signature SQLite calls for each newly opened connection. Returning SQLITE_OK lets the
// open go on with the trace installed.
int installTrace(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

class StoreLookUpCostTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Registers the extension only for connections opened from now on, which is why the traced
        // list is cleared right after. Without the cast, the function does not match the
        // void-function pointer type that sqlite3_auto_extension takes.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(installTrace));
        QMutexLocker locker(&tracedMutex);
        traced.clear();
    }
    void TearDown() override
    {
        // Unregistered before the base teardown, so later tests open connections without the
        // trace.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(installTrace));
        StoreTest::TearDown();
    }

    static QStringList tracedSelects()
    {
        QMutexLocker locker(&tracedMutex);
        // Keeps only look-ups with a WHERE clause on RecordedInfoEntity and drops every other
        // statement. The whole list is then cleared, so each call sees only what ran since the
        // previous call.
        QStringList selects = traced.filter(QRegularExpression(QStringLiteral("^SELECT .* FROM RecordedInfoEntity WHERE")));
        // One look-up run twice counts as one statement, so size checks count distinct look-ups,
        // not runs.
        selects.removeDuplicates();
        traced.clear();
        return selects;
    }

    // Every statement run since the last call, as written.
    static QStringList tracedStatements()
    {
        QMutexLocker locker(&tracedMutex);
        // Hands back the whole list and leaves it empty in one step under the lock.
        return std::exchange(traced, {});
    }

    // The query plan of a statement on the store file, one line a step.
    static QString plan(const QString &sql)
    {
        auto connection = SqliteConnection::open(storePath(), false, nullptr);
        // Without a connection or a prepared statement, the plan comes back empty, and the
        // callers' contains checks then fail.
        sqlite3_stmt *statement = connection ? connection->prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {}, nullptr) : nullptr;
        QString lines;
        // Column 3 of an EXPLAIN QUERY PLAN row is its detail text, such as "SEARCH ... USING
        // INDEX ...".
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            lines += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 3))) + u'\n';
        return lines;
    }

    // Some days of band history, so that the planner has a store to choose on.
    static void storeHistory()
    {
        // Three days of four segments each, with slot used as the start hour 0 to 3, makes 12
        // rows.
        for (int d = 1; d <= 3; ++d) {
            for (int slot = 0; slot < 4; ++slot) {
                QZVMainPageRecordedInfo segment = record(QZVRecordTypeSport, localTime(2016, 5, d), slot);
                segment.dataSource = QStringLiteral("band");
                segment.stepCount = 100;
                center()->stepSegmentInfoSaveToDataBase(&segment);
            }
        }
    }
};

TEST_F(StoreLookUpCostTest, EveryWriterLooksUpThroughAnIndexOnAllItsComparedColumns)
{
    storeHistory();
    // Drops the look-ups that storeHistory ran, so each case below starts from an empty trace.
    tracedSelects();

    struct Case {
        const char *writer;
        std::function<void()> write;
        const char *lookUp; // what the look-up's plan must say
    };
    const std::vector<Case> cases = {
        {"a step segment", [] {
             QZVMainPageRecordedInfo segment = record(QZVRecordTypeSport, localTime(2016, 5, 2), 9);
             segment.dataSource = QStringLiteral("band");
             center()->stepSegmentInfoSaveToDataBase(&segment);
         }, "INDEX RecordedInfoEntityDay (timeDate=? AND infoType=? AND timeStart=? AND dataSource=?)"},
        {"a sleep segment", [] {
             QZVMainPageRecordedInfo sleep = record(QZVRecordTypeSleep, localTime(2016, 5, 2), 1);
             sleep.dataSource = QStringLiteral("band");
             center()->sleepInfoSaveToDataBase(&sleep);
         }, "INDEX RecordedInfoEntityDay (timeDate=? AND infoType=? AND timeStart=? AND dataSource=?)"},
        {"an entry by key", [] {
             QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, localTime(2016, 5, 2), 8);
             weight.infoKey = center()->infoKeyCreate();
             center()->recordedInfoSave(&weight);
         }, "INDEX RecordedInfoEntityKey (infoKey=? AND infoType=?)"},
        {"a day total", [] {
             const QZVMainPageRecordedInfo total = dayTotal(localTime(2016, 5, 2), 500, QStringLiteral("band"));
             center()->stepStatisticsInfoSaveToDataBase(&total);
         }, "INDEX RecordedInfoEntityKind (infoType=? AND timeDate=?)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.writer);
        c.write();
        // Each writer must issue exactly one distinct look-up. The assertion message lists all of
        // them when there are more.
        const QStringList selects = tracedSelects();
        ASSERT_EQ(selects.size(), 1) << selects.join(u'\n').toStdString();
        const QString steps = plan(selects.first());
        EXPECT_TRUE(steps.contains(QLatin1String(c.lookUp))) << steps.toStdString();
        // A plan that names the index but still scans the table elsewhere fails here.
        EXPECT_FALSE(steps.contains(QLatin1String("SCAN RecordedInfoEntity"))) << steps.toStdString();
    }
}

// The all-time figures pass over their whole selection each time the data centre opens: each
// reads one index that holds every value it tests or sums, never the table.
TEST_F(StoreLookUpCostTest, TheAllTimeFiguresReadOnlyTheirIndexes)
{
    storeHistory();
    const QZVMainPageRecordedInfo total = dayTotal(localTime(2016, 5, 2), 5000, QStringLiteral("band"), 3500, 200);
    center()->stepStatisticsInfoSaveToDataBase(&total);
    QZVMainPageRecordedInfo sport = record(QZVRecordTypeSport, localTime(2016, 5, 2), 18);
    sport.infoKey = center()->infoKeyCreate();
    sport.sportType = 3;
    sport.calorie = 120;
    center()->recordedInfoSave(&sport);
    // Discards the look-ups of the saves above, so each figure's single SELECT is the only one
    // seen.
    tracedSelects();

    struct Case {
        const char *figure;
        std::function<void()> read;
        const char *index;
    };
    const std::vector<Case> cases = {
        {"all kilocalories", [] { center()->getAllCalories(); }, "COVERING INDEX RecordedInfoEntityCalories"},
        {"best day of kilocalories", [] { center()->getMaxCalories(); }, "COVERING INDEX RecordedInfoEntityCalories"},
        {"all steps", [] { center()->getAllStepCount(); }, "COVERING INDEX RecordedInfoEntityDayTotals"},
        {"days above the target", [] { center()->completeTargetDay(); }, "COVERING INDEX RecordedInfoEntityDayTotals"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.figure);
        c.read();
        const QStringList selects = tracedSelects();
        ASSERT_EQ(selects.size(), 1) << selects.join(u'\n').toStdString();
        const QString steps = plan(selects.first());
        EXPECT_TRUE(steps.contains(QLatin1String(c.index))) << steps.toStdString();
    }
}

// A writer's look-up runs in the transaction of the save it decides on: it sees the store
// that save changes and takes no lock of its own. A write that finds its record stored
// ends the transaction all the same, so another connection can write at once.
TEST_F(StoreLookUpCostTest, AWritersLookUpAndItsSaveAreOneTransaction)
{
    // The cases run in order, and each "again" case relies on the case before it having stored the
    // same record.
    storeHistory();
    const auto segment = [] {
        QZVMainPageRecordedInfo segment = record(QZVRecordTypeSport, localTime(2016, 5, 2), 9);
        segment.dataSource = QStringLiteral("band");
        center()->stepSegmentInfoSaveToDataBase(&segment);
    };
    const auto sleep = [] {
        QZVMainPageRecordedInfo sleep = record(QZVRecordTypeSleep, localTime(2016, 5, 2), 1);
        sleep.dataSource = QStringLiteral("band");
        center()->sleepInfoSaveToDataBase(&sleep);
    };
    const auto weight = [] {
        QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, localTime(2016, 5, 2), 8);
        // A fixed key rather than infoKeyCreate, so the second weight run looks up a key that is
        // already stored.
        weight.infoKey = QStringLiteral("1462147200000042");
        center()->recordedInfoSave(&weight);
    };
    const auto total = [] {
        const QZVMainPageRecordedInfo total = dayTotal(localTime(2016, 5, 2), 500, QStringLiteral("band"));
        center()->stepStatisticsInfoSaveToDataBase(&total);
    };
    struct Case {
        const char *write;
        std::function<void()> run;
        bool stores;
    };
    const std::vector<Case> cases = {{"a new step segment", segment, true}, {"the same segment again", segment, false},
                                     {"a new sleep segment", sleep, true},  {"the same sleep again", sleep, false},
                                     {"a new weight", weight, true},        {"the same key again", weight, false},
                                     {"a new day total", total, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.write);
        // Clears the statements of the previous case, including the BEGIN IMMEDIATE and COMMIT run
        // by the previous iteration's other connection, which is traced too.
        tracedStatements();
        c.run();
        const QStringList statements = tracedStatements();
        const QString trace = statements.join(u'\n');
        ASSERT_FALSE(statements.isEmpty());
        // The writer opens the transaction itself, ahead of its look-up, so the look-up and the
        // save share one write lock.
        EXPECT_EQ(statements.first(), QStringLiteral("BEGIN IMMEDIATE")) << trace.toStdString();
        EXPECT_EQ(statements.last(), QStringLiteral("COMMIT")) << trace.toStdString();
        EXPECT_EQ(statements.count(QStringLiteral("BEGIN IMMEDIATE")), 1) << trace.toStdString();
        EXPECT_EQ(statements.count(QStringLiteral("COMMIT")), 1) << trace.toStdString();
        // Index 1 exists here because the first and last statements were already checked on a
        // non-empty list. If only BEGIN IMMEDIATE was traced, first and last are the same element
        // and the COMMIT check fails.
        EXPECT_TRUE(statements.at(1).startsWith(QLatin1String("SELECT"))) << trace.toStdString();
        // An INSERT appears for new records only. A repeat still ends with the single COMMIT
        // checked above.
        EXPECT_EQ(!statements.filter(QRegularExpression(QStringLiteral("^INSERT INTO RecordedInfoEntity"))).isEmpty(), c.stores)
            << trace.toStdString();

        // No lock is left behind: another connection writes without waiting.
        const auto other = SqliteConnection::open(storePath(), false, nullptr);
        QString error;
        // Taking a write lock and releasing it right away succeeds only if the writer's connection
        // holds no lock at this point.
        EXPECT_TRUE(other->execute(QStringLiteral("BEGIN IMMEDIATE; COMMIT"), &error)) << error.toStdString();
    }
}

TEST_F(StoreLookUpCostTest, AFileWithOtherIndexesGetsTheModelsAndKeepsItsRecords)
{
    storeHistory();
    // Resets the singletons before the file is edited, so the coordinator below opens the store
    // afresh.
    Singletons::resetAll();
    // Leaves RecordedInfoEntityKey on the same columns but with new SQL text, removes
    // RecordedInfoEntityKind, and adds an index that is not in the model. Opening the store must
    // undo all three.
    executeOnFile("DROP INDEX RecordedInfoEntityKey; CREATE INDEX RecordedInfoEntityKey ON RecordedInfoEntity (infoKey, infoType);"
                  "DROP INDEX RecordedInfoEntityKind; CREATE INDEX RecordedInfoEntityOld ON RecordedInfoEntity (weight)");
    const QList<QVariantMap> before = rows();

    PersistentStoreCoordinator coordinator;
    ASSERT_TRUE(coordinator.addSQLiteStore(storePath(), nullptr));
    // Rebuilding the indexes must not touch any record.
    EXPECT_EQ(rows(), before);
    QStringList expected;
    for (const ManagedObjectModel::Index &index : ManagedObjectModel::indexes())
        expected << index.statement;
    auto connection = coordinator.newConnection(nullptr);
    // The "sql IS NOT NULL" condition leaves out the indexes SQLite makes for its own constraints,
    // whose sql column is NULL.
    sqlite3_stmt *list = connection->prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"), {}, nullptr);
    QStringList stored;
    while (list && sqlite3_step(list) == SQLITE_ROW)
        stored << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    // Both lists are sorted because the model's order need not match ordering by name.
    expected.sort();
    stored.sort();
    EXPECT_EQ(stored, expected);
}

TEST_F(StoreLookUpCostTest, ACountAnswersLikeTheFetchWithPendingChangesAndLimits)
{
    // The count must agree with the fetch before and after unsaved changes.
    storeHistory(); // 12 segments, 4 a day
    ManagedObjectContext *context = manager()->managedObjectContext();
    const auto dayOf = [](int d) {
        FetchRequest request;
        // Builds texts such as "2016-05-01". Day 9 has no stored records.
        request.predicate = Predicate::equal(RecordAttribute::timeDate, QStringLiteral("2016-05-0%1").arg(d));
        return request;
    };
    struct Case {
        const char *name;
        FetchRequest request;
    };
    FetchRequest limited = dayOf(1);
    limited.fetchLimit = 3;
    FetchRequest beyondLimit = dayOf(2);
    // Day 2 holds 4 records, so a limit of 10 must give 4, not 10.
    beyondLimit.fetchLimit = 10;
    const std::vector<Case> cases = {{"a day", dayOf(1)}, {"limited", limited}, {"a limit beyond", beyondLimit},
                                     {"no record", dayOf(9)}, {"all", FetchRequest()}};
    const auto compare = [&](const char *state) {
        SCOPED_TRACE(state);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(context->countForFetchRequest(c.request), context->executeFetchRequest(c.request).size());
        }
    };
    compare("saved");
    // Day 1 holds 4 records, and the limit cuts the count to 3.
    EXPECT_EQ(context->countForFetchRequest(limited), 3);

    // Pending: one day-1 record deleted, another moved to day 9, a new one on day 2.
    const auto firstDay = context->executeFetchRequest(dayOf(1));
    // The deletion and the move are left unsaved, so the count must take pending changes into
    // account.
    context->deleteObject(firstDay.at(0));
    firstDay.at(1)->setTimeDate(QStringLiteral("2016-05-09"));
    context->insertNewObject()->setTimeDate(QStringLiteral("2016-05-02"));
    compare("pending");
    // Day 1 keeps 4 records minus the deleted one and the moved one, which is 2. The moved record
    // is day 9's only one, and day 2 has its 4 plus the inserted one, which is 5.
    EXPECT_EQ(context->countForFetchRequest(dayOf(1)), 2);
    EXPECT_EQ(context->countForFetchRequest(dayOf(9)), 1);
    EXPECT_EQ(context->countForFetchRequest(dayOf(2)), 5);
}
