#include "SyncFileSet.h"

#include <QDir>
#include <QSaveFile>

SyncFileSet::SyncFileSet(const QString &directory, const QList<Output> &outputs)
{
    for (const Output &output : outputs) {
        File file;
        file.name = output.fileName;
        file.logLabel = output.logLabel;
        file.output = std::make_shared<QSaveFile>(QDir(directory).filePath(output.fileName));
        file.output->open(QIODevice::WriteOnly);
        m_files << file;
    }
}

SyncFileSet::~SyncFileSet() = default;

void SyncFileSet::append(int file, const QString &line)
{
    File &target = m_files[file];
    const QByteArray bytes = line.toUtf8();
    target.output->write(bytes);
    target.lines += 1;
    target.bytes += bytes.size();
}

bool SyncFileSet::commit()
{
    bool allWritten = true;
    for (File &file : m_files) {
        if (!file.output->commit()) {
            qWarning("%s fileSaveFailed:%s", qPrintable(file.name), qPrintable(file.output->errorString()));
            allWritten = false;
            continue;
        }
        qDebug("%s:%lld lines, %lld bytes", file.logLabel, file.lines, file.bytes);
    }
    return allWritten;
}
