/*
 * Exercises the record store through CoreDataManager: opening a file and checking its schema, the
 * identity of fetched objects, failed saves, predicates on absent values, deletes, files that
 * cannot be used, and fetches of values. Most cases create records through the default manager and
 * save the context. They then compare the results with rows read straight from the file by rows()
 * or rowCount(), while executeOnFile changes the file behind the context. Changes stay pending in
 * the context until a save succeeds, and fetches merge them with what the file holds, so several
 * cases check both the file and the fetch results.
 */
#include "StoreTestSupport.h"

#include "platform/Singletons.h"
#include "store/coredata/PersistentStoreCoordinator.h"
#include "support/LogCapture.h"

#include <QFile>

#include <functional>

namespace {

// Builds a request from the three fields the cases vary. The default limit of 0 returns every
// match, as the unlimited sorted fetch in the failed-save case shows.
FetchRequest requestFor(const Predicate &predicate, QList<SortDescriptor> sorts = {}, int limit = 0)
{
    FetchRequest request;
    request.predicate = predicate;
    request.sortDescriptors = std::move(sorts);
    request.fetchLimit = limit;
    return request;
}

// The record stays pending in the context until the next saveContext.
RecordedInfoEntityPtr createRecord(const QString &key, qint64 steps)
{
    RecordedInfoEntityPtr record = CoreDataManager::defaultManager()->createObjectWithEntityName("RecordedInfoEntity");
    record->setInfoKey(key);
    record->setStepCount(steps);
    return record;
}

// Keys are kept in result order, so comparing the lists checks order as well.
QStringList keysOf(const QList<RecordedInfoEntityPtr> &records)
{
    QStringList keys;
    for (const auto &record : records)
        keys << record->infoKey();
    return keys;
}

} // namespace

class RecordStoreTest : public StoreTest
{
};

// The first fetch opens the store, which creates the file and logs its path.
TEST_F(RecordStoreTest, OpensANewFileWithTheSchemaItsVersionAndWriteAheadLog)
{
    LogCapture log;
    EXPECT_TRUE(manager()->fetchObjectsWithRequest(FetchRequest()).isEmpty());
    EXPECT_TRUE(log.contains("storeURL:" + storePath()));
    ASSERT_TRUE(QFile::exists(storePath()));

    // A separate coordinator opens its own connection, so the checks read the file as written
    // rather than the manager's state.
    PersistentStoreCoordinator reader;
    ASSERT_TRUE(reader.addSQLiteStore(storePath(), nullptr));
    QString error;
    auto connection = reader.newConnection(&error);
    ASSERT_TRUE(connection) << error.toStdString();
    EXPECT_EQ(connection->queryInteger("PRAGMA user_version", nullptr), 1);
    EXPECT_EQ(connection->queryInteger("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'RecordedInfoEntity%'", nullptr), 5);
    EXPECT_EQ(connection->queryInteger("SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'", nullptr), 1);
    // The 20 columns are the 19 record attributes bound in the bulk insert case plus the row
    // number.
    EXPECT_EQ(connection->queryInteger("SELECT count(*) FROM pragma_table_info('RecordedInfoEntity')", nullptr), 20);
}

TEST_F(RecordStoreTest, TheSameRowIsTheSameLiveObjectAndChangesAreSavedWithTheContext)
{
    createRecord("a", 10);
    manager()->saveContext();
    ASSERT_EQ(rowCount(), 1);

    // Both fetches return the same pointer, because the context keeps one live object per stored
    // row.
    const auto first = manager()->fetchObjectsWithRequest(FetchRequest());
    const auto second = manager()->fetchObjectsWithRequest(FetchRequest());
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first(), second.first());

    // The change marks the context as changed, but the file keeps 10 until saveContext writes 20.
    first.first()->setStepCount(20);
    EXPECT_TRUE(manager()->managedObjectContext()->hasChanges());
    EXPECT_EQ(rows().first().value("stepCount").toLongLong(), 10);
    manager()->saveContext();
    EXPECT_FALSE(manager()->managedObjectContext()->hasChanges());
    EXPECT_EQ(rows().first().value("stepCount").toLongLong(), 20);

    // A change made to the file by someone else shows at the next fetch.
    executeOnFile("UPDATE RecordedInfoEntity SET stepCount = 30");
    EXPECT_EQ(manager()->fetchObjectsWithRequest(FetchRequest()).first()->stepCount(), 30);
    // The object held from before is updated in place, because it is the same one the fetch
    // returns.
    EXPECT_EQ(first.first()->stepCount(), 30);
}

TEST_F(RecordStoreTest, AFailedSaveKeepsEveryChangePendingForTheNextSave)
{
    createRecord("kept", 1);
    const RecordedInfoEntityPtr changed = createRecord("changed", 2);
    const RecordedInfoEntityPtr removed = createRecord("removed", 3);
    manager()->saveContext();
    ASSERT_EQ(rowCount(), 3);

    // The trigger aborts any insert with the given message, so the save of the record "new" fails
    // part way through.
    executeOnFile("CREATE TRIGGER failing BEFORE INSERT ON RecordedInfoEntity BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    LogCapture log;
    createRecord("new", 4);
    changed->setStepCount(20);
    manager()->managedObjectContext()->deleteObject(removed);
    manager()->saveContext();
    EXPECT_TRUE(log.contains("CoreData Save Error:disk full"));
    // Nothing of the failed save reached the file: one transaction.
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(rows("infoKey = 'changed'").first().value("stepCount").toLongLong(), 2);

    // Fetches see the pending state: the new record, the change, not the deleted record.
    const auto all = manager()->fetchObjectsWithRequest(requestFor({}, {{RecordAttribute::stepCount, false}}));
    // Sorted by stepCount descending: changed has 20, new 4, kept 1. The pending update and insert
    // count, and removed, with 3, is gone.
    EXPECT_EQ(keysOf(all), QStringList({"changed", "new", "kept"}));
    // Above 1, ascending, limit 1: the candidates are new (4) and changed (20), so new is
    // returned, which shows the limit applies after the pending changes are merged.
    const auto limited = manager()->fetchObjectsWithRequest(
        requestFor(Predicate::compare(RecordAttribute::stepCount, Predicate::Operator::Greater, qint64(1)),
                   {{RecordAttribute::stepCount, true}}, 1));
    EXPECT_EQ(keysOf(limited), QStringList({"new"}));

    executeOnFile("DROP TRIGGER failing");
    manager()->saveContext();
    EXPECT_FALSE(manager()->managedObjectContext()->hasChanges());
    QStringList stored;
    for (const QVariantMap &row : rows())
        stored << row.value("infoKey").toString() + "=" + row.value("stepCount").toString();
    // With the trigger dropped, the same pending changes save: kept stays, changed now holds 20,
    // new is added and removed is deleted.
    EXPECT_EQ(stored, QStringList({"kept=1", "changed=20", "new=4"}));
}

TEST_F(RecordStoreTest, AbsentValuesCompareTheSameInTheFileAndInPendingRecords)
{
    using Op = Predicate::Operator;
    // One record with every attribute absent but its key, one with values.
    const auto fill = [](bool withValues) {
        RecordedInfoEntityPtr r = CoreDataManager::defaultManager()->createObjectWithEntityName("RecordedInfoEntity");
        r->setInfoKey(withValues ? "full" : "empty");
        if (withValues) {
            r->setInfoStatusFlag(3);
            r->setDataSource("band");
            r->setTimeDate("2016-05-10");
        }
    };
    struct Case {
        const char *name;
        Predicate predicate;
        QStringList expected;
    };
    // Each predicate is checked on saved rows and on pending objects alike. An absent value is
    // unequal to 3 and to "band", equal to an absent AttributeValue, and matches no ordering
    // comparison.
    const std::vector<Case> cases = {
        {"absent state is not 3", Predicate::notEqual(RecordAttribute::infoStatusFlag, qint64(3)), {"empty"}},
        {"state 3", Predicate::equal(RecordAttribute::infoStatusFlag, qint64(3)), {"full"}},
        {"absent source equals absent", Predicate::equal(RecordAttribute::dataSource, AttributeValue()), {"empty"}},
        {"source equals text", Predicate::equal(RecordAttribute::dataSource, QStringLiteral("band")), {"full"}},
        {"absent source is not the text", Predicate::notEqual(RecordAttribute::dataSource, QStringLiteral("band")), {"empty"}},
        {"absent day is not ordered", Predicate::compare(RecordAttribute::timeDate, Op::LessOrEqual, QStringLiteral("2099-01-01")), {"full"}},
        {"text order", Predicate::compare(RecordAttribute::timeDate, Op::Greater, QStringLiteral("2016-05-09")), {"full"}},
        {"or", Predicate::equal(RecordAttribute::infoStatusFlag, qint64(3)) || Predicate::equal(RecordAttribute::dataSource, AttributeValue()), {"empty", "full"}},
    };
    // Each round resets the singletons and removes the file, so the two records are made in an
    // empty store; the first round saves them, the second leaves them pending.
    for (bool saved : {true, false}) {
        Singletons::resetAll();
        QFile::remove(storePath());
        fill(false);
        fill(true);
        // Unsaved, the records are matched in memory.
        if (saved)
            manager()->saveContext();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(saved ? "saved: " : "pending: ") + c.name);
            QStringList keys = keysOf(manager()->fetchObjectsWithRequest(requestFor(c.predicate)));
            // Sorted because the fetch order is not what these cases check.
            keys.sort();
            EXPECT_EQ(keys, c.expected);
        }
    }
}

TEST_F(RecordStoreTest, DeleteOperationsSkipWhatIsNotAStoredRecordOfTheContext)
{
    const RecordedInfoEntityPtr a = createRecord("a", 1);
    createRecord("b", 2);
    manager()->saveContext();

    // An empty list neither deletes nor saves.
    createRecord("pending", 3);
    manager()->deleteObjects({});
    EXPECT_TRUE(manager()->managedObjectContext()->hasChanges());
    EXPECT_EQ(rowCount(), 2);

    RecordedInfoEntityPtr stranger = std::make_shared<RecordedInfoEntity>();
    // The list holds a null pointer, a stored record, an object not made by the context, and the
    // stored record again; only a is deleted, once, and the delete saves the context.
    manager()->deleteObjects({nullptr, a, stranger, a});
    EXPECT_EQ(keysOf(manager()->fetchObjectsWithRequest(FetchRequest())), QStringList({"b", "pending"}));
    EXPECT_EQ(rowCount(), 2); // the pending record went out with the delete's save

    // A null single delete is skipped; deleting all records of the entity then empties the table.
    manager()->deleteOneObject(nullptr);
    manager()->deleteAllObjectsWithEntityName("RecordedInfoEntity");
    EXPECT_EQ(rowCount(), 0);
    LogCapture log;
    // A second delete-all on the empty table logs nothing that starts with CoreData.
    manager()->deleteAllObjectsWithEntityName("RecordedInfoEntity");
    EXPECT_FALSE(log.contains("CoreData"));
}

TEST_F(RecordStoreTest, UnknownEntityFetchesNothingAndCreatesNothing)
{
    createRecord("a", 1);
    manager()->saveContext();
    // An entity name other than RecordedInfoEntity gives an empty fetch and a null object, while
    // the stored record is still found under its own name.
    EXPECT_TRUE(manager()->fetchObjectsWithEntityName("Other", {}, {}).isEmpty());
    EXPECT_EQ(manager()->createObjectWithEntityName("Other"), nullptr);
    EXPECT_EQ(manager()->fetchObjectsWithEntityName("RecordedInfoEntity", {}, {}).size(), 1);
}

TEST_F(RecordStoreTest, AFileThatCannotBeUsedIsKeptAndTheApplicationGoesOnWithAnEmptyStore)
{
    struct Case {
        const char *name;
        std::function<void()> make;
        const char *reason;
    };
    // Each case writes a file the store must reject, together with the reason its log line must
    // carry: plain text, a database without the record table at user_version 0, a higher schema
    // version, and version 1 with other columns.
    const std::vector<Case> cases = {
        {"not a database", [] {
             QFile file(storePath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray("These are not the records you are looking for.\n").repeated(200));
         }, "not a database"},
        {"another schema", [] { executeOnFile("CREATE TABLE Notes (text TEXT); INSERT INTO Notes VALUES ('keep me')"); },
         "schema version 0"},
        {"a newer version", [] { executeOnFile("CREATE TABLE RecordedInfoEntity (recordId INTEGER PRIMARY KEY); PRAGMA user_version = 2"); },
         "schema version 2"},
        {"other columns", [] { executeOnFile("CREATE TABLE RecordedInfoEntity (recordId INTEGER PRIMARY KEY, infoKey TEXT); PRAGMA user_version = 1"); },
         "does not match"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset closes the store, so the next fetch opens it again on the file prepared below.
        Singletons::resetAll();
        QFile::remove(storePath());
        c.make();
        // The bytes are read before the store touches the file, so the end of the round can show
        // the failed open left them as they were.
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        LogCapture log;
        // The application goes on: the fetch is empty and logs the reason, each save attempt fails
        // with exactly one log line, and the day query finds nothing.
        EXPECT_TRUE(manager()->fetchObjectsWithRequest(FetchRequest()).isEmpty());
        EXPECT_TRUE(log.contains("CoreData Unresolved Error:"));
        EXPECT_TRUE(log.contains(c.reason));
        const QZVMainPageRecordedInfo weight = record(QZVRecordTypeWeight, localTime(2016, 5, 10));
        center()->saveRecordInfoToDataBase(&weight);
        EXPECT_EQ(log.count("CoreData Save Error:"), 1);
        center()->saveRecordInfoToDataBase(&weight);
        EXPECT_EQ(log.count("CoreData Save Error:"), 2);
        EXPECT_TRUE(center()->dailyRecordInfosWithTimeStamp(localTime(2016, 5, 10)).isEmpty());

        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        // No write-ahead log file appears beside the kept file either.
        EXPECT_FALSE(QFile::exists(storePath() + "-wal"));
    }
}

TEST_F(RecordStoreTest, ValueFetchesReadTheFileDistinctOrSummedPerGroup)
{
    const auto add = [](const QString &day, const AttributeValue &steps) {
        RecordedInfoEntityPtr r = CoreDataManager::defaultManager()->createObjectWithEntityName("RecordedInfoEntity");
        r->setTimeDate(day);
        r->setValue(RecordAttribute::stepCount, steps);
    };
    add("2016-05-01", qint64(100));
    add("2016-05-01", qint64(50));
    add("2016-05-02", AttributeValue()); // adds nothing to its day
    add("2016-05-02", qint64(7));
    add("2016-05-03", AttributeValue());
    manager()->saveContext();

    // Distinct dates, sorted descending, give three days, including the one whose only step value
    // is absent.
    FetchRequest days;
    days.propertiesToFetch = {RecordAttribute::timeDate};
    days.returnsDistinctResults = true;
    days.sortDescriptors = {{RecordAttribute::timeDate, false}};
    QStringList keys;
    for (const auto &row : manager()->fetchValuesWithRequest(days))
        keys << AttributeValues::toText(row.at(0));
    EXPECT_EQ(keys, QStringList({"2016-05-03", "2016-05-02", "2016-05-01"}));

    // Grouped by date, stepCount is summed per day: 100 + 50 = 150, absent plus 7 = 7, and a day
    // with only an absent value sums to absent, which is read as 0 and marked with "?".
    FetchRequest sums;
    sums.propertiesToFetch = {RecordAttribute::timeDate, RecordAttribute::stepCount};
    sums.propertiesToGroupBy = {RecordAttribute::timeDate};
    sums.sortDescriptors = {{RecordAttribute::timeDate, true}};
    QStringList perDay;
    for (const auto &row : manager()->fetchValuesWithRequest(sums))
        perDay << AttributeValues::toText(row.at(0)) + "=" + QString::number(AttributeValues::toInteger(row.at(1)))
                + (AttributeValues::isAbsent(row.at(1)) ? "?" : "");
    EXPECT_EQ(perDay, QStringList({"2016-05-01=150", "2016-05-02=7", "2016-05-03=0?"}));

    // A fetch of values without values to fetch fails and reads as empty.
    EXPECT_TRUE(manager()->fetchValuesWithRequest(FetchRequest()).isEmpty());
}
