#include "SyncFileSet.h"

#include <QDir>
#include <QSaveFile>

SyncFileSet::SyncFileSet(const QString &directory, const QList<Output> &outputs)
    : m_directory(directory)
{
    for (const Output &output : outputs) {
        File file;
        file.name = output.fileName;
        file.logLabel = output.logLabel;
        m_files << file;
    }
}

void SyncFileSet::append(int file, const QString &line)
{
    m_files[file].bytes += line.toUtf8();
    addLine(file);
}

bool SyncFileSet::commit(QHash<QString, QByteArray> *written)
{
    bool allWritten = true;
    for (File &file : m_files) {
        QSaveFile output(QDir(m_directory).filePath(file.name));
        if (!output.open(QIODevice::WriteOnly) || output.write(file.bytes) != file.bytes.size() || !output.commit()) {
            qWarning("%s fileSaveFailed:%s", qPrintable(file.name), qPrintable(output.errorString()));
            allWritten = false;
            continue;
        }
        qDebug("%s:%lld lines, %lld bytes", file.logLabel, file.lines, qint64(file.bytes.size()));
        if (written)
            written->insert(file.name, std::move(file.bytes));
        file.bytes.clear();
    }
    return allWritten;
}
