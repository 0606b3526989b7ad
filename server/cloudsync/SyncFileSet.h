#pragma once

#include <QList>
#include <QString>

#include <memory>

class QSaveFile;

// The text files one writer of the upload produces, written line by line as the records
// are walked and replaced atomically when committed; each file is written also when it
// stays empty.
class SyncFileSet
{
public:
    // A file and the label its summary is logged with ("infoEntityStringAdd", ...).
    struct Output {
        QString fileName;
        const char *logLabel;
    };

    SyncFileSet(const QString &directory, const QList<Output> &outputs);
    ~SyncFileSet();
    SyncFileSet(const SyncFileSet &) = delete;
    SyncFileSet &operator=(const SyncFileSet &) = delete;

    void append(int file, const QString &line);
    qint64 lineCount(int file) const { return m_files.at(file).lines; }

    // Writes every file and logs its size under its label ("<label>:<n> lines, <m> bytes").
    // A file that fails is logged ("<name> fileSaveFailed:<error>") and the others are
    // still written. True when all were written.
    bool commit();

private:
    struct File {
        QString name;
        const char *logLabel = "";
        std::shared_ptr<QSaveFile> output;
        qint64 lines = 0;
        qint64 bytes = 0;
    };
    QList<File> m_files;
};
