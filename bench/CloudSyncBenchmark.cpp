// The cloud synchronisation of a long history against the file service on loopback:
//  (a) writing the thirteen upload files and zipping them,
//  (b) uploading the archive (the service unpacks and stores it in the same process),
//  (c) a login on a second phone: download, unpack, parse and rewrite its empty store,
// and the peak memory of the application's side. The file service runs in a child
// process, so its own memory is not counted and the upload's time includes its unpacking.
//
// The history ends today: per day 96 band step segments, 10 sleep segments, three day
// totals, a sport entry and a phone-pedometer period, a weight every 7th day and a GPS
// workout with a 300-point track every 3rd day, none of it synced yet. Its length is 60
// days by default; QZV_BENCH_YEARS (for example 5) sets it in years.

#include "peers/FileServicePeer.h"
#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "platform/UserDefaults.h"
#include "server/HttpPostRequest.h"
#include "server/ServerEndpoints.h"
#include "server/cloudsync/QZVFileResourceManager.h"
#include "store/coredata/CoreDataManager.h"
#include "store/coredata/ManagedObjectModel.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/JsonParse.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>

namespace {

const QString account = QStringLiteral("u1001");
const QString band = QStringLiteral("QZV-B1:QZV Band:0A1B2C3D");

std::unique_ptr<QTemporaryDir> firstPhone;
QByteArray uploadArchive;
int historyDays = 60;
qint64 nextKey = 1400000000000000;

double peakMemoryMegabytes()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Runs the event loop until the condition holds.
void waitUntil(const std::function<bool()> &condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void usePhone(const QString &dataDirectory)
{
    Singletons::resetAll();
    Environment::setDataDirectory(dataDirectory);
    UserDefaults::standard().setObject(QVariantMap{{QStringLiteral("userIDKey"), account}}, QStringLiteral("userInfoDicKey"));
}

QString track(const QDateTime &start, std::mt19937 &random)
{
    QVariantList points;
    for (int i = 0; i < 300; ++i) {
        points << QVariantMap{
            {QStringLiteral("latitude"), QString::asprintf("%f", 31.23 + i * 0.0001 + double(random() % 10) * 1e-6)},
            {QStringLiteral("longtitude"), QString::asprintf("%f", 121.47 + i * 0.0001)},
            {QStringLiteral("speed"), QString::asprintf("%f", 2.0 + double(random() % 100) / 100.0)},
            {QStringLiteral("accuracy"), QStringLiteral("5.000000")},
            {QStringLiteral("altitude"), QStringLiteral("12.000000")},
            {QStringLiteral("gps_number"), QString::number(i)},
            {QStringLiteral("point_state"), QStringLiteral("1")},
            {QStringLiteral("location_time"), BOTimeStampAssistor::timeStringWithDate(start.addSecs(i * 6))},
        };
    }
    return JsonParse::jsonStringFromObject(QVariantMap{{QStringLiteral("points"), points}});
}

RecordedInfoEntityPtr newRecord(qint64 type, const QString &day)
{
    RecordedInfoEntityPtr record = CoreDataManager::defaultManager()->createObjectWithEntityName(ManagedObjectModel::entityName);
    record->setInfoKey(QString::number(nextKey++));
    record->setInfoType(type);
    record->setTimeDate(day);
    record->setInfoStatusFlag(QZVRecordStatusFlagAdded);
    return record;
}

void writeHistory()
{
    std::mt19937 random(7);
    const QDate today = QDate::currentDate();
    for (int d = historyDays - 1; d >= 0; --d) {
        const QDate date = today.addDays(-d);
        const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
        qint64 steps = 0;
        for (int slot = 0; slot < 96; ++slot) {
            RecordedInfoEntityPtr segment = newRecord(QZVRecordTypeSport, day);
            const qint64 count = slot < 28 ? 0 : qint64(random() % 400);
            segment->setDataSource(band);
            segment->setTimeStart(QTime(0, 0).addSecs(slot * 900).toString(QStringLiteral("HH:mm")));
            segment->setTimeDuration(QStringLiteral("15"));
            segment->setStepCount(count);
            segment->setDistance(double(count) * 0.7);
            segment->setCalorie(double(count) * 0.04);
            steps += count;
        }
        for (int i = 0; i < 10; ++i) {
            RecordedInfoEntityPtr sleep = newRecord(QZVRecordTypeSleep, day);
            sleep->setDataSource(band);
            sleep->setTimeStart(QTime(0, 30).addSecs(i * 1800).toString(QStringLiteral("HH:mm")));
            sleep->setTimeDuration(QStringLiteral("30"));
            sleep->setFeeling(QStringLiteral("20|40|30|"));
        }
        const QList<std::pair<qint64, QString>> totals = {{QZVRecordStatisticsSource, band},
                                                          {QZVRecordStatisticsSource, QStringLiteral("AppleHealth")},
                                                          {QZVRecordStatisticsAllSources, QString()}};
        for (const auto &[statistics, source] : totals) {
            RecordedInfoEntityPtr total = newRecord(QZVRecordTypeStepStatistics, day);
            total->setStatistics(statistics);
            total->setDataSource(source);
            total->setStepCount(steps);
            total->setDistance(double(steps) * 0.7);
            total->setCalorie(double(steps) * 0.04);
        }
        RecordedInfoEntityPtr sport = newRecord(QZVRecordTypeSport, day);
        sport->setSportType(1 + qint64(random() % 12));
        sport->setTimeStart(QStringLiteral("18:00"));
        sport->setTimeDuration(QStringLiteral("40"));
        sport->setCalorie(150.5);
        RecordedInfoEntityPtr pedometer = newRecord(QZVRecordTypeGPSSport, day);
        pedometer->setDataSource(QStringLiteral("iphone"));
        pedometer->setTimeStart(QStringLiteral("12:00"));
        pedometer->setTimeDuration(QStringLiteral("30"));
        pedometer->setStepCount(2000);
        if (d % 7 == 0) {
            RecordedInfoEntityPtr weight = newRecord(QZVRecordTypeWeight, day);
            weight->setTimeStart(QStringLiteral("08:00"));
            weight->setWeight(QString::number(65.0 + double(random() % 50) / 10.0, 'f', 1));
        }
        if (d % 3 == 0) {
            RecordedInfoEntityPtr workout = newRecord(QZVRecordTypeGPSSport, day);
            workout->setDataSource(QStringLiteral("GPS"));
            workout->setFeeling(workout->infoKey());
            workout->setTimeStart(QStringLiteral("07:00"));
            workout->setTimeDuration(QStringLiteral("30"));
            workout->setComplete(1800);
            workout->setDistance(5000);
            workout->setStepCount(6000);
            workout->setCalorie(300);
            workout->setImageUrl(QStringLiteral("PhotoFile/map.png"));
            workout->setImageCloud(track(QDateTime(date, QTime(7, 0)), random));
        }
        CoreDataManager::defaultManager()->saveContext();
    }
}

void BM_WriteFilesAndArchive(benchmark::State &state)
{
    usePhone(firstPhone->path());
    qint64 bytes = 0;
    for (auto _ : state) {
        QZVFileResourceManager manager;
        if (!manager.dataForUploadCreate()) {
            state.SkipWithError("the archive could not be built");
            return;
        }
        uploadArchive = manager.dataForUpload();
        bytes = uploadArchive.size();
    }
    state.counters["archive_MB"] = double(bytes) / 1e6;
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

void BM_Upload(benchmark::State &state)
{
    if (uploadArchive.isEmpty()) {
        state.SkipWithError("no archive");
        return;
    }
    for (auto _ : state) {
        const FileServiceRequest request = QZVFileResourceManager::zipFileUploadRequestWithZipData(
            uploadArchive, {{QStringLiteral("account"), account}, {QStringLiteral("action"), QStringLiteral("2")}});
        bool done = false;
        HttpPostRequest::send(
            request.url, request.contentType, request.body,
            HttpPostRequest::Bounds{ServerEndpoints::fileServiceTimeoutSeconds, ServerEndpoints::fileServiceDeadlineSeconds,
                                    ServerEndpoints::jsonReplyByteLimit, QString()},
            [&](const HttpPostRequest::Response &) { done = true; }, [&](const NetworkRequestError &) { done = true; });
        waitUntil([&] { return done; });
    }
    state.SetBytesProcessed(state.iterations() * uploadArchive.size());
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

class LoginEnd : public LoginCloudSynchronizeEventDelegate
{
public:
    void loginCloudSynchronizeEventComplete(bool success) override
    {
        ended = true;
        succeeded = success;
    }
    bool ended = false;
    bool succeeded = false;
};

void BM_DownloadParseRewrite(benchmark::State &state)
{
    qint64 records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir secondPhone;
        usePhone(secondPhone.path());
        LoginEnd end;
        QZVFileResourceManager::defaultManager()->setLoginDelegate(&end);
        state.ResumeTiming();

        QZVFileResourceManager::defaultManager()->cloudSynchronizeWhenUserLogin();
        waitUntil([&] { return end.ended; });

        state.PauseTiming();
        if (!end.succeeded) {
            state.SkipWithError("the login sync failed");
            return;
        }
        FetchRequest all;
        all.includesPropertyValues = false;
        records = CoreDataManager::defaultManager()->fetchObjectsWithRequest(all).size();
        QZVFileResourceManager::defaultManager()->setLoginDelegate(nullptr);
        Singletons::resetAll();
        state.ResumeTiming();
    }
    state.counters["records"] = double(records);
    state.counters["peak_MB"] = peakMemoryMegabytes();
}

// Starts the file service in a child process (before this process has threads); its
// loopback port, or 0.
quint16 startFileService(pid_t &child)
{
    int channel[2];
    if (pipe(channel) != 0)
        return 0;
    child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(channel[0]);
        int argc = 1;
        char name[] = "file-service";
        char *argv[] = {name, nullptr};
        QCoreApplication application(argc, argv);
        FileServicePeer service;
        const quint16 port = service.start() ? service.server().port() : 0;
        if (write(channel[1], &port, sizeof port) != sizeof port || port == 0)
            _exit(1);
        close(channel[1]);
        application.exec();
        _exit(0);
    }
    close(channel[1]);
    quint16 port = 0;
    if (child < 0 || read(channel[0], &port, sizeof port) != sizeof port)
        port = 0;
    close(channel[0]);
    return port;
}

} // namespace

BENCHMARK(BM_WriteFilesAndArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Upload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DownloadParseRewrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    pid_t service = 0;
    const quint16 servicePort = startFileService(service);
    if (servicePort == 0) {
        fprintf(stderr, "the file service could not listen on loopback\n");
        return 1;
    }
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type >= QtWarningMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    const double years = qEnvironmentVariableIsSet("QZV_BENCH_YEARS") ? qgetenv("QZV_BENCH_YEARS").toDouble() : 0.0;
    if (years > 0)
        historyDays = int(years * 365.25);

    firstPhone = std::make_unique<QTemporaryDir>();
    qputenv("QZV_FILE_SERVICE_URL", QStringLiteral("http://127.0.0.1:%1").arg(servicePort).toUtf8());
    usePhone(firstPhone->path());
    writeHistory();
    fprintf(stderr, "history: %d days\n", historyDays);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Singletons::resetAll();
    kill(service, SIGTERM);
    waitpid(service, nullptr, 0);
    return 0;
}
