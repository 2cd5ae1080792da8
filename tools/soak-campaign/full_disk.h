#pragma once

#include <csignal>

#include <sys/resource.h>

// A full disk for the driven terminal: while it lives, no write of this process to a file
// goes through (it fails with EFBIG, SIGXFSZ being ignored), as on a disk without a free
// block. Pipes are not files: the announcements still reach the campaign. The limit and the
// signal's handling are restored on destruction.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_previousLimit{};
    struct sigaction m_previousAction {};
};
