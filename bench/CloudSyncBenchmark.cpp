// The cloud synchronisation of a long history against the file service on loopback:
//  (a) writing the thirteen upload files and zipping them,
//  (b) uploading the archive (the service unpacks and stores it in the same process),
//  (c) a login on a second phone: download, unpack, parse and rewrite its empty store,
// and the peak memory of the application's side. The file service runs in a child
// process, so its own memory is not counted and the upload's time includes its unpacking.
// Beside (a), in the same run, the plain bound of the same work: the thirteen files' bytes
// written with one call each and deflated by zlib at level 6, with the ratio. The results
// are checked: the archive holds the files' bytes, the files one line per record (and per
// track point), and the second phone ends with the first phone's records and step sum; a
// difference ends the program with an error. Peak memory is given per phase.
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
#include "store/coredata/SqliteConnection.h"
#include "store/helpers/BOTimeStampAssistor.h"
#include "store/helpers/JsonParse.h"
#include "store/model/QZVRecordEnumerations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "peers/PeerZipBytes.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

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

// The peak resident memory since the last resetPhasePeak(), from the kernel's high-water
// mark (which, unlike the process's maximum, can be reset).
void resetPhasePeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The resident memory now.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double phasePeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return peakMemoryMegabytes();
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return peakMemoryMegabytes();
}

bool failed = false;

void check(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "CHECK FAILED: %s\n", what);
    failed = true;
}

// The number of records and their step sum in a phone's store.
QString storeSummary()
{
    const QString path = QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(CoreDataManager::storeFileName());
    auto connection = SqliteConnection::open(path, false, nullptr);
    // The sync's worker closes its own connection as the end is reported, and closing the
    // last connection checkpoints the log under a brief exclusive lock: wait for it.
    if (connection)
        sqlite3_busy_timeout(connection->handle(), 10000);
    sqlite3_stmt *statement = connection ? connection->prepare(
                                               QStringLiteral("SELECT count(*), total(stepCount) FROM RecordedInfoEntity"), {}, nullptr)
                                         : nullptr;
    QString summary;
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        summary = QStringLiteral("%1 records, %2 steps").arg(sqlite3_column_int64(statement, 0)).arg(qint64(sqlite3_column_double(statement, 1)));
    if (statement)
        sqlite3_reset(statement);
    return summary;
}

QString firstPhoneSummary;
int workouts = 0;

// Raw deflate at level 6, as the archive's entries are deflated; the compressed size.
qint64 deflateLevel6(const QByteArray &bytes)
{
    z_stream stream = {};
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    const qint64 size = qint64(stream.total_out);
    deflateEnd(&stream);
    return size;
}

// The plain bound of the upload build: the files' bytes (as the application wrote them)
// each written with one call and deflated at level 6; seconds. Also checks the archive
// and the files' line counts.
double plainFilesAndArchiveSeconds(const QString &workDirectory, const QByteArray &archive)
{
    QList<QByteArray> files;
    const auto entries = PeerZipBytes::entries(archive);
    check(entries && entries->size() == QZVFileResourceManager::uploadFileNames().size(), "the archive holds the thirteen files");
    qint64 recordLines = 0;
    qint64 pointLines = 0;
    for (const QString &name : QZVFileResourceManager::uploadFileNames()) {
        QFile file(QDir(workDirectory).filePath(name));
        file.open(QIODevice::ReadOnly);
        files << file.readAll();
        const bool inArchive = entries && std::any_of(entries->cbegin(), entries->cend(), [&](const PeerZipBytes::Entry &entry) {
            return entry.name == name && entry.bytes == files.last();
        });
        check(inArchive, "every file's bytes are in the archive");
        if (name.startsWith(QLatin1String("sport_info_")))
            recordLines += files.last().count("\r\n");
        if (name.startsWith(QLatin1String("point_message_info_")))
            pointLines += files.last().count("\r\n");
    }
    check(QStringLiteral("%1 records").arg(recordLines) == firstPhoneSummary.section(u',', 0, 0), "one record line per record");
    check(pointLines == qint64(workouts) * 300, "one point line per track point");

    QTemporaryDir plainDirectory;
    QElapsedTimer timer;
    timer.start();
    qint64 compressed = 0;
    for (int i = 0; i < files.size(); ++i) {
        QFile out(QDir(plainDirectory.path()).filePath(QString::number(i)));
        out.open(QIODevice::WriteOnly);
        out.write(files.at(i));
        out.close();
        compressed += deflateLevel6(files.at(i));
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    benchmark::DoNotOptimize(compressed);
    return seconds;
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
            ++workouts;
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
    double seconds = 0;
    QString workDirectory;
    resetPhasePeak();
    for (auto _ : state) {
        QZVFileResourceManager manager;
        QElapsedTimer timer;
        timer.start();
        if (!manager.dataForUploadCreate()) {
            state.SkipWithError("the archive could not be built");
            return;
        }
        seconds = double(timer.nsecsElapsed()) / 1e9;
        uploadArchive = manager.dataForUpload();
        bytes = uploadArchive.size();
        workDirectory = manager.resourceDirectory();
    }
    const double peak = phasePeakMegabytes();
    const double plain = plainFilesAndArchiveSeconds(workDirectory, uploadArchive);
    state.counters["archive_MB"] = double(bytes) / 1e6;
    state.counters["peak_MB"] = peak;
    state.counters["plain_s"] = plain;
    state.counters["ratio"] = seconds / plain;
    std::printf("Upload files and archive: %.2f s (%.1f us a record), plain writes + zlib level 6 %.2f s, ratio %.2f, "
                "peak %.0f MB\n",
                seconds, seconds * 1e6 / firstPhoneSummary.section(u' ', 0, 0).toDouble(), plain, seconds / plain, peak);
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
    double peak = 0;
    double residentBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPhasePeak();
        residentBefore = residentMegabytes();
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
        peak = phasePeakMegabytes();
        records = CoreDataManager::defaultManager()->countForFetchRequest(FetchRequest());
        check(storeSummary() == firstPhoneSummary, "the second phone holds the first phone's records and steps");
        QZVFileResourceManager::defaultManager()->setLoginDelegate(nullptr);
        Singletons::resetAll();
        state.ResumeTiming();
    }
    state.counters["records"] = double(records);
    state.counters["peak_MB"] = peak;
    std::printf("Download, parse and rewrite: %.0f records, peak %.0f MB (%.0f MB resident before)\n", double(records), peak,
                residentBefore);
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
    // QZV_BENCH_LOG=1 shows every log line of the application with its time, to see where
    // a phase spends it; otherwise only warnings.
    static QElapsedTimer clock;
    clock.start();
    static const bool allLines = qEnvironmentVariableIntValue("QZV_BENCH_LOG") == 1;
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (allLines)
            fprintf(stderr, "%8.3f %s\n", double(clock.nsecsElapsed()) / 1e9, qPrintable(message.left(200)));
        else if (type >= QtWarningMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    const double years = qEnvironmentVariableIsSet("QZV_BENCH_YEARS") ? qgetenv("QZV_BENCH_YEARS").toDouble() : 0.0;
    if (years > 0)
        historyDays = int(years * 365.25);

    firstPhone = std::make_unique<QTemporaryDir>();
    qputenv("QZV_FILE_SERVICE_URL", QStringLiteral("http://127.0.0.1:%1").arg(servicePort).toUtf8());
    usePhone(firstPhone->path());
    writeHistory();
    firstPhoneSummary = storeSummary();
    fprintf(stderr, "history: %d days, %s\n", historyDays, qPrintable(firstPhoneSummary));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Singletons::resetAll();
    kill(service, SIGTERM);
    waitpid(service, nullptr, 0);
    return failed ? 1 : 0;
}
