// The person centre's logout: the last cloud sync against the file service on loopback,
// then the records, the profile and the defaults as the user leaves them.

#include "PersonCentreWorld.h"

#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "profile/person/cells/QZVAccountCell.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/profile/QZVUserInfo.h"

#include <QTest>

namespace {

class PersonCentreLogoutTest : public PersonCentreWorld
{
protected:
    // Every case starts logged in by account as "u1", with two step records in the store and the
    // cloud sync timer created, so a logout has data to upload and a timer to drop.
    void SetUp() override
    {
        PersonCentreWorld::SetUp();
        QVariantMap values = usualProfile();
        values.insert("userID", QStringLiteral("u1"));
        storeProfile(values);
        profile()->setUserLogStyle(QZVUserLogStyleAccount);
        profile()->saveUserInfo();
        addStepRecord(QStringLiteral("1462800000000001"), QStringLiteral("2016-05-09"), 8123);
        addStepRecord(QStringLiteral("1462800000000002"), QStringLiteral("2016-05-10"), 4321);
        dataCenter()->cloudSyncTimerCreate();
    }

    static QZVDataCenter *dataCenter() { return QZVDataCenter::defaultCenter(); }

    // Each record is saved at once with status flag 0; the tests that follow expect these records
    // to be uploaded before logout removes them locally.
    static void addStepRecord(const QString &infoKey, const QString &day, qint64 steps)
    {
        CoreDataManager *store = CoreDataManager::defaultManager();
        RecordedInfoEntityPtr record = store->createObjectWithEntityName(ManagedObjectModel::entityName);
        record->setInfoKey(infoKey);
        record->setInfoType(1);
        record->setTimeDate(day);
        record->setStepCount(steps);
        record->setInfoStatusFlag(0);
        store->saveContext();
    }

    // An empty request fetches every stored record, so the count covers both step records.
    static qsizetype storedRecordCount()
    {
        return CoreDataManager::defaultManager()->fetchObjectsWithRequest({}).size();
    }

    static QVariantMap storedDictionary()
    {
        return UserDefaults::standard().objectForKey(QStringLiteral("userInfoDicKey")).toMap();
    }

    // The account cell sits at row 4 of the more section; any other cell type there yields null,
    // which confirmLogout rejects.
    ui::Button *accountButton()
    {
        auto *cell = qobject_cast<QZVAccountCell *>(cellAt(QZVPersonCenterViewController::MoreSection, 4));
        return cell ? cell->loginButton() : nullptr;
    }

    // The logout button, then "ok" of its question.
    void confirmLogout()
    {
        openPersonCentre();
        ui::Button *button = accountButton();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->title(), text("log_out"));
        tapView(button);
        settle();
        ASSERT_NE(visibleAlert(), nullptr);
        EXPECT_EQ(visibleAlert()->message(), text("log_out_message"));
        answerAlert("ok");
    }

    bool screenIsOpen() const { return topScreen() == screen; }
};

TEST_F(PersonCentreLogoutTest, ASuccessfulLogoutClearsTheRecordsAndTheProfile)
{
    confirmLogout();
    // The sync lock is held from the confirmation until the last upload ends, and released once
    // the logout completes.
    EXPECT_TRUE(dataCenter()->cloudSynchronizeLocked()) << "locked while the last sync runs";
    ASSERT_TRUE(waitFor([&] { return !completionText().isEmpty(); }));
    EXPECT_EQ(completionText(), text("log_out_complete"));
    // The peer holding both records shows that the upload ran before the local store was emptied.
    EXPECT_EQ(fileService.account(QStringLiteral("u1")).records.size(), 2) << "the records were uploaded first";
    EXPECT_EQ(storedRecordCount(), 0);
    // After logout the stored dictionary keeps only the login style, set to logged out; the user
    // ID and every other key are gone.
    EXPECT_EQ(storedDictionary(), (QVariantMap{{"sUserLoginStyleKey", qint64(QZVUserLogStyleLoggedOut)}}));
    EXPECT_FALSE(profile()->isUserAccountEnable());
    EXPECT_EQ(profile()->userLogStyle(), qint64(QZVUserLogStyleLoggedOut));
    EXPECT_FALSE(dataCenter()->cloudSynchronizeLocked());
    // The person centre closes itself only after a delay, so the clock advances 0.7 s before
    // checking.
    advance(0.7);
    settle();
    EXPECT_FALSE(screenIsOpen());
}

TEST_F(PersonCentreLogoutTest, AFailedSyncAsksWhetherToLogOutAnyway)
{
    // Both answers run in one case; the hangup is scripted again each pass so each confirmation
    // meets a failed upload.
    for (const bool logOutAnyway : {false, true}) {
        SCOPED_TRACE(logOutAnyway ? "ok" : "cancel");
        fileService.script(FileServicePeer::Step::RequireUpload, LoopbackHttpServer::Reply::hangup());
        confirmLogout();
        ASSERT_TRUE(waitFor([&] { return visibleAlert() != nullptr; }));
        EXPECT_EQ(visibleAlert()->message(), text("network_not_availabel"));
        // The lock is already released while the question is showing, whatever the answer will be.
        EXPECT_FALSE(dataCenter()->cloudSynchronizeLocked());
        answerAlert(logOutAnyway ? "ok" : "cancel");
        advance(0.7);
        settle();
        if (logOutAnyway) {
            EXPECT_EQ(storedRecordCount(), 0);
            EXPECT_FALSE(profile()->isUserAccountEnable());
            EXPECT_EQ(storedDictionary(), (QVariantMap{{"sUserLoginStyleKey", qint64(QZVUserLogStyleLoggedOut)}}));
            // Logging out anyway also drops the cloud sync timer; cancelling keeps it and leaves
            // the user, records and screen as they were.
            EXPECT_EQ(dataCenter()->cloudSyncTimer(), nullptr);
            EXPECT_FALSE(screenIsOpen());
        } else {
            EXPECT_EQ(storedRecordCount(), 2);
            EXPECT_EQ(profile()->userID().toString(), QStringLiteral("u1"));
            EXPECT_EQ(storedDictionary().value("userIDKey").toString(), QStringLiteral("u1"));
            EXPECT_NE(dataCenter()->cloudSyncTimer(), nullptr);
            EXPECT_TRUE(screenIsOpen());
        }
        EXPECT_FALSE(dataCenter()->cloudSynchronizeLocked());
        // Clearing the root closes the person centre, so the next pass opens a fresh one.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(PersonCentreLogoutTest, ALogoutDuringACloudSyncIsRefused)
{
    // A sync already holds the lock, so logout must refuse with a single-button notice and leave
    // the lock with its owner.
    dataCenter()->setCloudSynchronizeLocked(true);
    confirmLogout();
    ASSERT_NE(visibleAlert(), nullptr);
    EXPECT_EQ(visibleAlert()->message(), text("Synchronizing_data"));
    EXPECT_EQ(visibleAlert()->numberOfButtons(), 1);
    answerAlert("ok");
    // Waits 300 ms of real time so that a stray upload request would have reached the file service
    // before the checks.
    QTest::qWait(300);
    EXPECT_TRUE(fileService.calls().isEmpty());
    EXPECT_EQ(storedRecordCount(), 2);
    EXPECT_TRUE(profile()->isUserAccountEnable());
    EXPECT_TRUE(dataCenter()->cloudSynchronizeLocked()) << "the running sync keeps its lock";
    EXPECT_TRUE(screenIsOpen());
}

TEST_F(PersonCentreLogoutTest, CancellingTheQuestionChangesNothing)
{
    openPersonCentre();
    tapView(accountButton());
    settle();
    // Answering the question's cancel button leaves the lock free, the account enabled and the
    // file service untouched.
    answerAlert("test_cancel");
    QTest::qWait(200);
    EXPECT_TRUE(fileService.calls().isEmpty());
    EXPECT_FALSE(dataCenter()->cloudSynchronizeLocked());
    EXPECT_TRUE(profile()->isUserAccountEnable());
}

} // namespace
