#pragma once

#include <QFile>

// The peak resident memory of this process, from the kernel's count, and its reset: what a
// test measures to show that a reply was not held whole.
namespace PeakMemory {

inline constexpr qint64 megabyte = 1024 * 1024;

// Bytes at the peak since the last reset; -1 when the kernel does not tell.
inline qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

inline void resetPeakResident()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

} // namespace PeakMemory
