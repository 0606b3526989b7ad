// The synchronisation against the file service on loopback: the decisions after each reply,
// the requests on the wire, the ends reported to the delegates, the round trip between two
// phones, hostile archives, writes made while a sync runs, the track download and the
// periodic timer.

#include "CloudSyncTestWorld.h"

#include "peers/PeerZipBytes.h"
#include "platform/Singletons.h"
#include "server/cloudsync/MultipartFormBody.h"
#include "store/datacenter/QZVDataCenter.h"
#include "store/helpers/JsonParse.h"
#include "store/model/QZVRecordEnumerations.h"
#include "store/profile/QZVUserInfo.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>

namespace {

using Reply = LoopbackHttpServer::Reply;
using Step = FileServicePeer::Step;

// The service's JSON answers come as a 200 reply typed text/html; this wraps a JSON body that way.
Reply jsonReply(const QByteArray &json)
{
    return Reply::answer(200, "text/html", json);
}

// The delegate call recorded last, or an empty string when none came; a run ends with a call such
// as "normal:yes".
QString lastEnd(const SyncDelegateRecorder &recorder)
{
    return recorder.calls.isEmpty() ? QString() : recorder.calls.last();
}

// Keys in the order storedRecords returns them.
QStringList keysOf(const QList<QVariantMap> &records)
{
    QStringList keys;
    for (const QVariantMap &record : records)
        keys << record.value(QStringLiteral("infoKey")).toString();
    return keys;
}

// Builds a track of the given number of points as imageCloud JSON; latitudes step by 0.001 from
// 31.230000 and times by ten seconds from 07:10:00, so track(3) ends at 07:10:20, inside the
// workout's 07:10 to 07:20.
QString track(int points)
{
    QVariantList list;
    for (int i = 0; i < points; ++i) {
        list << QVariantMap{
            {QStringLiteral("latitude"), QString::asprintf("%f", 31.23 + i * 0.001)},
            {QStringLiteral("longtitude"), QString::asprintf("%f", 121.47 + i * 0.001)},
            {QStringLiteral("speed"), QStringLiteral("2.500000")},
            {QStringLiteral("accuracy"), QStringLiteral("5.000000")},
            {QStringLiteral("altitude"), QStringLiteral("12.000000")},
            {QStringLiteral("gps_number"), QString::number(i)},
            {QStringLiteral("point_state"), QStringLiteral("1")},
            {QStringLiteral("location_time"), QStringLiteral("201605100710%1").arg(i * 10, 2, 10, QLatin1Char('0'))},
        };
    }
    return JsonParse::jsonStringFromObject(QVariantMap{{QStringLiteral("points"), list}});
}

// The records of one phone's history, one of each kind, as their screens and writers keep them.
QList<QVariantMap> historyOfEveryKind()
{
    // The GPS workout keeps texts in weight and bmi and its own key in feeling, and only the mood
    // record is flagged as changed (2); every other record is new (0).
    return {
        {{"infoKey", "1462800000000001"}, {"infoType", 0}, {"statistics", 2}, {"dataSource", "QZV-B1:Band:0A1B"},
         {"timeDate", "2016-05-09"}, {"stepCount", 8000}, {"distance", 5600.0}, {"calorie", 320.0}, {"infoStatusFlag", 0}},
        {{"infoKey", "1462800000000002"}, {"infoType", 0}, {"statistics", 1}, {"timeDate", "2016-05-09"},
         {"stepCount", 8000}, {"distance", 5600.0}, {"calorie", 320.0}, {"infoStatusFlag", 0}},
        {{"infoKey", "1462800000000003"}, {"infoType", 1}, {"timeDate", "2016-05-09"}, {"timeStart", "08:00"},
         {"timeEnd", "08:00"}, {"timeDuration", "0"}, {"weight", "65.5"}, {"infoStatusFlag", 0}},
        {{"infoKey", "1462800000000004"}, {"infoType", 2}, {"sportType", 3}, {"timeDate", "2016-05-09"},
         {"timeStart", "18:00"}, {"timeEnd", "18:40"}, {"timeDuration", "40"}, {"calorie", 150.0}, {"infoStatusFlag", 0}},
        {{"infoKey", "1462800000000005"}, {"infoType", 3}, {"timeDate", "2016-05-08"}, {"timeStart", "21:00"},
         {"feeling", "calm evening"}, {"imageUrl", "PhotoFile/mood1.jpg"}, {"infoStatusFlag", 2}},
        {{"infoKey", "1462800000000006"}, {"infoType", 5}, {"dataSource", "GPS"}, {"timeDate", "2016-05-10"},
         {"timeStart", "07:10"}, {"timeEnd", "07:20"}, {"timeDuration", "10"}, {"complete", 600}, {"stepCount", 1800},
         {"distance", 1500.0}, {"calorie", 96.0}, {"weight", "Bund"}, {"bmi", "People's Square"},
         {"feeling", "1462800000000006"}, {"imageUrl", "PhotoFile/map1.png"}, {"imageCloud", track(3)},
         {"infoStatusFlag", 0}},
        {{"infoKey", "1462800000000007"}, {"infoType", 5}, {"dataSource", "iphone"}, {"timeDate", "2016-05-10"},
         {"timeStart", "09:00"}, {"timeEnd", "09:30"}, {"timeDuration", "30"}, {"stepCount", 2100}, {"distance", 1470.0},
         {"calorie", 84.0}, {"infoStatusFlag", 0}},
        {{"infoKey", "1462800000000008"}, {"infoType", 6}, {"sportType", 0}, {"dataSource", "QZV-B1:Band:0A1B"},
         {"timeDate", "2016-05-10"}, {"timeStart", "00:30"}, {"timeEnd", "06:30"}, {"timeDuration", "360"},
         {"feeling", "20|40|30|"}, {"infoStatusFlag", 0}},
    };
}

} // namespace

class CloudSyncTest : public CloudSyncTestWorld
{
protected:
    void SetUp() override
    {
        CloudSyncTestWorld::SetUp();
        // The recorder registers with the manager that the base SetUp provides.
        recorder.registerWith(manager());
    }

    // Starts a sync of the type and waits for its last delegate call.
    void runSync(QZVCloudSyncType type)
    {
        // Calls are cleared so that the wait below and the test see only this run's calls.
        recorder.calls.clear();
        // Each type's last delegate call: a login ends with "loginTimer:", a logout with
        // "logoutTimer:", and any other run with "normal:".
        const QString last = type == QZVCloudSyncTypeLogin    ? QStringLiteral("loginTimer:")
                             : type == QZVCloudSyncTypeLogout ? QStringLiteral("logoutTimer:")
                                                               : QStringLiteral("normal:");
        if (type == QZVCloudSyncTypeLogin)
            manager()->cloudSynchronizeWhenUserLogin();
        else if (type == QZVCloudSyncTypeLogout)
            manager()->cloudSynchronizeWhenUserLogout();
        else
            manager()->cloudSynchronize();
        // Waits up to ten seconds while the event loop delivers the sync's delegate calls.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lastEnd(recorder).startsWith(last); }, 10000)) << "no end";
        // After every run, all delegate calls came on the main thread, the type is back to normal
        // and the upload data has been dropped.
        EXPECT_TRUE(recorder.allOnMainThread);
        EXPECT_EQ(manager()->csType(), QZVCloudSyncTypeNormal);
        EXPECT_TRUE(manager()->dataForUpload().isEmpty());
    }

    // A second phone: a fresh data folder, the same account, and its login sync.
    void logInOnAnotherPhone(const QTemporaryDir &folder)
    {
        // Every singleton is rebuilt so that the manager and store open the new folder; the
        // recorder must then register with the new manager before the sync starts.
        Singletons::resetAll();
        Environment::setDataDirectory(folder.path());
        signIn(QStringLiteral("u1001"));
        recorder.registerWith(manager());
        runSync(QZVCloudSyncTypeLogin);
    }

    static void addHistory(const QList<QVariantMap> &records)
    {
        for (const QVariantMap &record : records)
            addRecord(record);
    }

    // Collects the delegate calls as strings and whether each came on the main thread.
    SyncDelegateRecorder recorder;
};

TEST_F(CloudSyncTest, RequireUploadReplyDecidesWhetherToUpload)
{
    struct Case {
        const char *what;
        QZVCloudSyncType type;
        bool pendingRecords;
        // Given the size of the archive the sync will send, gives the scripted reply; std::nullopt
        // leaves the step to the peer's own answer.
        std::function<std::optional<Reply>(qint64 archiveSize)> reply;
        bool uploads;
        QString end;
    };
    // A reply saying the service holds an archive of exactly that size.
    const auto sameSize = [](qint64 size) {
        return jsonReply("{\"result\":0,\"exist\":1,\"fileSize\":" + QByteArray::number(size) + "}");
    };
    // A refusal or a dropped connection ends the sync as a failure; an equal size skips the upload
    // only when nothing is pending at a normal sync or a logout, while a login always uploads;
    // result, flag and size given as strings are read too; an error page still leads to the
    // upload.
    const QList<Case> cases = {
        {"unknown account", QZVCloudSyncTypeNormal, true, [](qint64) { return std::nullopt; }, true, "normal:yes"},
        {"refused", QZVCloudSyncTypeNormal, true, [](qint64) { return jsonReply("{\"result\":1}"); }, false, "normal:no"},
        {"same size, nothing changed", QZVCloudSyncTypeNormal, false, sameSize, false, "normal:yes"},
        {"same size, but changes to send", QZVCloudSyncTypeNormal, true, sameSize, true, "normal:yes"},
        {"same size at a login", QZVCloudSyncTypeLogin, false, sameSize, true, "loginTimer:yes"},
        {"same size at a logout without changes", QZVCloudSyncTypeLogout, false, sameSize, false, "logoutTimer:yes"},
        {"other size", QZVCloudSyncTypeNormal, false,
         [](qint64 size) { return jsonReply("{\"result\":\"0\",\"exist\":\"1\",\"fileSize\":\"" + QByteArray::number(size + 1) + "\"}"); },
         true, "normal:yes"},
        {"error page", QZVCloudSyncTypeNormal, false,
         [](qint64) { return Reply::answer(500, "text/html", "<html>busy</html>"); }, true, "normal:yes"},
        {"connection dropped", QZVCloudSyncTypeNormal, true, [](qint64) { return Reply::hangup(); }, false, "normal:no"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store.
        store()->deleteAllObjectsWithEntityName(ManagedObjectModel::entityName);
        // Upload calls add up over the cases, so each case counts only those after this baseline.
        const int uploadsBefore = int(fileService.calls(Step::Upload).size());
        // The archive this sync will send, built ahead so that the reply can name its size
        // (a login's archive holds thirteen empty files whatever the store holds).
        QZVFileResourceManager probe;
        if (c.type == QZVCloudSyncTypeLogin)
            probe.dataForUploadCreate();
        addRecord({{"infoKey", "1462800000000001"}, {"infoType", 1}, {"timeDate", "2016-05-09"},
                   {"infoStatusFlag", c.pendingRecords ? 0 : 1}});
        // For the other types the probe is built after the record is added, so its size matches
        // the archive that holds the record.
        if (c.type != QZVCloudSyncTypeLogin)
            probe.dataForUploadCreate();
        fileService.script(Step::RequireUpload, c.reply(probe.dataForUpload().size()));
        runSync(c.type);

        // Exactly one upload when the case expects one, otherwise none.
        EXPECT_EQ(fileService.calls(Step::Upload).size() - uploadsBefore, c.uploads ? 1 : 0);
        EXPECT_EQ(lastEnd(recorder), c.end);
    }
}

TEST_F(CloudSyncTest, UploadReplyDecidesWhetherToDownload)
{
    struct Case {
        const char *what;
        QZVCloudSyncType type;
        Reply reply;
        bool downloads;
        QString end;
    };
    // Only an accepted upload leads to a download at a normal sync; a refusal or a reply without a
    // JSON object fails it; a logout never downloads, and its end follows the upload's reply.
    const QList<Case> cases = {
        {"accepted", QZVCloudSyncTypeNormal, jsonReply("{\"result\":0}"), true, "normal:yes"},
        {"refused", QZVCloudSyncTypeNormal, jsonReply("{\"result\":3,\"desc\":\"full\"}"), false, "normal:no"},
        {"no JSON object", QZVCloudSyncTypeNormal, Reply::answer(200, "text/html", "<html>ok</html>"), false, "normal:no"},
        {"accepted at a logout", QZVCloudSyncTypeLogout, jsonReply("{\"result\":0}"), false, "logoutTimer:yes"},
        {"refused at a logout", QZVCloudSyncTypeLogout, jsonReply("{\"result\":1}"), false, "logoutTimer:no"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new mood record, so every case has something to send.
        addRecord({{"infoKey", "1462800000000009"}, {"infoType", 3}, {"timeDate", "2016-05-09"}, {"infoStatusFlag", 0}});
        fileService.script(Step::Upload, c.reply);
        // Download calls add up over the cases; only those after this count belong to this case.
        const qsizetype downloadsBefore = fileService.calls(Step::RecordDownload).size();
        runSync(c.type);
        EXPECT_EQ(fileService.calls(Step::RecordDownload).size() - downloadsBefore, c.downloads ? 1 : 0);
        EXPECT_EQ(lastEnd(recorder), c.end);
        // A record the service did not take is still on the phone, waiting to be sent.
        if (!c.downloads) {
            EXPECT_EQ(storedRecord("1462800000000009").value("infoStatusFlag").toLongLong(), 0);
        }
        // Cleared at the end so the next case adds its record to an empty store.
        store()->deleteAllObjectsWithEntityName(ManagedObjectModel::entityName);
    }
}

TEST_F(CloudSyncTest, RecordDownloadThatIsNoArchiveFailsTheSyncAndKeepsTheRecords)
{
    // Three replies that carry no archive: an empty body, text that merely begins with PK, and a
    // dropped connection.
    const QList<std::pair<const char *, Reply>> replies = {
        {"empty body", Reply::answer(200, "application/zip", QByteArray())},
        {"not an archive", Reply::answer(200, "application/zip", "PK but not really")},
        {"connection dropped", Reply::hangup()},
    };
    // One new record shared by all three cases; it must keep flag 0 after each failure.
    addRecord({{"infoKey", "1462800000000009"}, {"infoType", 3}, {"timeDate", "2016-05-09"}, {"infoStatusFlag", 0}});
    for (const auto &[what, reply] : replies) {
        SCOPED_TRACE(what);
        fileService.script(Step::RecordDownload, reply);
        runSync(QZVCloudSyncTypeNormal);
        // Only the failed end arrives; no updatedMainPage call comes before it.
        EXPECT_EQ(recorder.calls, QStringList{"normal:no"});
        // The record is not marked as sent when the download fails.
        EXPECT_EQ(storedRecord("1462800000000009").value("infoStatusFlag").toLongLong(), 0);
    }
}

TEST_F(CloudSyncTest, RecordDownloadWithoutAReadableRecordFileFailsAndChangesNothing)
{
    // Two thousand entries, none of them the record file.
    QList<PeerZipBytes::Entry> unrelated;
    for (int i = 0; i < 2000; ++i)
        unrelated.append({QStringLiteral("photos/%1.jpg").arg(i), QByteArray("jpeg")});
    // An archive without the record file, one whose record file is not valid UTF-8, and one that
    // uses the record file's name as a folder, which leaves no record file to read.
    const QList<std::pair<const char *, QList<PeerZipBytes::Entry>>> archives = {
        {"only unrelated entries", unrelated},
        {"record file not UTF-8", {{"zolt_info_down", "k1,2016-05-09,\xff\xfe,,,,,,,,,,,3,,,0,\r\n"}}},
        {"record file is a folder", {{"zolt_info_down/part1", "k1,2016-05-09,,,,,,,,,,,,3,,,0,\r\n"}}},
    };
    addRecord({{"infoKey", "1462800000000008"}, {"infoType", 3}, {"timeDate", "2016-05-08"}, {"infoStatusFlag", 1}});
    addRecord({{"infoKey", "1462800000000009"}, {"infoType", 3}, {"timeDate", "2016-05-09"}, {"infoStatusFlag", 0}});
    // The store before any case; every failed sync must leave it equal to this.
    const QList<QVariantMap> before = storedRecords();
    for (const auto &[what, entries] : archives) {
        SCOPED_TRACE(what);
        fileService.script(Step::RecordDownload, Reply::answer(200, "application/zip", PeerZipBytes::archive(entries)));
        runSync(QZVCloudSyncTypeNormal);
        EXPECT_EQ(recorder.calls, QStringList{"normal:no"});
        EXPECT_EQ(storedRecords(), before);
        // A login would put the download in place of the store, so its failure must also leave the
        // store as it was; a login reports both a login and a loginTimer end.
        runSync(QZVCloudSyncTypeLogin);
        EXPECT_EQ(recorder.calls, (QStringList{"login:no", "loginTimer:no"}));
        EXPECT_EQ(storedRecords(), before);
    }

    // An empty record file is an account without records: the login empties the store.
    fileService.script(Step::RecordDownload,
                       Reply::answer(200, "application/zip", PeerZipBytes::archive({{"zolt_info_down", QByteArray()}})));
    // With an empty zolt_info_down the login succeeds, reporting updatedMainPage first.
    runSync(QZVCloudSyncTypeLogin);
    EXPECT_EQ(recorder.calls, (QStringList{"updatedMainPage", "login:yes", "loginTimer:yes"}));
    EXPECT_TRUE(storedRecords().isEmpty());
}

TEST_F(CloudSyncTest, ArchiveEntriesThatLeaveTheWorkFolderAreRefused)
{
    // A new record that must still be waiting after each refused archive.
    addRecord({{"infoKey", "1462800000000009"}, {"infoType", 3}, {"timeDate", "2016-05-09"}, {"infoStatusFlag", 0}});
    // A valid record line, so only the second entry makes each archive unacceptable.
    const QByteArray line = "1462800000000010,2016-05-09,,,,,,,,,,,,3,,,0,\r\n";
    // The second entries: one that leads up a level, one that climbs out through a subfolder, an
    // absolute path into the temporary folder, and an entry named escaped carrying the Unix mode
    // of a symbolic link (0120777) whose target is ../../escaped.
    const QList<QList<PeerZipBytes::Entry>> archives = {
        {{"zolt_info_down", line}, {"../escaped", "outside"}},
        {{"zolt_info_down", line}, {"a/../../escaped", "outside"}},
        {{"zolt_info_down", line}, {QDir(Environment::temporaryDirectory()).filePath("escaped"), "outside"}},
        {{"zolt_info_down", line}, {"escaped", "../../escaped", true, 0120777}},
    };
    LogCapture log;
    for (const auto &entries : archives) {
        SCOPED_TRACE(entries.last().name.toStdString());
        fileService.script(Step::RecordDownload, Reply::answer(200, "application/zip", PeerZipBytes::archive(entries)));
        runSync(QZVCloudSyncTypeNormal);
        EXPECT_EQ(recorder.calls, QStringList{"normal:no"});
        // Nothing appears where the entries point, neither in the temporary folder nor as escaped
        // in the work folder.
        EXPECT_FALSE(QFile::exists(QDir(Environment::temporaryDirectory()).filePath("escaped")));
        EXPECT_FALSE(QFileInfo::exists(manager()->filePathWithFileName("escaped")));
        // Nothing of the archive was taken, and the phone's record waits for the next sync.
        EXPECT_FALSE(QFile::exists(manager()->filePathWithFileName("zolt_info_down")));
        EXPECT_EQ(keysOf(storedRecords()), QStringList{"1462800000000009"});
    }
    // The refusal is logged.
    EXPECT_TRUE(log.contains(QStringLiteral("refused the archive")));
}

TEST_F(CloudSyncTest, RequestsAreMultipartFormsWithTheirParts)
{
    addRecord({{"infoKey", "1462800000000009"}, {"infoType", 3}, {"timeDate", "2016-05-09"}, {"infoStatusFlag", 0}});
    // As shown above, an empty download body fails the sync; only the requests matter here.
    fileService.script(Step::RecordDownload, Reply::answer(200, "application/zip", QByteArray()));
    // The archive is copied when the first request arrives, because runSync expects dataForUpload
    // to be empty once the sync has ended.
    QByteArray uploaded;
    QObject::connect(&fileService.server(), &LoopbackHttpServer::requestReceived, [&] {
        if (uploaded.isEmpty())
            uploaded = manager()->dataForUpload();
    });
    runSync(QZVCloudSyncTypeNormal);

    const auto require = fileService.calls(Step::RequireUpload);
    ASSERT_EQ(require.size(), 1);
    // Every request is a multipart form with the fixed boundary HttpPostRequestBoundary.
    EXPECT_EQ(require.first().contentType, "multipart/form-data; boundary=HttpPostRequestBoundary");
    const QString md5 = QZVFileResourceManager::uploadFileMd5(uploaded);
    // The request to upload sends the account, action 1 and the MD5 of the archive, each part
    // ending in CRLF, followed by the closing boundary with its trailing dashes.
    EXPECT_EQ(require.first().body, "--HttpPostRequestBoundary\r\n"
                                    "Content-Disposition: form-data; name=\"account\"\r\n\r\nu1001\r\n"
                                    "--HttpPostRequestBoundary\r\n"
                                    "Content-Disposition: form-data; name=\"action\"\r\n\r\n1\r\n"
                                    "--HttpPostRequestBoundary\r\n"
                                    "Content-Disposition: form-data; name=\"uploadFileMd5\"\r\n\r\n"
                                        + md5.toUtf8() + "\r\n--HttpPostRequestBoundary--\r\n");
    // 32 characters: the 128-bit MD5 digest in hex.
    EXPECT_EQ(md5.size(), 32);

    const auto upload = fileService.calls(Step::Upload);
    ASSERT_EQ(upload.size(), 1);
    // The upload sends the account and action 2, with the archive as file.zip.
    EXPECT_EQ(upload.first().params, (QMap<QString, QString>{{"account", "u1001"}, {"action", "2"}}));
    EXPECT_EQ(upload.first().fileName, "file.zip");
    EXPECT_EQ(upload.first().fileContentType, "multipart/form-data");
    EXPECT_EQ(upload.first().file, uploaded);
    EXPECT_TRUE(upload.first().body.endsWith("\r\n--HttpPostRequestBoundary--\r\n"));

    const auto download = fileService.calls(Step::RecordDownload);
    ASSERT_EQ(download.size(), 1);
    // The download request sends the account alone.
    EXPECT_EQ(download.first().body, "--HttpPostRequestBoundary\r\n"
                                     "Content-Disposition: form-data; name=\"account\"\r\n\r\nu1001\r\n"
                                     "--HttpPostRequestBoundary--\r\n");
}

TEST_F(CloudSyncTest, WithoutAccountTheAccountPartIsLeftOut)
{
    // Signs in with an empty account.
    signIn(QString());
    const FileServiceRequest request = QZVFileResourceManager::zipFileDownloadRequestWithParams({});
    // Without an account no part is written, so the body is the closing boundary alone.
    EXPECT_EQ(request.body, "--HttpPostRequestBoundary--\r\n");
    EXPECT_EQ(request.url.path(), "/zolt/services/FileService/fileDownLoad");
    runSync(QZVCloudSyncTypeLogout);
    ASSERT_FALSE(fileService.calls().isEmpty());
    // At a logout sync, the first request also goes out without an account part.
    EXPECT_FALSE(fileService.calls().first().params.contains("account"));
}

TEST_F(CloudSyncTest, EndsReachTheirDelegatesOnTheMainQueueInOrder)
{
    addHistory(historyOfEveryKind());
    runSync(QZVCloudSyncTypeNormal);
    // A normal sync reports updatedMainPage before its end.
    EXPECT_EQ(recorder.calls, (QStringList{"updatedMainPage", "normal:yes"}));
    runSync(QZVCloudSyncTypeLogout);
    // A logout reports its own end and then the timer's end, with no updatedMainPage.
    EXPECT_EQ(recorder.calls, (QStringList{"logout:yes", "logoutTimer:yes"}));
    runSync(QZVCloudSyncTypeLogin);
    // A login reports updatedMainPage, its own end and the timer's end, in that order.
    EXPECT_EQ(recorder.calls, (QStringList{"updatedMainPage", "login:yes", "loginTimer:yes"}));

    // A delegate that is gone is not called.
    {
        struct LoginScreen : QObject, LoginCloudSynchronizeEventDelegate {
        };
        auto *screen = new LoginScreen;
        // This replaces the recorder as login delegate; once that screen is deleted the login end
        // reaches no one, while updatedMainPage and the timer end still reach the recorder.
        manager()->setLoginDelegate(screen);
        delete screen;
    }
    runSync(QZVCloudSyncTypeLogin);
    EXPECT_EQ(recorder.calls, (QStringList{"updatedMainPage", "loginTimer:yes"}));
}

TEST_F(CloudSyncTest, RecordsOfOnePhoneAppearIdenticalOnASecondPhoneAfterItsLogin)
{
    const QList<QVariantMap> history = historyOfEveryKind();
    addHistory(history);
    runSync(QZVCloudSyncTypeNormal);
    // After the first phone's normal sync, every record, the changed mood included, is flagged as
    // synced.
    ASSERT_EQ(recorder.calls.last(), "normal:yes");
    for (const QVariantMap &record : storedRecords())
        EXPECT_EQ(record.value("infoStatusFlag").toLongLong(), 1) << record.value("infoKey").toString().toStdString();

    QTemporaryDir secondPhone;
    logInOnAnotherPhone(secondPhone);
    ASSERT_EQ(recorder.calls.last(), "loginTimer:yes");
    // The login brings no track; the track download for the workout fills imageCloud, which is
    // awaited for up to ten seconds.
    manager()->downloadGPSInfo(QStringLiteral("1462800000000006"), QStringLiteral("1462800000000006"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !storedRecord("1462800000000006").value("imageCloud").toString().isEmpty(); }, 10000));

    const QList<QVariantMap> received = storedRecords();
    // The second phone holds exactly as many records as the first.
    ASSERT_EQ(received.size(), history.size());
    for (const QVariantMap &original : history) {
        const QString key = original.value("infoKey").toString();
        SCOPED_TRACE(key.toStdString());
        const QVariantMap copy = storedRecord(key);
        // Text attributes must match exactly, empty ones included.
        for (const char *attribute : {"timeDate", "timeStart", "timeEnd", "timeDuration", "weight", "bmi", "feeling",
                                         "imageUrl", "dataSource"})
            EXPECT_EQ(copy.value(attribute).toString(), original.value(attribute).toString()) << attribute;
        for (const char *attribute : {"infoType", "stepCount", "statistics", "complete"})
            EXPECT_EQ(copy.value(attribute).toLongLong(), original.value(attribute).toLongLong()) << attribute;
        for (const char *attribute : {"distance", "calorie"})
            EXPECT_DOUBLE_EQ(copy.value(attribute).toDouble(), original.value(attribute).toDouble()) << attribute;
        // Every copy arrives as synced.
        EXPECT_EQ(copy.value("infoStatusFlag").toLongLong(), 1);
        // Tracks are compared as parsed JSON, so only the points count and not the text's layout;
        // the GPS sport type comes from 1500 m / 600 s = 2.5 m/s, times 3.6 = 9 km/h, where the
        // original had none.
        if (original.value("dataSource") == "GPS") {
            // The track comes with the track download, with the workout's average speed.
            EXPECT_EQ(JsonParse::objectFromJsonString(copy.value("imageCloud").toString()),
                      JsonParse::objectFromJsonString(original.value("imageCloud").toString()));
            EXPECT_EQ(copy.value("sportType").toLongLong(), 9); // 1500 m in 600 s
        } else {
            EXPECT_EQ(copy.value("sportType").toLongLong(), original.value("sportType").toLongLong());
            EXPECT_EQ(copy.value("imageCloud").toString(), original.value("imageCloud").toString());
        }
    }
}

TEST_F(CloudSyncTest, LoginToANewAccountKeepsTheStoreAndSendsEveryRecordWhole)
{
    // The phone's history in every sync state: never sent, changed, sent to an earlier
    // account (the workout too), and deleted.
    QList<QVariantMap> history = historyOfEveryKind();
    // The weight record and the GPS workout count as sent to an earlier account (flag 1).
    history[2].insert("infoStatusFlag", 1);
    history[5].insert("infoStatusFlag", 1);
    addHistory(history);
    // A deleted record, which must not reach the new account.
    addRecord({{"infoKey", "1462800000000099"}, {"infoType", 2}, {"timeDate", "2016-05-07"}, {"infoStatusFlag", 3}});
    QStringList live;
    QStringList identities;
    // A record's identity on the service is its key and its type joined by "/", the form in which
    // the peer's account lists them.
    for (const QVariantMap &record : history) {
        live << record.value("infoKey").toString();
        identities << record.value("infoKey").toString() + "/" + record.value("infoType").toString();
    }
    live.sort();
    identities.sort();

    recorder.calls.clear();
    // Started directly rather than through runSync, so the wait and the type check are done here.
    manager()->cloudSynchronizeWhenNewAccountLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastEnd(recorder).startsWith("loginTimer:"); }, 10000));
    EXPECT_EQ(recorder.calls, (QStringList{"updatedMainPage", "login:yes", "loginTimer:yes"}));
    EXPECT_EQ(manager()->csType(), QZVCloudSyncTypeNormal);

    // Every live record went whole; none as a key the service would already hold.
    ASSERT_EQ(fileService.calls(Step::Upload).size(), 1);
    // The archive that was sent is unpacked, and each entry's lines are counted by their CRLF
    // ends.
    const auto entries = PeerZipBytes::entries(fileService.calls(Step::Upload).first().file);
    ASSERT_TRUE(entries.has_value());
    QMap<QString, int> lines;
    for (const PeerZipBytes::Entry &entry : *entries)
        lines.insert(entry.name, int(entry.bytes.count("\r\n")));
    // No record goes as a bare key; all eight go as additions and none as updates.
    EXPECT_EQ(lines.value("sport_info_local"), 0);
    EXPECT_EQ(lines.value("sport_info_add"), history.size());
    EXPECT_EQ(lines.value("sport_info_update"), 0);
    // Both type 5 workouts go as workout lines, and the track's three points as point lines.
    EXPECT_EQ(lines.value("gps_sport_info_add"), 2);
    EXPECT_EQ(lines.value("point_message_info_add"), 3);

    const FileServicePeer::Account held = fileService.account(QStringLiteral("u1001"));
    EXPECT_EQ(QStringList(held.records.keys()), identities);
    EXPECT_EQ(held.points.value("1462800000000006").size(), 3) << "the synced workout's track went too";

    // The store holds the same records, now as the service's copies; the deleted one is gone.
    EXPECT_EQ(keysOf(storedRecords()), live);
    for (const QVariantMap &original : history) {
        const QVariantMap copy = storedRecord(original.value("infoKey").toString());
        SCOPED_TRACE(original.value("infoKey").toString().toStdString());
        EXPECT_EQ(copy.value("infoStatusFlag").toLongLong(), 1);
        EXPECT_EQ(copy.value("weight").toString(), original.value("weight").toString());
        EXPECT_EQ(copy.value("stepCount").toLongLong(), original.value("stepCount").toLongLong());
    }
    // The pending marker is removed once the login has succeeded.
    EXPECT_FALSE(QFile::exists(QDir(Environment::documentsDirectory()).filePath("cloudSynchronousLoginPending")));

    // A second phone's login gets them.
    QTemporaryDir secondPhone;
    logInOnAnotherPhone(secondPhone);
    ASSERT_EQ(recorder.calls.last(), "loginTimer:yes");
    EXPECT_EQ(keysOf(storedRecords()), live);
}

TEST_F(CloudSyncTest, SyncAfterALoginToANewAccountDiedSendsEveryRecord)
{
    // The process died during the login to a new account, before the upload: the marker
    // says what is owed. The records held from an earlier account go whole as well.
    addRecord({{"infoKey", "1462800000000001"}, {"infoType", 2}, {"timeDate", "2016-05-09"}, {"stepCount", 700},
               {"infoStatusFlag", 1}});
    // Beside the record above, synced to an earlier account (flag 1), one new record.
    addRecord({{"infoKey", "1462800000000002"}, {"infoType", 2}, {"timeDate", "2016-05-10"}, {"stepCount", 900},
               {"infoStatusFlag", 0}});
    // The marker a new-account login leaves in the documents folder; its content asks for every
    // record to be sent.
    const QString marker = QDir(Environment::documentsDirectory()).filePath("cloudSynchronousLoginPending");
    {
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("sendEveryRecord");
    }
    runSync(QZVCloudSyncTypeNormal);
    ASSERT_EQ(recorder.calls.last(), "normal:yes");
    // The service holds both records, even though the first had flag 1.
    EXPECT_EQ(QStringList(fileService.account("u1001").records.keys()),
              (QStringList{"1462800000000001/2", "1462800000000002/2"}));
    EXPECT_EQ(keysOf(storedRecords()), (QStringList{"1462800000000001", "1462800000000002"}));
    // The marker is removed after the successful sync.
    EXPECT_FALSE(QFile::exists(marker));

    // Once done, a synced record goes as its key again.
    runSync(QZVCloudSyncTypeNormal);
    // On the next sync both synced records go as bare keys, and nothing goes as an addition.
    EXPECT_EQ(workFile("sport_info_local"), "1462800000000001\r\n1462800000000002\r\n");
    EXPECT_EQ(workFile("sport_info_add"), "");
}

TEST_F(CloudSyncTest, ALaterLoginToANewAccountWhoseFirstSyncFailedStillKeepsThePhonesRecords)
{
    // The sign-up's own login sync fails at one step; the person logs in to the new account
    // later, when the service answers. The phone's records must survive that login and
    // reach the account, whether or not the first sync got them to the service.
    struct Case {
        const char *name;
        Step step;
        Reply reply;
    };
    // Four ways the first sync can fail: the request to upload is refused, the upload is refused,
    // the upload's connection drops, or the download after an accepted upload fails.
    const QList<Case> cases = {
        {"asking to upload is refused", Step::RequireUpload, jsonReply(R"({"result":1})")},
        {"the upload is refused", Step::Upload, jsonReply(R"({"result":1})")},
        {"the upload's connection drops", Step::Upload, Reply::hangup()},
        {"the download after an accepted upload fails", Step::RecordDownload, Reply::answer(500, "text/html", "")},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // A phone of its own and a new account for each case.
        QTemporaryDir phone;
        // A fresh data folder and a new account, u3000 to u3003, for each case, so nothing of an
        // earlier case remains on the phone or on the service.
        const QString account = QStringLiteral("u300%1").arg(i);
        Singletons::resetAll();
        Environment::setDataDirectory(phone.path());
        signIn(account);
        recorder.registerWith(manager());
        addRecord({{"infoKey", "1462800000000001"}, {"infoType", 2}, {"timeDate", "2016-05-09"}, {"stepCount", 700},
                   {"infoStatusFlag", 0}});
        addRecord({{"infoKey", "1462800000000002"}, {"infoType", 1}, {"timeDate", "2016-05-10"}, {"weight", "65.5"},
                   {"timeStart", "08:00"}, {"timeEnd", "08:00"}, {"timeDuration", "0"}, {"infoStatusFlag", 0}});

        // Only the chosen step fails; setting std::nullopt afterwards lets the service answer
        // normally again.
        fileService.script(c.step, c.reply);
        recorder.calls.clear();
        manager()->cloudSynchronizeWhenNewAccountLogin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lastEnd(recorder).startsWith("loginTimer:"); }, 10000));
        // The new-account login reports its failure first.
        EXPECT_EQ(recorder.calls.first(), "login:no");
        fileService.script(c.step, std::nullopt);

        // The later ordinary login to the same account.
        runSync(QZVCloudSyncTypeLogin);
        ASSERT_EQ(recorder.calls.last(), "loginTimer:yes");
        // Both of the phone's records are still stored, and both are now on the service under that
        // account.
        EXPECT_EQ(keysOf(storedRecords()), (QStringList{"1462800000000001", "1462800000000002"}));
        EXPECT_EQ(QStringList(fileService.account(account).records.keys()),
                  (QStringList{"1462800000000001/2", "1462800000000002/1"}));
        EXPECT_FALSE(QFile::exists(QDir(Environment::documentsDirectory()).filePath("cloudSynchronousNewAccountOwed")));
    }
}

TEST_F(CloudSyncTest, AFailedSignUpOwesThePhonesRecordsOnlyToItsOwnAccount)
{
    // After a sign-up whose first sync failed, a login to another account takes that
    // account's records as any login does.
    addRecord({{"infoKey", "1462800000000001"}, {"infoType", 2}, {"timeDate", "2016-05-09"}, {"stepCount", 700},
               {"infoStatusFlag", 0}});
    // The upload is refused, so the sign-up's login sync fails.
    fileService.script(Step::Upload, jsonReply(R"({"result":1})"));
    recorder.calls.clear();
    manager()->cloudSynchronizeWhenNewAccountLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lastEnd(recorder).startsWith("loginTimer:"); }, 10000));
    fileService.script(Step::Upload, std::nullopt);

    // The other account holds one record on the service, sent by its own phone.
    QTemporaryDir otherPhone;
    // The first phone's folder, kept so the test can return to it.
    const QString firstFolder = Environment::dataDirectory();
    Singletons::resetAll();
    Environment::setDataDirectory(otherPhone.path());
    // Another account on another phone sends its one record.
    signIn(QStringLiteral("u2002"));
    recorder.registerWith(manager());
    addRecord({{"infoKey", "1462800000000009"}, {"infoType", 2}, {"timeDate", "2016-05-11"}, {"stepCount", 300},
               {"infoStatusFlag", 0}});
    runSync(QZVCloudSyncTypeNormal);
    ASSERT_EQ(recorder.calls.last(), "normal:yes");

    // Back on the first phone, now logging in as u2002.
    Singletons::resetAll();
    Environment::setDataDirectory(firstFolder);
    signIn(QStringLiteral("u2002"));
    recorder.registerWith(manager());
    runSync(QZVCloudSyncTypeLogin);
    ASSERT_EQ(recorder.calls.last(), "loginTimer:yes");
    // The login takes u2002's records: the phone's own record from the failed sign-up is gone, and
    // none of it reached u2002.
    EXPECT_EQ(keysOf(storedRecords()), QStringList{"1462800000000009"});
    EXPECT_EQ(QStringList(fileService.account("u2002").records.keys()), QStringList{"1462800000000009/2"});
}

TEST_F(CloudSyncTest, RecordsWrittenOnTheMainThreadWhileASyncRunsAreNotLost)
{
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    // A band's per-source step total for 2016-05-10, saved through the data center.
    QZVMainPageRecordedInfo bandTotal;
    bandTotal.infoType = QZVRecordTypeStepStatistics;
    bandTotal.statistics = QZVRecordStatisticsSource;
    bandTotal.dataSource = QStringLiteral("QZV-B1:Band:0A1B");
    bandTotal.timeDate = qint64(localTime(2016, 5, 10, 9));
    bandTotal.stepCount = 3000;
    center->stepStatisticsInfoSaveToDataBase(&bandTotal);
    // A mood waiting to be sent.
    addRecord({{"infoKey", "1462800000000005"}, {"infoType", 3}, {"timeDate", "2016-05-08"}, {"feeling", "sent"},
               {"infoStatusFlag", 0}});

    // While the upload is on its way, the band reports more steps and the user saves a mood.
    QZVMainPageRecordedInfo mood;
    bool written = false;
    QObject::connect(&fileService.server(), &LoopbackHttpServer::requestReceived,
                     [&](const LoopbackHttpServer::Request &request) {
                         // Acts only once, on the upload request, the one whose body carries
                         // action 2.
                         if (written || !request.body.contains("name=\"action\"\r\n\r\n2"))
                             return;
                         written = true;
                         // The band total's steps rise to 4500 and the same total is saved again.
                         bandTotal.stepCount = 4500;
                         center->stepStatisticsInfoSaveToDataBase(&bandTotal);
                         // A new mood with a fresh key, saved while the sync runs.
                         mood.infoKey = center->infoKeyCreate();
                         mood.infoType = QZVRecordTypeFeeling;
                         mood.timeDate = qint64(localTime(2016, 5, 10));
                         mood.timeStart = qint64(localTime(2016, 5, 10, 12, 30));
                         mood.feeling = QStringLiteral("written during the sync");
                         center->recordedInfoSave(&mood);
                     });
    runSync(QZVCloudSyncTypeNormal);
    ASSERT_TRUE(written);
    EXPECT_EQ(recorder.calls.last(), "normal:yes");

    EXPECT_EQ(storedRecord(mood.infoKey).value("feeling").toString(), "written during the sync");
    // The mood written during the sync was not in the upload, so it stays new.
    EXPECT_EQ(storedRecord(mood.infoKey).value("infoStatusFlag").toLongLong(), 0);
    // The mood that was in the upload is flagged as synced.
    EXPECT_EQ(storedRecord("1462800000000005").value("infoStatusFlag").toLongLong(), 1);
    qint64 bandSteps = -1;
    int bandTotals = 0;
    for (const QVariantMap &record : storedRecords()) {
        if (record.value("dataSource") == bandTotal.dataSource && record.value("statistics").toLongLong() == 2) {
            bandSteps = record.value("stepCount").toLongLong();
            ++bandTotals;
        }
    }
    // There is one band total, with 4500 steps: the download neither put back the 3000 that was
    // sent nor added a second total.
    EXPECT_EQ(bandTotals, 1);
    EXPECT_EQ(bandSteps, 4500);

    // The next sync sends what was written meanwhile.
    runSync(QZVCloudSyncTypeNormal);
    // Afterwards every record is synced.
    for (const QVariantMap &record : storedRecords())
        EXPECT_EQ(record.value("infoStatusFlag").toLongLong(), 1) << record.value("infoKey").toString().toStdString();
    EXPECT_TRUE(storedRecord(mood.infoKey).value("feeling").toString() == "written during the sync");
}

TEST_F(CloudSyncTest, TrackDownloadUsesAFolderOfItsOwnAndReportsNothing)
{
    addHistory(historyOfEveryKind());
    runSync(QZVCloudSyncTypeNormal);
    // The sync's work folder as the last sync left it.
    writeWorkFile(QStringLiteral("marker"), "sync");
    // The work folder's file list, which the track download must leave unchanged.
    const QStringList before = QDir(manager()->resourceDirectory()).entryList(QDir::Files, QDir::Name);
    recorder.calls.clear();

    manager()->downloadGPSInfo(QStringLiteral("1462800000000006"), QStringLiteral("1462800000000006"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !storedRecord("1462800000000006").value("imageCloud").toString().isEmpty(); }, 10000));
    EXPECT_EQ(QDir(manager()->resourceDirectory()).entryList(QDir::Files, QDir::Name), before);
    // The track request sends the account and the workout's key as id.
    EXPECT_EQ(fileService.calls(Step::TrackDownload).last().params,
              (QMap<QString, QString>{{"account", "u1001"}, {"id", "1462800000000006"}}));
    // Its temporary folder is gone again once the download's thread has finished with it
    // (the record is saved just before the folder is removed).
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QDir(Environment::temporaryDirectory()).entryList({"cloudSynchronousGPS-*"}, QDir::Dirs).isEmpty(); },
        10000));

    LogCapture log;
    // The next track download's connection drops while the cloud lock is set.
    fileService.script(Step::TrackDownload, Reply::hangup());
    QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(true);
    manager()->downloadGPSInfo(QStringLiteral("1462800000000006"), QStringLiteral("1462800000000006"));
    // The failure shows only in the log.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("downloadInfoFailed:")); }, 10000));
    // A short wait in which any stray delegate call would still arrive.
    QTest::qWait(50);
    EXPECT_TRUE(recorder.calls.isEmpty());
    // The track download leaves the cloud lock as it found it and the sync type normal.
    EXPECT_TRUE(QZVDataCenter::defaultCenter()->cloudSynchronizeLocked());
    EXPECT_EQ(manager()->csType(), QZVCloudSyncTypeNormal);
}

namespace {

// Stands in for the main page: the timer's tick starts a normal sync on a background
// thread under the busy lock; the end clears the lock and starts the timer again.
class MainPageStandIn : public QZVDataCenterCloudSyncTimerDelegate, public QZVFileResourceManagerDelegate
{
public:
    void cloudSyncTimerAction() override
    {
        QZVDataCenter *center = QZVDataCenter::defaultCenter();
        // A turn is skipped while a band sync or a cloud sync holds its lock.
        if (center->deviceSynchronizeLocked() || center->cloudSynchronizeLocked())
            return;
        // The lock is taken before the thread starts, so a second tick cannot start a second sync.
        center->setCloudSynchronizeLocked(true);
        ++started;
        // The sync runs on a thread of its own, which is deleted once it has finished.
        QThread *thread = QThread::create([] { QZVFileResourceManager::defaultManager()->cloudSynchronize(); });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    }

    void normalCloudSynchronizeEventComplete(bool success) override
    {
        ends << success;
        // The end frees the lock and sets up the next timer.
        QZVDataCenter::defaultCenter()->setCloudSynchronizeLocked(false);
        QZVDataCenter::defaultCenter()->cloudSyncTimerCreate();
    }

    // Counts the syncs the ticks started; ends lists each end's success.
    int started = 0;
    QList<bool> ends;
};

} // namespace

TEST_F(CloudSyncTest, PeriodicTimerRunsASyncUnderTheBusyLockAndStartsAgain)
{
    MainPageStandIn mainPage;
    QZVDataCenter *center = QZVDataCenter::defaultCenter();
    center->setCloudSyncTimerDelegate(&mainPage);
    manager()->setDelegate(&mainPage);
    addRecord({{"infoKey", "1462800000000009"}, {"infoType", 3}, {"timeDate", "2016-05-09"}, {"infoStatusFlag", 0}});
    center->cloudSyncTimerCreate();

    // Advancing by 599 gives no tick; one more, reaching 600, starts the sync.
    advance(599);
    EXPECT_EQ(mainPage.started, 0);
    advance(1);
    EXPECT_EQ(mainPage.started, 1);
    // The lock is held as soon as the tick has started the sync.
    EXPECT_TRUE(center->cloudSynchronizeLocked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mainPage.ends.isEmpty(); }, 10000));
    EXPECT_EQ(mainPage.ends, QList<bool>{true});
    // After the end the lock is free and a new, valid timer is waiting.
    EXPECT_FALSE(center->cloudSynchronizeLocked());
    ASSERT_NE(center->cloudSyncTimer(), nullptr);
    EXPECT_TRUE(center->cloudSyncTimer()->isValid());
    EXPECT_EQ(storedRecord("1462800000000009").value("infoStatusFlag").toLongLong(), 1);

    // While a band sync runs the turn is skipped.
    center->setDeviceSynchronizeLocked(true);
    // A full period with the band lock held starts nothing.
    advance(600);
    EXPECT_EQ(mainPage.started, 1);
    // Unhooked because mainPage is a local that ends with the test.
    center->setCloudSyncTimerDelegate(nullptr);
    manager()->setDelegate(nullptr);
}

namespace {

// Notes the ranking flag at the moment the normal end is heard.
class RankingFlagWitness : public QZVFileResourceManagerDelegate
{
public:
    void normalCloudSynchronizeEventComplete(bool success) override
    {
        // Read inside the delegate call, to show whether the flag was set before the delegate
        // heard the end.
        flagWhenHeard = QZVUserInfo::sharedUserInfo()->needRefreashRanking();
        // Whether the end came on the application's main thread.
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        ends << success;
    }
    std::optional<bool> flagWhenHeard;
    bool onMainThread = false;
    QList<bool> ends;
};

} // namespace

TEST_F(CloudSyncTest, SuccessfulNormalSyncAsksForFreshRankingsBeforeTheDelegateHears)
{
    struct Case {
        const char *what;
        bool withDelegate;
        bool serviceAnswers;
        bool flagBefore;
        bool flagAfter;
    };
    // A success sets the ranking flag only when a delegate is set; a failure leaves the flag as it
    // was.
    const QList<Case> cases = {
        {"success with a delegate", true, true, false, true},
        {"failure with a delegate", true, false, false, false},
        {"failure keeps a set flag", true, false, true, true},
        {"success without a delegate", false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The flag each case starts from.
        QZVUserInfo::sharedUserInfo()->setNeedRefreashRanking(c.flagBefore);
        // std::nullopt lets the service answer as usual; a dropped connection at the first step
        // makes the sync fail.
        fileService.script(Step::RequireUpload, c.serviceAnswers ? std::nullopt : std::optional(Reply::hangup()));
        RankingFlagWitness witness;
        manager()->setDelegate(c.withDelegate ? &witness : nullptr);
        LogCapture log;
        manager()->cloudSynchronize();
        // The log line is the only sign of the end when no delegate is set.
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("cloudSynchronizeEventComplete")); }, 10000));
        // The end reaches the main queue from the sync's thread: a delegate hears it within
        // seconds on a busy machine; without one nothing shows it has come.
        if (c.withDelegate) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !witness.ends.isEmpty(); }, 10000));
        }
        QTest::qWait(20); // the end's turn of the main queue, and no second end
        EXPECT_EQ(QZVUserInfo::sharedUserInfo()->needRefreashRanking(), c.flagAfter);
        if (c.withDelegate) {
            EXPECT_EQ(witness.ends, QList<bool>{c.serviceAnswers});
            // The flag the delegate saw equals the final one, so it was set before the call.
            EXPECT_EQ(witness.flagWhenHeard, std::optional(c.flagAfter));
            EXPECT_TRUE(witness.onMainThread);
        }
    }
    manager()->setDelegate(nullptr);
}
