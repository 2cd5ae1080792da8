/*
 * Lowers the process's file size limit for the lifetime of an object and puts the earlier state
 * back afterwards.
 */
#include "support/file_size_limit.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {
[[noreturn]] void fail(const char* call, int error) {
    throw std::runtime_error(std::string(call) + " failed: " + std::strerror(error));
}
}  // namespace

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &m_previousLimit) != 0) {
        fail("getrlimit", errno);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // The signal is ignored before the limit drops, so no write can meet the limit while the
    // signal still kills.
    if (sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0) {
        fail("sigaction", errno);
    }
    rlimit limit = m_previousLimit;
    // Only the soft limit changes; an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        // Saved because the sigaction() call may overwrite errno.
        const int error = errno;
        sigaction(SIGXFSZ, &m_previousAction, nullptr);
        fail("setrlimit", error);
    }
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previousLimit);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}
