#include "StoreTestSupport.h"

#include "store/coredata/ManagedObjectModel.h"
#include "store/coredata/RecordBulkInsert.h"

#include <functional>

namespace {

class RecordBulkInsertTest : public StoreTest
{
protected:
    // The records of the table, each made by its own setters on `record`.
    static QList<std::function<void(RecordedInfoEntity &)>> recordTable()
    {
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
        QList<QVariantMap> all = rows();
        for (QVariantMap &row : all)
            row.remove(ManagedObjectModel::primaryKeyColumn);
        return all;
    }
};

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
    pendingFirst(*manager()->createObjectWithEntityName(ManagedObjectModel::entityName));
    RecordBulkInsert bulk(manager()->managedObjectContext());
    QString error;
    ASSERT_TRUE(bulk.begin(&error)) << error.toStdString();
    for (const auto &fill : recordTable()) {
        RecordedInfoEntity record;
        fill(record);
        ASSERT_TRUE(bulk.insert(record, &error)) << error.toStdString();
    }
    // The context's own fetches see the rows before the commit.
    EXPECT_EQ(manager()->countForFetchRequest(FetchRequest()), saved.size());
    ASSERT_TRUE(manager()->commitTransaction());
    EXPECT_EQ(values(), saved);
}

TEST_F(RecordBulkInsertTest, NeedsAnOpenTransactionAndIsUndoneWithIt)
{
    RecordBulkInsert outside(manager()->managedObjectContext());
    QString error;
    EXPECT_FALSE(outside.begin(&error));
    RecordedInfoEntity record;
    record.setInfoKey(QStringLiteral("k"));
    EXPECT_FALSE(outside.insert(record, &error));

    ASSERT_TRUE(manager()->beginTransaction());
    RecordBulkInsert inside(manager()->managedObjectContext());
    ASSERT_TRUE(inside.begin(&error));
    ASSERT_TRUE(inside.insert(record, &error));
    manager()->rollbackTransaction();
    EXPECT_EQ(rowCount(), 0);
}

} // namespace
