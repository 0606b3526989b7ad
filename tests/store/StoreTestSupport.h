#pragma once

#include "platform/Environment.h"
#include "store/coredata/CoreDataManager.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/model/QZVMainPageRecordedInfo.h"
#include "store/model/QZVRecordEnumerations.h"
#include "support/TestWorld.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A fresh world with an empty record store, and ways to look at the store file directly.
class StoreTest : public TestWorld
{
protected:
    static QString storePath()
    {
        return QDir(Environment::documentsDirectory()).filePath(QStringLiteral("RecordInfoCoreData.sqlite"));
    }

    static QZVDataCenter *center() { return QZVDataCenter::defaultCenter(); }
    static CoreDataManager *manager() { return CoreDataManager::defaultManager(); }

    // The rows of the store file as another program would read them (column → value;
    // absent values are missing from the map), in row order.
    static QList<QVariantMap> rows(const QString &where = QStringLiteral("1"));
    static int rowCount(const QString &where = QStringLiteral("1")) { return int(rows(where).size()); }
    // Runs statements on the store file through a connection of its own.
    static void executeOnFile(const QString &sql);

    // A record of a kind on a local day, with its start time of day.
    static QZVMainPageRecordedInfo record(qint64 type, double day, int hour = 0, int minute = 0);
    // A source's day total as a band or the health store reports it.
    static QZVMainPageRecordedInfo dayTotal(double day, qint64 steps, const QString &source, double distance = 0,
                                            double calorie = 0);
};
