/*
 * Resolves the application's data folder once per process and builds the Documents, PhotoFile and
 * tmp folders beneath it, creating each folder on every request so that callers can write into it
 * at once. A choice made through configureFromArguments or setDataDirectory counts only if it
 * comes before the first dataDirectory call, because that call fills the cached path and every
 * later call reuses it.
 */
#include "Environment.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString &configuredDataDirectory()
{
    // Empty until it is set or first resolved; dataDirectory and setDataDirectory share it.
    static QString path;
    return path;
}
} // namespace

QString Environment::dataDirectory()
{
    QString &configured = configuredDataDirectory();
    if (configured.isEmpty()) {
        const QByteArray fromEnvironment = qgetenv("QZV_DATA_DIR");
        if (!fromEnvironment.isEmpty())
            configured = QString::fromLocal8Bit(fromEnvironment);
        else
            configured = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // This is the last resort when the platform reports no writable location: the folder
        // ".qzvband" under the user's home.
        if (configured.isEmpty())
            configured = QDir::home().filePath(QStringLiteral(".qzvband"));
    }
    return ensureDirectory(configured);
}

void Environment::setDataDirectory(const QString &path)
{
    configuredDataDirectory() = QDir(path).absolutePath();
}

QStringList Environment::configureFromArguments(const QStringList &arguments)
{
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The spaced form needs an argument after it, so a trailing "--data-dir" with no path
        // fails both tests and is kept in the result.
        if (argument == QLatin1String("--data-dir") && i + 1 < arguments.size()) {
            setDataDirectory(arguments.at(++i));
        } else if (argument.startsWith(QLatin1String("--data-dir="))) {
            // For example, "--data-dir=/srv/x" gives "/srv/x". A later data-dir argument overrides
            // an earlier one.
            setDataDirectory(argument.mid(int(qstrlen("--data-dir="))));
        } else {
            rest << argument;
        }
    }
    return rest;
}

QString Environment::documentsDirectory()
{
    return ensureDirectory(QDir(dataDirectory()).filePath(QStringLiteral("Documents")));
}

QString Environment::photoFileDirectory()
{
    return ensureDirectory(QDir(documentsDirectory()).filePath(QStringLiteral("PhotoFile")));
}

QString Environment::temporaryDirectory()
{
    return ensureDirectory(QDir(dataDirectory()).filePath(QStringLiteral("tmp")));
}

QString Environment::endpoint(const char *environmentVariable, const QString &builtIn)
{
    const QByteArray value = qgetenv(environmentVariable);
    return value.isEmpty() ? builtIn : QString::fromUtf8(value);
}

QString Environment::ensureDirectory(const QString &path)
{
    QDir().mkpath(path);
    return path;
}
