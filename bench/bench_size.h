#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

// The size a benchmark runs at: an environment variable's when it is set (scripts/bench sets them
// for its scaling table), else the size the benchmark has always had.
namespace BenchSize {

inline int fromEnvironment(const char* variable, int otherwise) {
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty()) {
        return otherwise;
    }
    bool read = false;
    const int size = value.toInt(&read);
    if (!read || size <= 0) {
        std::fprintf(stderr, "%s must be a whole number above 0, not \"%s\"\n", variable,
                     value.constData());
        std::exit(2);
    }
    return size;
}

}  // namespace BenchSize
