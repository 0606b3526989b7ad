// A login sync killed with SIGKILL while it rewrites the record store: a child process runs
// the sync against the file service on loopback and is killed at each step of the rewrite;
// the store then holds all the old records or all the new ones, and the next sync brings
// the phone and the service together again.

#include "CloudSyncTestWorld.h"

#include "platform/Singletons.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

constexpr int accountRecords = 5200; // more than one batch of saves (5000 records)
const QString account = QStringLiteral("u1001");

QSet<QString> keysWithPrefix(const QString &prefix, int count)
{
    QSet<QString> keys;
    for (int i = 0; i < count; ++i)
        keys.insert(QStringLiteral("%1%2").arg(prefix).arg(i, 5, 10, QLatin1Char('0')));
    return keys;
}

// The account's records on the service, as uploaded lines (19 fields).
FileServicePeer::Account accountOnService()
{
    FileServicePeer::Account held;
    for (const QString &key : keysWithPrefix(QStringLiteral("new"), accountRecords)) {
        QStringList fields(19);
        fields[0] = key;
        fields[1] = account;
        fields[2] = QStringLiteral("2016-05-09");
        fields[12] = QStringLiteral("from the service");
        fields[14] = QStringLiteral("3");
        fields[17] = QStringLiteral("0");
        held.records.insert(key + QStringLiteral("/3"), fields.join(u',').toUtf8());
    }
    return held;
}

} // namespace

class CloudSyncKillTest : public CloudSyncTestWorld
{
protected:
    // Makes `folder` the data folder of this process, with fresh singletons.
    static void usePhone(const QString &folder)
    {
        Singletons::resetAll();
        Environment::setDataDirectory(folder);
        signIn(account);
    }

    static QSet<QString> storedKeys()
    {
        QSet<QString> keys;
        for (const QVariantMap &record : storedRecords())
            keys.insert(record.value(QStringLiteral("infoKey")).toString());
        return keys;
    }

    // Runs the child's login sync until it pauses at `step`, then kills it. Its output.
    QString runChildAndKillAt(const QString &phone, const char *step, bool newAccount = false)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("--data-dir"), phone, account, QString::fromLatin1(step)};
        if (newAccount)
            arguments.prepend(QStringLiteral("--new-account"));
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/CloudSyncKillChild"), arguments);
        QByteArray output;
        const bool paused = QTest::qWaitFor(
            [&] {
                output += child.readAllStandardOutput();
                return output.contains("paused") || output.contains("ended") || child.state() == QProcess::NotRunning;
            },
            30000);
        child.kill(); // SIGKILL
        child.waitForFinished(5000);
        EXPECT_TRUE(paused) << "the child never reached " << step;
        return QString::fromLatin1(output).trimmed();
    }
};

TEST_F(CloudSyncKillTest, StoreHoldsAllOldOrAllNewRecordsAfterAKillAndTheNextSyncReconciles)
{
    struct Case {
        const char *step;
        int oldRecords;
        bool newRecordsCommitted;
    };
    const QList<Case> cases = {
        {"Begun", 3, false},
        {"OldRecordsRemoved", 3, false},
        {"RecordsSaved", 3, false},
        {"RecordsInserted", 3, false},
        {"CleanedUp", 3, false},
        {"Committed", 3, true},
        {"RecordsSaved", 0, false},
        {"CleanedUp", 0, false},
    };
    const QSet<QString> newKeys = keysWithPrefix(QStringLiteral("new"), accountRecords);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.step) + (c.oldRecords ? " with old records" : " on an empty store"));
        fileService.setAccount(account, accountOnService());
        QTemporaryDir phone;
        usePhone(phone.path());
        const QSet<QString> oldKeys = keysWithPrefix(QStringLiteral("old"), c.oldRecords);
        for (const QString &key : oldKeys)
            addRecord({{"infoKey", key}, {"infoType", 3}, {"timeDate", "2016-05-08"}, {"infoStatusFlag", 1}});
        Singletons::resetAll(); // the child has the store to itself

        EXPECT_EQ(runChildAndKillAt(phone.path(), c.step), QStringLiteral("paused ") + c.step);

        usePhone(phone.path());
        EXPECT_EQ(storedKeys(), c.newRecordsCommitted ? newKeys : oldKeys);

        // The next sync of the relaunched application brings the account's records (and
        // sends the phone's, when the login never replaced them).
        SyncDelegateRecorder recorder;
        manager()->setDelegate(&recorder);
        manager()->cloudSynchronize();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.calls.contains(QStringLiteral("normal:yes")); }, 20000));
        EXPECT_EQ(storedKeys(), c.newRecordsCommitted ? newKeys : newKeys + oldKeys);
        manager()->setDelegate(nullptr);
    }
}

TEST_F(CloudSyncKillTest, LoginToANewAccountKilledKeepsEveryRecordAndTheNextSyncFinishes)
{
    // The phone's records: some never sent, some sent to an earlier account. Whenever the
    // login to a new account dies, the store still holds them all.
    const QSet<QString> made = keysWithPrefix(QStringLiteral("made"), 2);
    const QSet<QString> synced = keysWithPrefix(QStringLiteral("old"), 3);
    for (const char *step : {"Begun", "OldRecordsRemoved", "RecordsInserted", "CleanedUp", "Committed"}) {
        SCOPED_TRACE(step);
        fileService.setAccount(account, {});
        QTemporaryDir phone;
        usePhone(phone.path());
        for (const QString &key : made)
            addRecord({{"infoKey", key}, {"infoType", 3}, {"timeDate", "2016-05-08"}, {"infoStatusFlag", 0}});
        for (const QString &key : synced)
            addRecord({{"infoKey", key}, {"infoType", 3}, {"timeDate", "2016-05-08"}, {"infoStatusFlag", 1}});
        Singletons::resetAll();

        EXPECT_EQ(runChildAndKillAt(phone.path(), step, true), QStringLiteral("paused ") + step);

        usePhone(phone.path());
        EXPECT_EQ(storedKeys(), made + synced);

        SyncDelegateRecorder recorder;
        manager()->setDelegate(&recorder);
        manager()->cloudSynchronize();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.calls.contains(QStringLiteral("normal:yes")); }, 20000));
        EXPECT_EQ(storedKeys(), made + synced);
        EXPECT_EQ(fileService.account(account).records.size(), made.size() + synced.size());
        for (const QVariantMap &record : storedRecords())
            EXPECT_EQ(record.value(QStringLiteral("infoStatusFlag")).toLongLong(), 1);
        manager()->setDelegate(nullptr);
    }
}
