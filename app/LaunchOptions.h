#pragma once

#include <QString>
#include <QStringList>

// The program's own command line, read before anything needs the window system, so that
// help, a refused command line and the list of screens answer in a terminal without a
// display. It knows every option the launch reads (the data folder, the screen to open, the
// simulated radio, the replayed track) and Qt's own (-platform, -style, ...), which
// QApplication takes later, and asks for nothing else: no positional argument, no other
// option.
class LaunchOptions
{
public:
    // The arguments as the program got them, its name first.
    explicit LaunchOptions(const QStringList &arguments);
    static QStringList argumentsOf(int argc, char *argv[]);

    bool helpRequested() const { return m_helpRequested; }
    // `--open list`: the names of the screens, printed in place of starting.
    bool screenListRequested() const { return m_screenListRequested; }
    // Why the command line is refused; empty when it is not.
    QString error() const { return m_error; }
    // The options, each with what it does.
    QString usage() const { return m_usage; }
    // Why the window cannot be shown: no window system was named (-platform, QT_QPA_PLATFORM)
    // and the environment names no display. Says how to run without one; empty when a
    // display or a platform is there.
    QString missingDisplay() const;

private:
    bool m_helpRequested = false;
    bool m_screenListRequested = false;
    bool m_platformNamed = false;
    QString m_program;
    QString m_error;
    QString m_usage;
};
