/*
 * Sets the process's file size limit to zero while a FullDisk object lives, and puts the former
 * limit and signal handling back afterwards.
 */
#include "full_disk.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const char* call) {
    throw std::runtime_error(std::string(call) + " failed: " + std::strerror(errno));
}

}  // namespace

FullDisk::FullDisk() {
    if (getrlimit(RLIMIT_FSIZE, &m_previousLimit) != 0) {
        fail("getrlimit");
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (sigaction(SIGXFSZ, &ignore, &m_previousAction) != 0) {
        fail("sigaction");
    }
    rlimit none = m_previousLimit;
    // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
    // again.
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) {
        sigaction(SIGXFSZ, &m_previousAction, nullptr);
        fail("setrlimit");
    }
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_previousLimit);
    sigaction(SIGXFSZ, &m_previousAction, nullptr);
}
