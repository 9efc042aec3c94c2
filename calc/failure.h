// The one way a calculation run fails.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "input_boxes.h"

namespace tavrel {

enum class FailureKind {
    Overflow,            // a number too large for a double, or any non-finite step
    NoSlot,              // a footing width outside 450..8550 mm has no table slot
    DivisionByZero,      // zero effective depth
    NegativeSquareRoot,  // a negative steel area reached the bar layout
    EmptySlot,           // the row pass met a width that no range designed
    ReportFile,          // the report file could not be opened or written
};

// How far an output got when writing to it failed. Lines reach an output
// whole: a file is cut back to its last whole line, so only whole lines count.
struct OutputExtent {
    // Standard output or another stream that cannot be cut back like a file.
    bool stream = false;
    // Part of the line that failed stands after the whole lines: a stream
    // took some of its bytes, or a file could not be cut back.
    bool partOfNextLine = false;
    int headerLines = 0;                 // whole header lines in the output
    int headerLinesInAll = 2;            // header lines of a complete output: the report's two
    std::optional<double> lastRowWidth;  // footing width of the last whole row line

    friend bool operator==(const OutputExtent&, const OutputExtent&) = default;
};

// What is known of a failure, for each view to put in its own words.
struct FailureFacts {
    FailureKind kind = FailureKind::Overflow;
    std::optional<double> width;  // the footing width the run was working on
    std::optional<InputBox> box;  // the box whose text could not be read
    // The box whose value led the run to a width without a design, and its
    // text as typed: the width in the message is one nobody typed.
    std::optional<InputBox> cause;
    std::string causeText;
    std::string detail;                  // extra words: the file and the system's reason
    std::string fileName;                // for a report file: the file
    int systemError = 0;                 // and the errno value
    std::optional<OutputExtent> extent;  // for a failure to write: how far it got

    friend bool operator==(const FailureFacts&, const FailureFacts&) = default;
};

// One English sentence for logs and the batch tools, what() of the
// failure, e.g. "no design for width 2200 mm"; a box is named by its option.
std::string FailureDescription(const FailureFacts& facts);

// Thrown at the failing step; the run stops there. The footing width is
// attached by the run when the failure happens while designing or listing
// a width, the input box when reading the box failed. `detail` carries extra
// words (the file and the system's reason).
class CalculationFailure : public std::runtime_error {
public:
    CalculationFailure(FailureKind kind, std::optional<double> width = std::nullopt,
                       std::string detail = {});

    const FailureFacts& Facts() const { return m_facts; }
    FailureKind Kind() const { return m_facts.kind; }
    const std::optional<double>& Width() const { return m_facts.width; }
    const std::optional<InputBox>& Box() const { return m_facts.box; }
    const std::string& Detail() const { return m_facts.detail; }

    // A report file that could not be opened or written: the detail reads
    // "<file>: <system's reason>", and both parts stay at hand so that the
    // window can say the reason in its own language. A failure to write
    // also says how far the output got.
    static CalculationFailure FileFailure(const std::string& fileName, int systemError,
                                          std::optional<OutputExtent> extent = std::nullopt);

    // The same failure with the width filled in, unless it already has one.
    // A report file failure takes none: how far the file got says more.
    CalculationFailure AtWidth(double width) const;
    // The same failure in reading the text of `box`.
    CalculationFailure InBox(InputBox box) const;
    // The same failure, led to by the value of `box` (typed as `text`).
    CalculationFailure CausedBy(InputBox box, std::string text) const;
    // The same failure with how far its output got.
    CalculationFailure WithExtent(const OutputExtent& extent) const;

    // For a report file failure: the file and the errno value; else empty and 0.
    const std::string& FileName() const { return m_facts.fileName; }
    int SystemError() const { return m_facts.systemError; }
    // For a failure to write a report file: how far it got.
    const std::optional<OutputExtent>& Extent() const { return m_facts.extent; }

private:
    explicit CalculationFailure(FailureFacts facts);
    FailureFacts m_facts;
};

}  // namespace tavrel
