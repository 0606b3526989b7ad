#pragma once

#include <QString>
#include <QStringList>

// The program's own command line, read with Qt's parser once QApplication has taken the
// options that are Qt's (-platform, -style, ...). It knows every option the launch reads
// (the data folder, the screen to open, the simulated radio, the replayed track) and asks
// for nothing else: no positional argument, no other option.
class LaunchOptions
{
public:
    explicit LaunchOptions(const QStringList &arguments);

    bool helpRequested() const { return m_helpRequested; }
    // Why the command line is refused; empty when it is not.
    QString error() const { return m_error; }
    // The options, each with what it does.
    QString usage() const { return m_usage; }

private:
    bool m_helpRequested = false;
    QString m_error;
    QString m_usage;
};
