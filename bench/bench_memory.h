#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

#include <malloc.h>

// The process's memory as Linux and glibc tell it.
namespace BenchMemory {

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when it cannot be read.
inline std::int64_t statusKilobytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

inline double residentMib() {
    return static_cast<double>(statusKilobytes("VmRSS")) / 1024.0;
}

// From here on VmHWM is the peak since this call (Linux 4.0 and later).
inline bool resetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

inline double peakMib() {
    return static_cast<double>(statusKilobytes("VmHWM")) / 1024.0;
}

// The heap in use: what malloc has handed out and not had back, in every arena and in mapped
// blocks, whatever it keeps from the system besides.
inline double heapInUseMib() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace BenchMemory
