// Start-up to the first frame. The application is started as a child process on a fresh data
// folder (a first start: the introduction) and on a folder it has been started in before (a
// later start: the main page), and beside it a minimal Qt Widgets window of the same size is
// started the same way. Each child reports when its window's first frame is drawn and quits
// (FirstPaintReporter); the time counts from just before the child is started. The rounds take
// the three in turn, so that a load on the machine falls on all three alike; the figures are
// the medians and the fastest rounds, with their ratios to the minimal window. The check:
// every child drew its window, at the same size as the minimal one.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

namespace {

struct FirstFrame {
    double milliseconds = 0;
    QSize window;
};

std::optional<FirstFrame> launch(const QString &program, const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QZV_REPORT_FIRST_PAINT"), QStringLiteral("quit"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    child.start(program, arguments);
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(5000);
        std::fprintf(stderr, "%s did not finish within a minute\n", qPrintable(program));
        return std::nullopt;
    }
    static const QRegularExpression line(QStringLiteral("first paint: (\\d+) window (\\d+)x(\\d+)"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(child.readAllStandardOutput()));
    if (!match.hasMatch()) {
        std::fprintf(stderr, "%s drew no frame (exit code %d)\n", qPrintable(program), child.exitCode());
        return std::nullopt;
    }
    const qint64 paintedNs = match.captured(1).toLongLong();
    const qint64 startedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(started).count();
    return FirstFrame{double(paintedNs - startedNs) / 1e6, QSize(match.captured(2).toInt(), match.captured(3).toInt())};
}

struct Series {
    const char *name;
    QList<double> milliseconds;

    double median() const
    {
        QList<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(sorted.size() / 2);
    }
    double fastest() const { return *std::min_element(milliseconds.begin(), milliseconds.end()); }
    void print(const Series *baseline) const
    {
        const double slowest = *std::max_element(milliseconds.begin(), milliseconds.end());
        std::printf("%-22s %8.1f ms  (%.1f - %.1f)", name, median(), fastest(), slowest);
        // On a loaded machine the fastest rounds say most about the programs themselves.
        if (baseline)
            std::printf("  ratio %.2f, of the fastest %.2f", median() / baseline->median(), fastest() / baseline->fastest());
        std::printf("\n");
    }
};

int rounds()
{
    bool read = false;
    const int configured = qEnvironmentVariableIntValue("QZV_STARTUP_ROUNDS", &read);
    return read && configured > 0 ? configured : 7;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Takes the usual benchmark flags; the rounds are run here rather than as registered
    // benchmarks, so that the three programs alternate.
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folders;
    const QString appProgram = QStringLiteral(QZV_APP_BINARY);
    const QString minimalProgram = QStringLiteral(QZV_MINIMAL_WINDOW_BINARY);
    const QString laterFolder = QDir(folders.path()).filePath(QStringLiteral("later"));
    // The later start's folder: the application has been started there once.
    if (!launch(appProgram, {QStringLiteral("--data-dir"), laterFolder}))
        return 1;

    Series minimal{"minimal Qt window", {}};
    Series first{"first start", {}};
    Series later{"later start", {}};
    const int count = rounds();
    for (int round = 0; round < count; ++round) {
        const QString firstFolder = QDir(folders.path()).filePath(QStringLiteral("first-%1").arg(round));
        const std::optional<FirstFrame> baseline = launch(minimalProgram, {});
        const std::optional<FirstFrame> firstStart = launch(appProgram, {QStringLiteral("--data-dir"), firstFolder});
        const std::optional<FirstFrame> laterStart = launch(appProgram, {QStringLiteral("--data-dir"), laterFolder});
        if (!baseline || !firstStart || !laterStart)
            return 1;
        if (firstStart->window != baseline->window || laterStart->window != baseline->window) {
            std::fprintf(stderr, "The application's window (%dx%d, %dx%d) differs from the minimal one (%dx%d)\n",
                         firstStart->window.width(), firstStart->window.height(), laterStart->window.width(),
                         laterStart->window.height(), baseline->window.width(), baseline->window.height());
            return 1;
        }
        minimal.milliseconds << baseline->milliseconds;
        first.milliseconds << firstStart->milliseconds;
        later.milliseconds << laterStart->milliseconds;
    }
    std::printf("Start-up to the first frame, %d rounds (median, range):\n", count);
    minimal.print(nullptr);
    first.print(&minimal);
    later.print(&minimal);
    benchmark::Shutdown();
    return 0;
}
