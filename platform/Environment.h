#pragma once

#include <QString>
#include <QStringList>

// Where the application keeps its files. The data folder stands in for the phone's
// application sandbox: "Documents" (the phone's Documents, with "PhotoFile" for pictures)
// and "tmp" (the temporary folder) lie inside it.
//
// The folder is chosen, in this order, by `--data-dir PATH` on the command line, the
// environment variable QZV_DATA_DIR, or the platform's application data location.
class Environment
{
public:
    static QString dataDirectory();
    static void setDataDirectory(const QString &path);

    // Reads `--data-dir PATH` or `--data-dir=PATH`; returns the arguments without it.
    static QStringList configureFromArguments(const QStringList &arguments);

    static QString documentsDirectory();
    static QString photoFileDirectory();
    static QString temporaryDirectory();

    // A server endpoint: the built-in address unless the named environment variable
    // points elsewhere (a local peer, for example).
    static QString endpoint(const char *environmentVariable, const QString &builtIn);

private:
    static QString ensureDirectory(const QString &path);
};
