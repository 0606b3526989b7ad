/*
 * Test fixture for cloud-sync tests: SetUp starts a loopback file-service peer, points the sync at
 * it through an environment variable and stores a signed-in account, and TearDown removes the
 * variable. Tests act through the shared default sync manager and store, seeding and reading
 * records and work files through the static helpers. SyncDelegateRecorder registers with the
 * manager in all five delegate roles, so every callback lands in one ordered list that
 * waitForCalls polls while the event loop runs.
 */
#pragma once

#include "peers/FileServicePeer.h"
#include "support/TestWorld.h"

#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <ostream>

// googletest picks this overload when a failed assertion prints a QString; the quotes make empty
// or space-padded text visible.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Prints the sorted keys first, then each pair, so {a: 1, b: "x"} prints as "a,b a=1 b=x".
inline void PrintTo(const QVariantMap &map, std::ostream *os)
{
    *os << QStringList(map.keys()).join(u',').toStdString();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        *os << ' ' << it.key().toStdString() << '=' << it.value().toString().toStdString();
}

// What the sync's delegates heard, in order, and whether each call came on the main thread.
class SyncDelegateRecorder : public QZVFileResourceManagerDelegate,
                             public LoginCloudSynchronizeEventDelegate,
                             public LogoutCloudSynchronizeEventDelegate,
                             public LoginCloudSynchronizeCloudTimerDelegate,
                             public LogoutCloudSynchronizeCloudTimerDelegate
{
public:
    // Recorded without a success suffix, unlike the completion callbacks below.
    void cloudSynchronizeCompleteUpdatedMainPage() override { note(QStringLiteral("updatedMainPage")); }
    void normalCloudSynchronizeEventComplete(bool success) override { end(QStringLiteral("normal"), success); }
    void loginCloudSynchronizeEventComplete(bool success) override { end(QStringLiteral("login"), success); }
    void logoutCloudSynchronizeEventComplete(bool success) override { end(QStringLiteral("logout"), success); }
    void loginCloudSynchronizeCloudTimerCreate(bool success) override { end(QStringLiteral("loginTimer"), success); }
    void logoutCloudSynchronizeCloudTimerInvalidate(bool success) override { end(QStringLiteral("logoutTimer"), success); }

    // One object takes all five roles, so callbacks from every role share one ordered list.
    void registerWith(QZVFileResourceManager *manager)
    {
        manager->setDelegate(this);
        manager->setLoginDelegate(this);
        manager->setLogoutDelegate(this);
        manager->setLoginTimerDelegate(this);
        manager->setLogoutTimerDelegate(this);
    }

    QStringList calls;
    bool allOnMainThread = true;

private:
    void note(const QString &call)
    {
        // The flag is sticky: after one call arrives off the application object's thread, it stays
        // false.
        allOnMainThread = allOnMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        calls << call;
    }
    // A successful login, for example, is recorded as "login:yes".
    void end(const QString &kind, bool success) { note(kind + (success ? QStringLiteral(":yes") : QStringLiteral(":no"))); }
};

// A world with the file service on loopback, an account signed in and an empty store.
class CloudSyncTestWorld : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // If the service fails to start, the assertion returns from SetUp, so the variable is not
        // set and no account signs in.
        ASSERT_TRUE(fileService.start());
        // Set after start() so the URL names the running service.
        qputenv("QZV_FILE_SERVICE_URL", fileService.baseUrl().toUtf8());
        signIn(QStringLiteral("u1001"));
    }

    void TearDown() override
    {
        // Removed before the base teardown so the next test cannot see this service's URL.
        qunsetenv("QZV_FILE_SERVICE_URL");
        TestWorld::TearDown();
    }

    static void signIn(const QString &account)
    {
        // Replaces the whole user-info map, leaving only the user ID.
        UserDefaults::standard().setObject(QVariantMap{{QStringLiteral("userIDKey"), account}},
                                           QStringLiteral("userInfoDicKey"));
    }

    static QZVFileResourceManager *manager() { return QZVFileResourceManager::defaultManager(); }
    static CoreDataManager *store() { return CoreDataManager::defaultManager(); }

    // Stores a record with the given attribute values (attribute name → number or text).
    static RecordedInfoEntityPtr addRecord(const QVariantMap &values)
    {
        RecordedInfoEntityPtr record = store()->createObjectWithEntityName(ManagedObjectModel::entityName);
        for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
            const RecordAttribute attribute = ManagedObjectModel::attributeAt(i);
            const QVariant value = values.value(ManagedObjectModel::attributeName(attribute));
            // A string stays text and a double stays real; any other valid value is stored as a
            // whole number, so int 5 becomes 5. Names missing from values give an invalid
            // QVariant, and that attribute is left unset.
            if (value.metaType().id() == QMetaType::QString)
                record->setValue(attribute, value.toString());
            else if (value.metaType().id() == QMetaType::Double)
                record->setValue(attribute, value.toDouble());
            else if (value.isValid())
                record->setValue(attribute, value.toLongLong());
        }
        // Saved once, after every attribute has been set.
        store()->saveContext();
        return record;
    }

    // Every stored record as attribute name → value (absent values left out), by key.
    static QList<QVariantMap> storedRecords()
    {
        FetchRequest request;
        // Orders by infoKey, then by infoType, both ascending.
        request.sortDescriptors = {{RecordAttribute::infoKey, true}, {RecordAttribute::infoType, true}};
        QList<QVariantMap> result;
        for (const RecordedInfoEntityPtr &record : store()->fetchObjectsWithRequest(request)) {
            QVariantMap values;
            for (int i = 0; i < ManagedObjectModel::attributeCount; ++i) {
                const RecordAttribute attribute = ManagedObjectModel::attributeAt(i);
                const AttributeValue &value = record->value(attribute);
                const QString name = ManagedObjectModel::attributeName(attribute);
                // Only whole, real and text alternatives are copied; any other variant state
                // leaves the name out.
                if (const qint64 *whole = std::get_if<qint64>(&value))
                    values.insert(name, *whole);
                else if (const double *real = std::get_if<double>(&value))
                    values.insert(name, *real);
                else if (const QString *text = std::get_if<QString>(&value))
                    values.insert(name, *text);
            }
            result << values;
        }
        return result;
    }

    // Returns the first match in key order, or an empty map if no record has that infoKey.
    static QVariantMap storedRecord(const QString &infoKey)
    {
        for (const QVariantMap &record : storedRecords())
            if (record.value(QStringLiteral("infoKey")).toString() == infoKey)
                return record;
        return {};
    }

    static QByteArray workFile(const QString &name)
    {
        QFile file(manager()->filePathWithFileName(name));
        // Unreadable files give "(missing)", so a comparison with empty content still fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    static void writeWorkFile(const QString &name, const QByteArray &bytes)
    {
        // Creates the resource directory first, since opening fails if the folder does not exist.
        QDir().mkpath(manager()->resourceDirectory());
        QFile file(manager()->filePathWithFileName(name));
        // Inside this void helper a failed assertion returns only from here; the calling test goes
        // on running.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Runs the event loop until the delegate heard `count` calls (real time, at most 10 s).
    static bool waitForCalls(const SyncDelegateRecorder &recorder, int count)
    {
        // Returns false on timeout; ">=" lets extra calls still count as success.
        return QTest::qWaitFor([&] { return recorder.calls.size() >= count; }, 10000);
    }

    // Started in SetUp, and its base URL is what the sync reads.
    FileServicePeer fileService;
};
