// A file size limit for the length of a scope: a write past it fails with
// EFBIG as one on a full disk fails, without filling a disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace tavrel::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        struct rlimit small = m_before;
        small.rlim_cur = bytes;
        // Past the limit the write fails instead of the signal ending the test.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit m_before {};
};

}  // namespace tavrel::testing
