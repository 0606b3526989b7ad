#include "SyncFileSet.h"

#include <QDir>
#include <QFile>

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
        // Scratch files of one upload in a directory emptied before it: written plainly,
        // without the flush to the disk an atomic replace costs; a file that fails is
        // removed rather than left short.
        QFile output(QDir(m_directory).filePath(file.name));
        const bool saved = output.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && output.write(file.bytes) == file.bytes.size() && output.flush();
        if (!saved) {
            qWarning("%s fileSaveFailed:%s", qPrintable(file.name), qPrintable(output.errorString()));
            if (output.isOpen())
                output.remove();
            allWritten = false;
            continue;
        }
        output.close();
        qDebug("%s:%lld lines, %lld bytes", file.logLabel, file.lines, qint64(file.bytes.size()));
        if (written)
            written->insert(file.name, std::move(file.bytes));
        file.bytes.clear();
    }
    return allWritten;
}
