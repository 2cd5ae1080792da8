#pragma once

#include <csignal>
#include <cstdint>

#include <sys/resource.h>

// A full disk, for real: while it lives, this process cannot write any file past the given
// size, and the write fails (EFBIG) instead of the signal ending the process (SIGXFSZ is
// ignored). The limit and the signal's handling are restored on destruction.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previousLimit{};
    struct sigaction m_previousAction {};
};
