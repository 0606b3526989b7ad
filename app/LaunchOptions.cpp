/*
 * Reads the launch command line before any QApplication exists. Qt's own options are first taken
 * out as QApplication would take them, then QCommandLineParser checks what is left against the
 * program's options, and the outcome is kept as two request flags, an error text and a usage text.
 * The constructor does all the work; the accessors only read what it stored, and missingDisplay
 * adds a look at the environment.
 */
#include "LaunchOptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// Qt's own options, which QApplication takes off the command line when it starts, with one
// dash or two.
enum class QtValue { None, NextArgument, NextArgumentOrAfterEquals, AfterEquals };
struct QtOption {
    const char *name;
    // None takes no value, NextArgument the following argument, AfterEquals only a "=value" in the
    // same word, NextArgumentOrAfterEquals either form.
    QtValue value;
};
constexpr QtOption qtOwnOptions[] = {
    {"platform", QtValue::NextArgument},
    {"platformpluginpath", QtValue::NextArgument},
    {"platformtheme", QtValue::NextArgument},
    {"plugin", QtValue::NextArgument},
    {"qwindowgeometry", QtValue::NextArgument},
    {"qwindowtitle", QtValue::NextArgument},
    {"qwindowicon", QtValue::NextArgument},
    {"session", QtValue::NextArgument},
    {"reverse", QtValue::None},
    {"testability", QtValue::None},
    {"qmljsdebugger", QtValue::AfterEquals},
    {"style", QtValue::NextArgumentOrAfterEquals},
    {"stylesheet", QtValue::NextArgumentOrAfterEquals},
    {"widgetcount", QtValue::None},
    // The X11 platform's.
    {"display", QtValue::NextArgument},
    {"geometry", QtValue::NextArgument},
    {"title", QtValue::NextArgument},
    {"icon", QtValue::NextArgument},
    {"name", QtValue::NextArgument},
    {"visual", QtValue::NextArgument},
    {"sync", QtValue::None},
    {"nograb", QtValue::None},
    {"dograb", QtValue::None},
};

// Exact, case-sensitive match on the bare name; anything not in the table gives null.
const QtOption *qtOwnOption(QStringView word)
{
    for (const QtOption &option : qtOwnOptions)
        if (word == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// The arguments without Qt's own options, as QApplication will leave them; `error` tells of
// a Qt option that lacks its value, `platformNamed` whether -platform names the window system.
QStringList withoutQtOptions(const QStringList &arguments, QString &error, bool &platformNamed)
{
    // The program name is kept as it is and never looked up as an option.
    QStringList ours = arguments.mid(0, 1);
    // For example {"qzvband", "-style", "fusion", "--open", "list"} leaves {"qzvband", "--open",
    // "list"}.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // One leading dash or two is stripped; a word without a dash is never looked up (see the
        // check below).
        const QStringView word = QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = word.indexOf(u'=');
        const QtOption *option = argument.startsWith(u'-') ? qtOwnOption(equals < 0 ? word : word.left(equals)) : nullptr;
        if (!option) {
            ours << argument;
        } else if (equals >= 0) {
            if (option->value != QtValue::NextArgumentOrAfterEquals && option->value != QtValue::AfterEquals)
                ours << argument; // refused below as an option of ours would be
        } else if (option->value == QtValue::AfterEquals) {
            ours << argument;
        } else if (option->value != QtValue::None && ++i >= arguments.size()) {
            error = QStringLiteral("Missing value after '%1'.").arg(argument);
        } else if (word == QLatin1String("platform")) {
            platformNamed = true;
        }
    }
    return ours;
}

} // namespace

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
    const QCommandLineOption open(
        QStringLiteral("open"),
        QStringLiteral("Starts on the screen of that name, with its argument after '='; '--open list' prints the "
                       "names and exits."),
        QStringLiteral("name[=arg]"));
    parser.addOption(open);
    parser.addOption(QCommandLineOption(
        QStringLiteral("ble-simulation"),
        QStringLiteral("Uses the simulated radio, with the bands named in $QZV_SIMULATED_BANDS (as QZV_BLE=simulation).")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("gps-track"),
        QStringLiteral("Replays the recorded track in <file> (NMEA or JSON) as the phone's position (as "
                       "$QZV_GPS_TRACK)."),
        QStringLiteral("file")));
    // Before any application object exists Qt's parser cannot name the program: the usage
    // names it as it was started.
    m_usage = parser.helpText();
    m_program = arguments.value(0, QStringLiteral("qzvband"));
    m_usage.replace(QStringLiteral("<executable_name>"), m_program);

    // A missing Qt value is reported first; the parser and the positional check run only while no
    // error is set, so they never overwrite it.
    const QStringList ours = withoutQtOptions(arguments, m_error, m_platformNamed);
    if (m_error.isEmpty() && !parser.parse(ours))
        m_error = parser.errorText();
    if (m_error.isEmpty() && !parser.positionalArguments().isEmpty())
        m_error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    // Help and the screen list are honoured only for a command line that was accepted.
    m_helpRequested = m_error.isEmpty() && parser.isSet(help);
    // section keeps the part before '=', so "--open list" and "--open list=x" both ask for the
    // list; an unset --open gives an empty string.
    m_screenListRequested = m_error.isEmpty() && parser.value(open).section(u'=', 0, 0) == QLatin1String("list");
}

QStringList LaunchOptions::argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    // Each argument is decoded with the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString LaunchOptions::missingDisplay() const
{
    // Any one of these is enough: the variables are checked only for being set and non-empty.
    const bool displayNamed = m_platformNamed || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                              || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (displayNamed)
        return QString();
    return QStringLiteral(
        "No display found: neither DISPLAY nor WAYLAND_DISPLAY is set, and no window system was named.\n"
        "To run without a display, start it in a virtual X server (xvfb-run %1 ...), or on Qt's offscreen\n"
        "platform, which shows nothing (%1 -platform offscreen ..., or QT_QPA_PLATFORM=offscreen).\n")
        .arg(m_program);
}
