// What a successful logout does after its last cloud sync, on the user's whole history:
// every record of the store deleted and the store saved, the data centre's cache emptied,
// the profile reset and stored. The history (QZV_BENCH_YEARS years, 5 by default) is
// written once; each run starts from a copy of that store file.

#include "history/SyntheticHistory.h"
#include "platform/Environment.h"
#include "platform/Singletons.h"
#include "profile/person/QZVPersonCenterViewController.h"
#include "store/coredata/CoreDataManager.h"
#include "store/profile/QZVUserInfo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

QString storePath()
{
    return QDir(CoreDataManager::applicationDocumentsDirectory()).filePath(CoreDataManager::storeFileName());
}

QString savedHistoryPath()
{
    return QDir(Environment::temporaryDirectory()).filePath(QStringLiteral("history-before-logout.sqlite"));
}

// Puts the written history back in place and logs the account in again.
void restoreHistory()
{
    Singletons::resetAll();
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(storePath() + QLatin1String(suffix));
    if (!QFile::copy(savedHistoryPath(), storePath()))
        std::fprintf(stderr, "could not restore the history\n");
    QZVUserInfo::sharedUserInfo()->setUserID(QStringLiteral("bench"));
    QZVUserInfo::sharedUserInfo()->saveUserInfo();
}

qsizetype storedRecords()
{
    return CoreDataManager::defaultManager()->fetchObjectsWithRequest({}).size();
}

void BM_LogoutClearsTheHistory(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        restoreHistory();
        const qsizetype before = storedRecords();
        state.ResumeTiming();
        QZVPersonCenterViewController::logoutClearAccount();
        state.PauseTiming();
        if (storedRecords() != 0 || before == 0)
            state.SkipWithError("the records were not all deleted");
        state.counters["records"] = double(before);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LogoutClearsTheHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    SyntheticHistory::silenceDebugLines();
    QTemporaryDir dataDirectory;
    Environment::setDataDirectory(dataDirectory.path());

    const int days = SyntheticHistory::write();
    CoreDataManager::defaultManager()->saveContext();
    Singletons::resetAll();
    if (!QFile::copy(storePath(), savedHistoryPath())) {
        std::fprintf(stderr, "could not keep the written history\n");
        return 1;
    }
    std::printf("History: %d days, store %.1f MB\n", days, double(QFile(storePath()).size()) / 1e6);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
