// Where the report's bytes go: a file, an open stream such as standard
// output, or memory. The window, the batch tool and the tests share the
// same formatting and differ only here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "failure.h"

namespace tavrel {

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // Writes one or more whole lines. Throws CalculationFailure(ReportFile)
    // naming the output and the system's reason; the output then ends with
    // the lines of the writes before (OutputExtent says when it cannot).
    virtual void Write(std::string_view bytes) = 0;
    // Afterwards everything written has reached its destination. Throws like
    // Write; the output is released either way.
    virtual void Close() = 0;
};

// A file, or a stream that someone else opened. Each Write goes to the
// system at once, so that a full disk shows at the line it stops, and a
// file never ends inside a line.
class FileOutput : public ReportOutput {
public:
    // Creates the file, or empties it when it exists. Throws
    // CalculationFailure(ReportFile) when it cannot; nothing is created then.
    static std::unique_ptr<FileOutput> Create(const std::string& path);
    // Writes to the open file descriptor `fd` (standard output) and leaves it
    // open. `name` stands for it in failures ("standard output"). It is not
    // cut back after a failed write: others may share it.
    FileOutput(int fd, std::string name);
    // Closes an owned file that was not closed, without a word: the failure
    // that left it open is the one to report.
    ~FileOutput() override;
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // A file that fails to take all of `bytes` is cut back to its length
    // before them.
    void Write(std::string_view bytes) override;
    void Close() override;

private:
    FileOutput(int fd, std::string name, bool owned);
    [[noreturn]] void Fail(int error, bool partOfNextLine) const;

    int m_fd;
    std::string m_name;
    bool m_owned;
    std::uint64_t m_length = 0;  // bytes of the writes that went through whole
};

// How far a sink got with its output, counted as its lines reach the
// output whole, for the failure that stops it.
class OutputProgress {
public:
    // `headerLinesInAll`: the header lines of a complete output.
    explicit OutputProgress(int headerLinesInAll) { m_extent.headerLinesInAll = headerLinesInAll; }
    void HeaderLineWritten() { ++m_extent.headerLines; }
    void RowLineWritten(double width) { m_extent.lastRowWidth = width; }
    // A failure of the output, with how far the output got. Any other
    // failure is returned as it is.
    CalculationFailure Tell(const CalculationFailure& failure) const;

private:
    OutputExtent m_extent;
};

// Appends to a string that the caller owns; never fails.
class StringOutput : public ReportOutput {
public:
    explicit StringOutput(std::string& target) : m_target(target) {}
    void Write(std::string_view bytes) override { m_target.append(bytes); }
    void Close() override {}

private:
    std::string& m_target;
};

}  // namespace tavrel
