#include "report_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "failure.h"

namespace tavrel {

std::unique_ptr<FileOutput> FileOutput::Create(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw CalculationFailure::FileFailure(path, errno);
    return std::unique_ptr<FileOutput>(new FileOutput(fd, path, true));
}

FileOutput::FileOutput(int fd, std::string name) : FileOutput(fd, std::move(name), false) {}

FileOutput::FileOutput(int fd, std::string name, bool owned)
    : m_fd(fd), m_name(std::move(name)), m_owned(owned) {}

FileOutput::~FileOutput() {
    if (m_fd >= 0 && m_owned) ::close(m_fd);
}

void FileOutput::Write(std::string_view bytes) {
    if (m_fd < 0) Fail(EBADF, false);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        const int error = written < 0 ? errno : EIO;
        // A full disk takes what fits of the line: a file gives it back, so
        // that it ends on the last whole line.
        bool partOfNextLine = done > 0;
        if (partOfNextLine && m_owned)
            partOfNextLine = ::ftruncate(m_fd, static_cast<off_t>(m_length)) != 0 ||
                             ::lseek(m_fd, static_cast<off_t>(m_length), SEEK_SET) < 0;
        Fail(error, partOfNextLine);
    }
    m_length += bytes.size();
}

void FileOutput::Close() {
    if (m_fd < 0) return;
    const int fd = m_fd;
    m_fd = -1;
    if (m_owned && ::close(fd) != 0) Fail(errno, false);
}

void FileOutput::Fail(int error, bool partOfNextLine) const {
    OutputExtent extent;
    extent.stream = !m_owned;
    extent.partOfNextLine = partOfNextLine;
    throw CalculationFailure::FileFailure(m_name, error != 0 ? error : EIO, extent);
}

CalculationFailure OutputProgress::Tell(const CalculationFailure& failure) const {
    if (failure.Kind() != FailureKind::ReportFile || !failure.Extent()) return failure;
    // The output knows how it ends; the sink knows which lines it holds.
    OutputExtent extent = m_extent;
    extent.stream = failure.Extent()->stream;
    extent.partOfNextLine = failure.Extent()->partOfNextLine;
    return failure.WithExtent(extent);
}

}  // namespace tavrel
