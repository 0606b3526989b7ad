#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The text files one writer of the upload produces: each file's lines are gathered in one
// buffer as the records are walked, and the file is written in one piece when committed;
// each file is written also when it stays empty.
class SyncFileSet
{
public:
    // A file and the label its summary is logged with ("infoEntityStringAdd", ...).
    struct Output {
        QString fileName;
        const char *logLabel;
    };

    SyncFileSet(const QString &directory, const QList<Output> &outputs);

    // The file's bytes, for appending lines (SyncFileLine); count each line with addLine.
    QByteArray &bytes(int file) { return m_files[file].bytes; }
    void addLine(int file) { m_files[file].lines += 1; }
    void append(int file, const QString &line);
    qint64 lineCount(int file) const { return m_files.at(file).lines; }

    // Writes every file and logs its size under its label ("<label>:<n> lines, <m> bytes").
    // A file that fails is logged ("<name> fileSaveFailed:<error>") and the others are
    // still written. The bytes of each written file go into `written` by file name, so the
    // archive can be built without reading them back. True when all were written.
    bool commit(QHash<QString, QByteArray> *written = nullptr);

private:
    struct File {
        QString name;
        const char *logLabel = "";
        QByteArray bytes;
        qint64 lines = 0;
    };
    QString m_directory;
    QList<File> m_files;
};
