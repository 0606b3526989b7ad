// The launched program's command line: the options it takes are shown on --help, anything
// else is refused with them; neither starts the application or touches any data. Each case
// starts the built program with a home folder of its own, so the default data folder is seen.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// How long a start of the program may take on a loaded machine.
constexpr int launchTimeoutMs = 60000;

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class LaunchOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // Runs the program with `arguments`, its home and XDG folders in `home`, on Qt's offscreen
    // platform or, `withoutDisplay`, as from a terminal with no display at all. Should it start
    // the application, it quits after its first frame.
    ProgramRun launch(const QStringList &arguments, bool withoutDisplay = false) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QZV_DATA_DIR"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(variable), home.filePath(QString::fromLatin1(variable).toLower()));
        if (withoutDisplay) {
            for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(variable));
        } else {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        environment.insert(QStringLiteral("QZV_BLE"), QStringLiteral("simulation"));
        environment.insert(QStringLiteral("QZV_REPORT_FIRST_PAINT"), QStringLiteral("quit"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(QZV_APP_BINARY), arguments);
        ProgramRun run;
        if (!child.waitForFinished(launchTimeoutMs)) {
            child.kill();
            child.waitForFinished(5000);
            ADD_FAILURE() << "the program did not end";
            return run;
        }
        run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(child.readAllStandardError());
        return run;
    }

    // The folders the program would keep its data in when not told: none of them exists.
    QStringList defaultDataFolders() const
    {
        QStringList found;
        for (const QString &folder : {home.filePath(QStringLiteral("xdg_data_home")), home.filePath(QStringLiteral(".qzvband")),
                                      home.filePath(QStringLiteral(".local/share"))}) {
            if (QFileInfo::exists(folder))
                found << folder;
        }
        return found;
    }

    static void expectEveryOption(const QString &usage)
    {
        for (const char *option : {"--help", "--data-dir <folder>", "--open <name[=arg]>", "--ble-simulation",
                                   "--gps-track <file>"})
            EXPECT_TRUE(usage.contains(QString::fromLatin1(option))) << option << " missing from:\n" << qPrintable(usage);
    }

    QTemporaryDir home;
};

TEST_F(LaunchOptionsTest, HelpShowsTheOptionsAndExitsWithoutTouchingData)
{
    for (const char *help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ProgramRun run = launch({QString::fromLatin1(help)});
        EXPECT_EQ(run.exitCode, 0);
        expectEveryOption(run.out);
        EXPECT_FALSE(run.out.contains(QStringLiteral("first paint"))) << "the application started";
        EXPECT_EQ(defaultDataFolders(), QStringList());
    }
}

TEST_F(LaunchOptionsTest, AnythingElseIsRefusedWithTheOptionsAndTouchesNoData)
{
    const QString folder = home.filePath(QStringLiteral("told"));
    const struct {
        QStringList arguments;
        const char *named; // what the refusal names
    } refused[] = {
        {{QStringLiteral("--no-such-option")}, "'no-such-option'"},
        {{QStringLiteral("--data-dir"), folder, QStringLiteral("-z")}, "'z'"},
        {{QStringLiteral("--data-dir"), folder, QStringLiteral("stray")}, "'stray'"},
        {{QStringLiteral("--ble-simulation=yes")}, "'--ble-simulation'"},
        {{QStringLiteral("--data-dir"), folder, QStringLiteral("--open")}, "'--open'"},
        {{QStringLiteral("--data-dir"), folder, QStringLiteral("-platform")}, "'-platform'"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProgramRun run = launch(c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.named))) << qPrintable(run.err);
        expectEveryOption(run.err);
        EXPECT_EQ(defaultDataFolders(), QStringList());
        EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder given was made";
    }
}

TEST_F(LaunchOptionsTest, TheProgramsOptionsAndQtsOwnStillStartIt)
{
    const QString track = home.filePath(QStringLiteral("walk.json"));
    {
        QFile file(track);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"fixes": [{"time": 0, "latitude": 22.5103, "longitude": 113.9470}]})");
    }
    const QString folder = home.filePath(QStringLiteral("told"));
    const struct {
        QStringList arguments;
        const char *shown; // on the standard output
    } accepted[] = {
        {{QStringLiteral("--open"), QStringLiteral("list")}, "main-page"},
        {{QStringLiteral("--open=list"), QStringLiteral("--ble-simulation")}, "consignee-address"},
        {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-reverse"), QStringLiteral("--open"),
          QStringLiteral("list")},
         "main-page"},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--data-dir"), folder,
          QStringLiteral("--ble-simulation"), QStringLiteral("--gps-track"), track, QStringLiteral("--open"),
          QStringLiteral("alarm-edit=1")},
         "first paint"},
        {{QStringLiteral("--data-dir=") + folder, QStringLiteral("--gps-track=") + track,
          QStringLiteral("--open=sleep=2016-05-09")},
         "first paint"},
    };
    for (const auto &c : accepted) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProgramRun run = launch(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(c.shown))) << qPrintable(run.out);
        EXPECT_FALSE(run.err.contains(QStringLiteral("Usage:"))) << qPrintable(run.err);
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Documents")))) << "the data went to --data-dir";
    EXPECT_EQ(defaultDataFolders(), QStringList());
}

// Over ssh or in a container there is no display: the help, a refusal and the list of
// screens answer all the same, before anything asks for the window system.
TEST_F(LaunchOptionsTest, WithoutADisplayHelpRefusalsAndTheScreenListStillAnswer)
{
    const struct {
        QStringList arguments;
        int exitCode;
        bool onStandardError;
        const char *shown;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, false, "--data-dir <folder>"},
        {{QStringLiteral("-h")}, 0, false, "--gps-track <file>"},
        {{QStringLiteral("--bogus")}, 2, true, "'bogus'"},
        {{QStringLiteral("--open"), QStringLiteral("list")}, 0, false, "main-page"},
        {{QStringLiteral("--open=list"), QStringLiteral("--data-dir"), home.filePath(QStringLiteral("told"))}, 0, false,
         "consignee-address"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProgramRun run = launch(c.arguments, true);
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
        EXPECT_TRUE((c.onStandardError ? run.err : run.out).contains(QString::fromLatin1(c.shown)))
            << "out:\n" << qPrintable(run.out) << "\nerr:\n" << qPrintable(run.err);
        if (c.onStandardError)
            expectEveryOption(run.err);
        EXPECT_EQ(defaultDataFolders(), QStringList());
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("told")))) << "the folder given was made";
    }
}

// Without a display, and with no window system named, a start says so and how to run
// without one, in place of Qt's abort; it touches no data. Named, the platform starts it.
TEST_F(LaunchOptionsTest, WithoutADisplayAStartSaysHowToRunWithoutOne)
{
    const QString folder = home.filePath(QStringLiteral("told"));
    const struct {
        QStringList arguments;
        int exitCode;
        const char *shown; // on the standard error, or the standard output when it starts
    } cases[] = {
        {{}, 1, "No display found"},
        {{QStringLiteral("--open"), QStringLiteral("sedentary")}, 1, "-platform offscreen"},
        {{QStringLiteral("--data-dir"), folder, QStringLiteral("--open=alarm-edit=1")}, 1, "xvfb-run"},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--data-dir"), folder}, 0,
         "first paint"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProgramRun run = launch(c.arguments, true);
        EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
        EXPECT_TRUE((c.exitCode == 0 ? run.out : run.err).contains(QString::fromLatin1(c.shown)))
            << "out:\n" << qPrintable(run.out) << "\nerr:\n" << qPrintable(run.err);
        EXPECT_FALSE(run.err.contains(QStringLiteral("Reinstalling"))) << qPrintable(run.err);
        EXPECT_EQ(defaultDataFolders(), QStringList());
        EXPECT_EQ(QFileInfo::exists(folder), c.exitCode == 0) << "the folder given";
    }
}

} // namespace
