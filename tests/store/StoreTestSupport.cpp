/*
 * Reads the store file directly through plain SQLite, without the store's own connections, and
 * builds test records. rows turns each table row into a map of column names to values, and
 * executeOnFile runs free statements on the file. record and dayTotal fill the fields that the
 * store's writers compare.
 */
#include "StoreTestSupport.h"

#include "store/helpers/LocalCalendar.h"

#include <QFile>

#include <sqlite3.h>

QList<QVariantMap> StoreTest::rows(const QString &where)
{
    QList<QVariantMap> result;
    if (!QFile::exists(storePath()))
        return result; // no store file holds no records
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(storePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open the store file";
        // SQLite usually returns a handle even when the open fails, and that handle must be closed
        // as well.
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt *statement = nullptr;
    // The where text is pasted into the SQL as written. The default "1" matches every row, and
    // ordering by recordId gives a stable row order for comparisons.
    const QByteArray sql = QStringLiteral("SELECT * FROM RecordedInfoEntity WHERE %1 ORDER BY recordId").arg(where).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantMap row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const QString name = QString::fromUtf8(sqlite3_column_name(statement, c));
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER: row[name] = qint64(sqlite3_column_int64(statement, c)); break;
                case SQLITE_FLOAT: row[name] = sqlite3_column_double(statement, c); break;
                case SQLITE_TEXT:
                    row[name] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)));
                    break;
                // NULL and blob columns leave no entry, so a missing key in the map means no
                // value.
                default: break;
                }
            }
            result << row;
        }
    }
    // Runs on the error path too, where statement is still null, which sqlite3_finalize accepts.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

void StoreTest::executeOnFile(const QString &sql)
{
    sqlite3 *db = nullptr;
    // Returns from the helper on failure, because gtest assertions end the void function they are
    // in.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(storePath()).constData(), &db), SQLITE_OK);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

QZVMainPageRecordedInfo StoreTest::record(qint64 type, double day, int hour, int minute)
{
    QZVMainPageRecordedInfo r;
    r.infoType = type;
    r.timeDate = qint64(day);
    // The start is the day's clock time at hour and minute, given in seconds; for example, hour 9
    // and minute 30 give 34200.
    r.timeStart = LocalCalendar::clockTimeOnDay(qint64(day), hour * 3600 + minute * 60);
    return r;
}

QZVMainPageRecordedInfo StoreTest::dayTotal(double day, qint64 steps, const QString &source, double distance, double calorie)
{
    // A whole-day figure, so the start stays at midnight of the day.
    QZVMainPageRecordedInfo r = record(QZVRecordTypeStepStatistics, day);
    r.statistics = QZVRecordStatisticsSource;
    r.stepCount = steps;
    r.dataSource = source;
    r.distance = distance;
    r.calorie = calorie;
    return r;
}
