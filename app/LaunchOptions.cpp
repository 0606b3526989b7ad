#include "LaunchOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

LaunchOptions::LaunchOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "QZV Band, the companion application of the QZV fitness bands.\n"
        "Qt's own options (-platform NAME, -style NAME, ...) are taken as well."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows these options and exits."));
    parser.addOption(help);
    parser.addOption(QCommandLineOption(
        QStringLiteral("data-dir"),
        QStringLiteral("Keeps the data in <folder> (default: $QZV_DATA_DIR, else the user's application data folder)."),
        QStringLiteral("folder")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("open"),
        QStringLiteral("Starts on the screen of that name, with its argument after '='; '--open list' prints the "
                       "names and exits."),
        QStringLiteral("name[=arg]")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("ble-simulation"),
        QStringLiteral("Uses the simulated radio, with the bands named in $QZV_SIMULATED_BANDS (as QZV_BLE=simulation).")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("gps-track"),
        QStringLiteral("Replays the recorded track in <file> (NMEA or JSON) as the phone's position (as "
                       "$QZV_GPS_TRACK)."),
        QStringLiteral("file")));
    m_usage = parser.helpText();

    if (!parser.parse(arguments))
        m_error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        m_error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    else
        m_helpRequested = parser.isSet(help);
}
