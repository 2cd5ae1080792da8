#include "utils/failure_pattern.h"

#include <algorithm>
#include <mutex>

namespace {

// Patterns are made while the program loads, or on first use inside a function, which may be on
// a worker thread; the table is only ever added to.
std::mutex g_registryTurn;

std::vector<QString>& registry() {
    static std::vector<QString> patterns;
    return patterns;
}

}  // namespace

FailurePattern::FailurePattern(const char* source) : m_source(source) {
    const QString text = QString::fromUtf8(source);
    const std::lock_guard turn(g_registryTurn);
    std::vector<QString>& patterns = registry();
    if (std::find(patterns.begin(), patterns.end(), text) == patterns.end()) {
        patterns.push_back(text);
    }
}

std::vector<QString> FailurePattern::registered() {
    const std::lock_guard turn(g_registryTurn);
    return registry();
}
