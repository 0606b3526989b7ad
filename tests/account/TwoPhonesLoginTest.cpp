// One account on two phones: the first logs in, adds records and syncs them to the file
// service; the second, with a data folder of its own, logs in to the same account through the
// login screen and holds the first phone's profile and records, then logs out as the person
// centre does. And a sign-up on a phone with records: the new account starts with them, and a
// second phone that logs in to it gets them; when the sign-up's first sync fails, the next
// login to the new account still takes the phone's records to it.

#include "account/LoginTestWorld.h"

#include "app/screens/AllScreens.h"
#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Window.h"
#include "account/QZVEnrollViewController.h"
#include "server/cloudsync/LogoutCloudSynchronizeEventDelegate.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"

#include <QTemporaryDir>

namespace {

// The person centre's answer to the logout sync: on success the records go, the profile is
// logged out with the logged-out style; the lock is cleared either way.
class PersonCentreLogout : public LogoutCloudSynchronizeEventDelegate
{
public:
    void logoutCloudSynchronizeEventComplete(bool success) override
    {
        if (success) {
            CoreDataManager::defaultManager()->deleteAllObjectsWithEntityName(ManagedObjectModel::entityName);
            QZVUserInfo::sharedUserInfo()->setUserLogStyle(QZVUserLogStyleLoggedOut);
            QZVUserInfo::sharedUserInfo()->logout();
        }
        QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
        ended = true;
        succeeded = success;
    }
    bool ended = false;
    bool succeeded = false;
};

class TwoPhonesLoginTest : public LoginTestWorld
{
protected:
    // Another phone: a fresh data folder, fresh singletons and a new window.
    void switchToSecondPhone()
    {
        ASSERT_TRUE(secondFolder.isValid());
        switchToAnotherPhone(secondFolder.path());
    }

    // A record never sent to any account, with steps or a weight.
    static void addRecord(const QString &infoKey, const QString &day, qint64 steps, const QString &weight = QString())
    {
        CoreDataManager *store = CoreDataManager::defaultManager();
        RecordedInfoEntityPtr record = store->createObjectWithEntityName(ManagedObjectModel::entityName);
        record->setInfoKey(infoKey);
        record->setInfoType(1);
        record->setTimeDate(day);
        record->setStepCount(steps);
        if (!weight.isEmpty())
            record->setWeight(weight);
        record->setInfoStatusFlag(0);
        store->saveContext();
    }

    static void addStepRecord(const QString &infoKey, const QString &day, qint64 steps) { addRecord(infoKey, day, steps); }
    static void addWeightRecord(const QString &infoKey, const QString &day, const QString &weight)
    {
        addRecord(infoKey, day, 0, weight);
    }

    // Key → "day weight steps flag" of every stored record.
    static QMap<QString, QString> storedSummary()
    {
        QMap<QString, QString> summary;
        for (const RecordedInfoEntityPtr &record : CoreDataManager::defaultManager()->fetchObjectsWithRequest({}))
            summary.insert(record->infoKey(), QStringLiteral("%1 %2 %3 flag %4")
                                                  .arg(record->timeDate(), record->weight())
                                                  .arg(record->stepCount())
                                                  .arg(record->infoStatusFlag()));
        return summary;
    }

    // Key → step count of every stored record not marked deleted.
    static QMap<QString, qint64> storedSteps()
    {
        QMap<QString, qint64> steps;
        for (const RecordedInfoEntityPtr &record : CoreDataManager::defaultManager()->fetchObjectsWithRequest({}))
            steps.insert(record->infoKey(), record->stepCount());
        return steps;
    }

    // Signs up by phone number on the login screen's sign-up screen; the automatic login
    // that follows runs its first sync, and this returns when it has ended in a completion
    // or a notice.
    void signUp(const QString &phone, const QString &password)
    {
        QZVLoginViewController *login = openLogin();
        auto *enroll = new QZVEnrollViewController;
        enroll->setDelegate(login);
        navigation->pushViewController(enroll, false);
        settle();
        type(enroll->field(0), phone);
        ASSERT_TRUE(tapAndWaitForReply(enroll->codeButton()));
        type(enroll->field(1), accountServer.accounts().shortMessages().constLast().code);
        type(enroll->field(2), password);
        ASSERT_TRUE(tapAndWaitForReply(enroll->mainButton()));
        advance(1.0);
        settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !completionText().isEmpty() || !notice().isEmpty(); }, 10000));
        ASSERT_TRUE(waitForEnd());
    }

    QTemporaryDir secondFolder;
};

TEST_F(TwoPhonesLoginTest, SecondPhoneGetsTheAccountsRecordsAndLogsOut)
{
    const QString openId =
        accountServer.accounts().addAccount(QStringLiteral("13800138000"), QStringLiteral("secret1"), QStringLiteral("phone")).openId;

    // Phone A: logs in (its profile is created at the data server), adds records and syncs.
    logIn(openLogin(), QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(completionText(), text("login_success"));
    profile()->setHeight(181);
    profile()->saveUserInfo();
    addStepRecord(QStringLiteral("1462800000000001"), QStringLiteral("2016-05-09"), 8123);
    addStepRecord(QStringLiteral("1462800000000002"), QStringLiteral("2016-05-10"), 4321);
    const int uploadsBefore = int(fileService.calls(FileServicePeer::Step::Upload).size());
    QZVFileResourceManager::defaultManager()->cloudSynchronize();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fileService.calls(FileServicePeer::Step::Upload).size() > uploadsBefore && !waiting(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileService.account(openId).records.size() == 2; }, 10000));

    // Phone B: its own record, then the login through the screen.
    switchToSecondPhone();
    EXPECT_FALSE(profile()->isUserAccountEnable());
    addStepRecord(QStringLiteral("1462900000000009"), QStringLiteral("2016-05-11"), 99);
    logIn(openLogin(), QStringLiteral("13800138000"), QStringLiteral("secret1"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(completionText(), text("login_success"));
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked());
    EXPECT_EQ(profile()->userID().toString(), openId);
    EXPECT_EQ(profile()->userLogStyle(), QZVUserLogStyleAccount);
    EXPECT_EQ(messages(101001).size(), 1) << "the profile was created once, by phone A";
    const QMap<QString, qint64> expected{{"1462800000000001", 8123}, {"1462800000000002", 4321}};
    EXPECT_EQ(storedSteps(), expected) << "A's records in place of B's own";

    // Phone B logs out as the person centre does.
    PersonCentreLogout personCentre;
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
    QZVFileResourceManager::defaultManager()->cloudSynchronizeWhenUserLogout();
    QZVFileResourceManager::defaultManager()->setLogoutDelegate(&personCentre);
    ASSERT_TRUE(QTest::qWaitFor([&] { return personCentre.ended; }, 10000));
    EXPECT_TRUE(personCentre.succeeded);
    EXPECT_FALSE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked());
    EXPECT_TRUE(storedSteps().isEmpty());
    EXPECT_FALSE(profile()->isUserAccountEnable());
    const QVariantMap stored = UserDefaults::standard().objectForKey(QStringLiteral("userInfoDicKey")).toMap();
    EXPECT_EQ(stored.value(QStringLiteral("sUserLoginStyleKey")).toLongLong(), qint64(QZVUserLogStyleLoggedOut));
    EXPECT_EQ(fileService.account(openId).records.size(), 2) << "the account keeps its records at the service";
}

TEST_F(TwoPhonesLoginTest, SignUpKeepsThePhonesRecordsAndASecondPhoneGetsThem)
{
    // Phone A, never signed in: a day's steps and a weight; then the sign-up by phone, whose
    // automatic login creates the account's profile.
    addStepRecord(QStringLiteral("1462800000000001"), QStringLiteral("2016-05-09"), 8123);
    addWeightRecord(QStringLiteral("1462800000000002"), QStringLiteral("2016-05-10"), QStringLiteral("62.5"));
    signUp(QStringLiteral("13800138000"), QStringLiteral("pass 123"));
    ASSERT_EQ(completionText(), text("login_success")) << qPrintable(notice());
    const QString openId = profile()->userID().toString();
    ASSERT_FALSE(openId.isEmpty());
    EXPECT_EQ(messages(101001).size(), 1) << "the sign-in created the profile";

    const QMap<QString, QString> expected{{"1462800000000001", "2016-05-09  8123 flag 1"},
                                          {"1462800000000002", "2016-05-10 62.5 0 flag 1"}};
    EXPECT_EQ(storedSummary(), expected) << "the records stay, now held by the service";
    const QStringList onService{"1462800000000001/1", "1462800000000002/1"};
    EXPECT_EQ(QStringList(fileService.account(openId).records.keys()), onService);

    // Phone B, with a record of its own, logs in to the new account: the profile exists now,
    // so the account's records replace its own.
    switchToSecondPhone();
    addStepRecord(QStringLiteral("1462900000000009"), QStringLiteral("2016-05-11"), 99);
    logIn(openLogin(), QStringLiteral("13800138000"), QStringLiteral("pass 123"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(completionText(), text("login_success"));
    EXPECT_EQ(profile()->userID().toString(), openId);
    EXPECT_EQ(messages(101001).size(), 1);
    EXPECT_EQ(storedSummary(), expected);
}

TEST_F(TwoPhonesLoginTest, SignUpWhoseFirstSyncFailsLeavesTheRecordsForTheNextLogin)
{
    // The file service refuses the sign-up's first upload: the login screen reports the
    // failure and logs out, the records stay on the phone.
    addStepRecord(QStringLiteral("1462800000000001"), QStringLiteral("2016-05-09"), 8123);
    addWeightRecord(QStringLiteral("1462800000000002"), QStringLiteral("2016-05-10"), QStringLiteral("62.5"));
    fileService.script(FileServicePeer::Step::Upload, LoopbackHttpServer::Reply::answer(200, "text/html", R"({"result":1})"));
    signUp(QStringLiteral("13800138000"), QStringLiteral("pass 123"));
    EXPECT_EQ(notice(), text("login_fail"));
    EXPECT_FALSE(profile()->isUserAccountEnable());
    const QMap<QString, QString> unsent{{"1462800000000001", "2016-05-09  8123 flag 0"},
                                        {"1462800000000002", "2016-05-10 62.5 0 flag 0"}};
    EXPECT_EQ(storedSummary(), unsent);

    // Later the service answers and the person logs in to the new account: its profile
    // exists, yet the phone's records are kept and sent, not replaced by the empty account.
    fileService.script(FileServicePeer::Step::Upload, std::nullopt);
    logIn(openLogin(), QStringLiteral("13800138000"), QStringLiteral("pass 123"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(completionText(), text("login_success"));
    const QString openId = profile()->userID().toString();
    const QMap<QString, QString> synced{{"1462800000000001", "2016-05-09  8123 flag 1"},
                                        {"1462800000000002", "2016-05-10 62.5 0 flag 1"}};
    EXPECT_EQ(storedSummary(), synced);
    EXPECT_EQ(QStringList(fileService.account(openId).records.keys()),
              (QStringList{"1462800000000001/1", "1462800000000002/1"}));
}

} // namespace
