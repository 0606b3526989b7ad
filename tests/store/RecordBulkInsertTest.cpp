/*
 * Checks that rows written through RecordBulkInsert hold the same values, in the same order, as
 * the rows a normal context save writes for the same data. Each comparison first saves the data
 * through the context and takes a snapshot of the table. It then empties the table in the file and
 * writes the data again through the bulk inserter inside a manager transaction, and compares the
 * two snapshots. The inserter is called in order: beginTransaction, begin, then insert, or bind
 * calls closed by insertBound, then flush, and commitTransaction last.
 */
#include "StoreTestSupport.h"

#include "store/coredata/ManagedObjectModel.h"
#include "store/coredata/RecordBulkInsert.h"

#include <functional>

namespace {

// The helpers build the same records twice and turn the stored rows, read as column-to-value maps
// by rows(), into snapshots that can be compared.
class RecordBulkInsertTest : public StoreTest
{
protected:
    // The records of the table, each made by its own setters on `record`.
    static QList<std::function<void(RecordedInfoEntity &)>> recordTable()
    {
        // The list holds fill functions rather than records, so each one can be applied both to a
        // context object and to a stack record given to bulk.insert. The last fill sets nothing,
        // so a row with every column absent, key included, is compared too.
        return {
            [](RecordedInfoEntity &r) {
                r.setInfoKey(QStringLiteral("1462850000000001"));
                r.setInfoType(1);
                r.setTimeDate(QStringLiteral("2016-05-10"));
                r.setTimeStart(QStringLiteral("07:15"));
                r.setTimeDuration(QStringLiteral("15"));
                r.setStepCount(321);
                r.setDistance(224.7);
                r.setCalorie(12.84);
                r.setDataSource(QStringLiteral("QZV-B1:QZV Band:0A1B2C3D"));
                r.setInfoStatusFlag(0);
            },
            // Empty texts are values; unset ones stay absent.
            [](RecordedInfoEntity &r) {
                r.setInfoKey(QStringLiteral("k2"));
                r.setWeight(QString());
                r.setBmi(QStringLiteral(""));
                r.setFeeling(QStringLiteral("20|40|30|"));
                r.setStatistics(1);
            },
            // Texts beyond ASCII, numbers given in another type than their column's.
            [](RecordedInfoEntity &r) {
                r.setInfoKey(QStringLiteral("k3"));
                r.setImageCloud(QString::fromUtf8("{\"points\":[{\"latitude\":\"北纬 31\"}]}"));
                r.setValue(RecordAttribute::stepCount, 2000.0);
                r.setValue(RecordAttribute::calorie, qint64(150));
                r.setValue(RecordAttribute::sportType, QStringLiteral("4"));
                r.setComplete(-1800);
            },
            [](RecordedInfoEntity &) {},
        };
    }

    // The rows without their row numbers.
    static QList<QVariantMap> values()
    {
        // The row number is given by the store, not by the record, so it is left out of the
        // comparison.
        QList<QVariantMap> all = rows();
        for (QVariantMap &row : all)
            row.remove(ManagedObjectModel::primaryKeyColumn);
        return all;
    }

    // The rows without their row numbers, each value with the type SQLite keeps it in.
    static QList<QStringList> typedValues()
    {
        QList<QStringList> typed;
        for (const QVariantMap &row : values()) {
            QStringList fields;
            // QVariantMap iterates in key order, so every row lists its columns in the same order
            // and the snapshots compare field by field.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                fields << QStringLiteral("%1=%2:%3").arg(it.key(), QLatin1String(it.value().typeName()), it.value().toString());
            typed << fields;
        }
        return typed;
    }
};

// Rows given value by value, as the download's reader gives them.
using BoundRow = QList<std::pair<RecordAttribute, AttributeValue>>;

// The pending record and the four fills give five rows. Deleting in the file empties the table and
// leaves the store open, so the second round starts from no rows.
TEST_F(RecordBulkInsertTest, RowsHoldWhatASaveOfTheSameRecordsWritesInTheirOrder)
{
    // A record still pending when the bulk insert begins comes first, as it was made first.
    const auto pendingFirst = [](RecordedInfoEntity &r) { r.setInfoKey(QStringLiteral("pending")); };
    pendingFirst(*manager()->createObjectWithEntityName(ManagedObjectModel::entityName));
    for (const auto &fill : recordTable())
        fill(*manager()->createObjectWithEntityName(ManagedObjectModel::entityName));
    ASSERT_TRUE(manager()->saveContext());
    const QList<QVariantMap> saved = values();
    ASSERT_EQ(saved.size(), recordTable().size() + 1);
    executeOnFile(QStringLiteral("DELETE FROM RecordedInfoEntity"));

    ASSERT_TRUE(manager()->beginTransaction());
    // This record is left unsaved in the context while the bulk rows go to the file, and the final
    // compare needs it ahead of them.
    pendingFirst(*manager()->createObjectWithEntityName(ManagedObjectModel::entityName));
    RecordBulkInsert bulk(manager()->managedObjectContext());
    QString error;
    ASSERT_TRUE(bulk.begin(&error)) << error.toStdString();
    for (const auto &fill : recordTable()) {
        // The record is a plain stack object, not one from the context, and it goes out of scope
        // after its insert, so the row must already carry its values.
        RecordedInfoEntity record;
        fill(record);
        ASSERT_TRUE(bulk.insert(record, &error)) << error.toStdString();
    }
    // The context's own fetches see the rows before the commit.
    EXPECT_EQ(manager()->countForFetchRequest(FetchRequest()), saved.size());
    ASSERT_TRUE(manager()->commitTransaction());
    // QList equality is positional, so this checks the order of the rows as well as their values.
    EXPECT_EQ(values(), saved);
}

// Values bound one attribute at a time must give the same column types and texts as setValue
// followed by a save; typedValues makes any difference in type show.
TEST_F(RecordBulkInsertTest, RowsOfValuesGivenOneByOneHoldWhatASaveOfTheSameValuesWrites)
{
    QList<BoundRow> table = {
        // Every attribute, texts beyond ASCII and empty ones.
        {{RecordAttribute::infoKey, QStringLiteral("1462850000000001")},
         {RecordAttribute::timeDate, QStringLiteral("2016-05-10")},
         {RecordAttribute::timeDuration, QStringLiteral("15")},
         {RecordAttribute::timeStart, QStringLiteral("07:15")},
         {RecordAttribute::timeEnd, QString::fromUtf8("\xF0\x9F\x8F\x83 07:30")},
         {RecordAttribute::stepCount, qint64(321)},
         {RecordAttribute::distance, 224.7},
         {RecordAttribute::calorie, 12.0},
         {RecordAttribute::weight, QStringLiteral("")},
         {RecordAttribute::bmi, QStringLiteral("")},
         {RecordAttribute::imageUrl, QString::fromUtf8("图片/1.png")},
         {RecordAttribute::feeling, QStringLiteral("20|40|30|")},
         {RecordAttribute::sportType, qint64(0)},
         {RecordAttribute::infoType, qint64(1)},
         {RecordAttribute::imageCloud, QString::fromUtf8("{\"points\":[{\"latitude\":\"北纬 31\"}]}")},
         {RecordAttribute::complete, qint64(-1800)},
         {RecordAttribute::statistics, qint64(2)},
         {RecordAttribute::dataSource, QStringLiteral("QZV-B1:QZV Band:0A1B2C3D")},
         {RecordAttribute::infoStatusFlag, qint64(0)}},
        // Only some: the others are absent, none taken over from the row before.
        {{RecordAttribute::infoKey, QStringLiteral("k2")}, {RecordAttribute::stepCount, qint64(-5)}},
        {{RecordAttribute::calorie, 0.5}, {RecordAttribute::timeDate, QStringLiteral("")}},
        {},
    };
    // Enough more for whole statements of rows and a few left over, each row different.
    for (int i = 0; i < 2 * RecordBulkInsert::rowsPerStatement + 3; ++i) {
        // With rowsPerStatement N this adds 2N+3 rows with keys n0 up to n(2N+2), and stepCount
        // equals the index, so no two rows match.
        BoundRow row{{RecordAttribute::infoKey, QStringLiteral("n%1").arg(i)}, {RecordAttribute::stepCount, qint64(i)}};
        // Distance on every third row and feeling on every fifth vary which columns are bound. For
        // i = 0 the feeling is empty text because 0 % 7 is 0, for i = 5 it is five é, and for i =
        // 10 it is three.
        if (i % 3 == 0)
            row.append({RecordAttribute::distance, i / 4.0});
        if (i % 5 == 0)
            row.append({RecordAttribute::feeling, QString(i % 7, u'é')});
        table << row;
    }
    // Reference round: each row's values go through setValue on a context object, and one save
    // writes them all.
    for (const BoundRow &values : table) {
        const RecordedInfoEntityPtr record = manager()->createObjectWithEntityName(ManagedObjectModel::entityName);
        for (const auto &[attribute, value] : values)
            record->setValue(attribute, value);
    }
    ASSERT_TRUE(manager()->saveContext());
    const QList<QStringList> saved = typedValues();
    ASSERT_EQ(saved.size(), table.size());
    executeOnFile(QStringLiteral("DELETE FROM RecordedInfoEntity"));

    ASSERT_TRUE(manager()->beginTransaction());
    RecordBulkInsert bulk(manager()->managedObjectContext());
    QString error;
    ASSERT_TRUE(bulk.begin(&error)) << error.toStdString();
    QList<QByteArray> texts; // the bytes stay until the end, as the download's do
    for (const BoundRow &values : table) {
        for (const auto &[attribute, value] : values) {
            // bindText is given a QByteArray held in texts. Bound rows may be written only as late
            // as flush, so the bytes must outlive the loop.
            if (const QString *text = std::get_if<QString>(&value)) {
                texts << text->toUtf8();
                bulk.bindText(attribute, texts.last());
            } else if (const qint64 *whole = std::get_if<qint64>(&value)) {
                bulk.bindInteger(attribute, *whole);
            } else {
                // The table holds no absent values, so text, integer and double cover every entry;
                // std::get would throw on any other alternative.
                bulk.bindReal(attribute, std::get<double>(value));
            }
        }
        // insertBound closes a row from the bindings made since the previous call; attributes not
        // bound in it stay absent.
        ASSERT_TRUE(bulk.insertBound(&error)) << error.toStdString();
    }
    // flush writes the bound rows still held for a statement that is not yet full, before the
    // commit.
    ASSERT_TRUE(bulk.flush(&error)) << error.toStdString();
    ASSERT_TRUE(manager()->commitTransaction());
    EXPECT_EQ(typedValues(), saved);
}

// Without a transaction, begin, insert and insertBound each report failure; with one, the rows
// inserted vanish on rollback.
TEST_F(RecordBulkInsertTest, NeedsAnOpenTransactionAndIsUndoneWithIt)
{
    RecordBulkInsert outside(manager()->managedObjectContext());
    QString error;
    EXPECT_FALSE(outside.begin(&error));
    RecordedInfoEntity record;
    record.setInfoKey(QStringLiteral("k"));
    EXPECT_FALSE(outside.insert(record, &error));
    // bindInteger returns nothing, so only the insertBound that follows can show the failure.
    outside.bindInteger(RecordAttribute::stepCount, 1);
    EXPECT_FALSE(outside.insertBound(&error));

    ASSERT_TRUE(manager()->beginTransaction());
    RecordBulkInsert inside(manager()->managedObjectContext());
    ASSERT_TRUE(inside.begin(&error));
    ASSERT_TRUE(inside.insert(record, &error));
    // Rolling back the manager's transaction removes the row the bulk inserter wrote too, so the
    // table ends empty.
    manager()->rollbackTransaction();
    EXPECT_EQ(rowCount(), 0);
}

} // namespace
