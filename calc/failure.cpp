#include "failure.h"

#include <cstring>

#include "calculation_run.h"
#include "checked_math.h"
#include "number_rules.h"

namespace tavrel {
namespace {

// What reached the output, e.g. "the rows up to 3400 mm".
std::string WhatArrived(const OutputExtent& extent) {
    if (extent.lastRowWidth)
        return "the rows up to " + FormatExactNumber(*extent.lastRowWidth) + " mm";
    if (extent.headerLines == 0)
        return extent.partOfNextLine ? "only part of the first line" : "nothing";
    if (extent.headerLines < extent.headerLinesInAll) return "only the first header line";
    return extent.headerLinesInAll == 1 ? "only the header line" : "only the two header lines";
}

// "the file holds the rows up to 3400 mm", or for standard output, which
// cannot be cut back, "standard output got ..., then part of the next line".
std::string DescribeExtent(const OutputExtent& extent, const std::string& outputName) {
    if (!extent.stream && !extent.partOfNextLine && extent.headerLines == 0 && !extent.lastRowWidth)
        return "the file is empty";
    std::string text =
        (extent.stream ? outputName + " got " : "the file holds ") + WhatArrived(extent);
    if (extent.partOfNextLine && (extent.headerLines > 0 || extent.lastRowWidth))
        text += ", then part of the next line";
    return text;
}

// What the box that led to a width without a design may hold.
std::string CauseLimit(const FailureFacts& facts) {
    if (facts.kind == FailureKind::EmptySlot)
        return "must be a multiple of 100 mm, not halfway between two";
    return facts.width && *facts.width < kLowestTableWidth
               ? "must be at least " + FormatExactNumber(kLowestTableWidth) + " mm"
               : "must be at most " + FormatExactNumber(kHighestTableWidth) + " mm";
}

// Set member by member: g++ 12 warns of every member a designated
// initializer leaves to its default.
FailureFacts MadeFacts(FailureKind kind, std::optional<double> width, std::string detail) {
    FailureFacts facts;
    facts.kind = kind;
    facts.width = width;
    facts.detail = std::move(detail);
    return facts;
}

}  // namespace

CalculationFailure::CalculationFailure(FailureKind kind, std::optional<double> width,
                                       std::string detail)
    : CalculationFailure(MadeFacts(kind, width, std::move(detail))) {}

CalculationFailure::CalculationFailure(FailureFacts facts)
    : std::runtime_error(FailureDescription(facts)), m_facts(std::move(facts)) {}

CalculationFailure CalculationFailure::FileFailure(const std::string& fileName, int systemError,
                                                   std::optional<OutputExtent> extent) {
    FailureFacts facts = MadeFacts(FailureKind::ReportFile, std::nullopt,
                                   fileName + ": " + std::strerror(systemError));
    facts.fileName = fileName;
    facts.systemError = systemError;
    facts.extent = extent;
    return CalculationFailure(std::move(facts));
}

CalculationFailure CalculationFailure::AtWidth(double width) const {
    if (m_facts.width || m_facts.kind == FailureKind::ReportFile) return *this;
    FailureFacts facts = m_facts;
    facts.width = width;
    return CalculationFailure(std::move(facts));
}

CalculationFailure CalculationFailure::InBox(InputBox box) const {
    FailureFacts facts = m_facts;
    facts.box = box;
    return CalculationFailure(std::move(facts));
}

CalculationFailure CalculationFailure::CausedBy(InputBox box, std::string text) const {
    FailureFacts facts = m_facts;
    facts.cause = box;
    facts.causeText = std::move(text);
    return CalculationFailure(std::move(facts));
}

CalculationFailure CalculationFailure::WithExtent(const OutputExtent& extent) const {
    FailureFacts facts = m_facts;
    facts.extent = extent;
    return CalculationFailure(std::move(facts));
}

std::string FailureDescription(const FailureFacts& facts) {
    // The exact width that failed: 8550.000000000002 is outside the table, 8550 is not.
    const std::string theWidth =
        facts.width ? "width " + FormatExactNumber(*facts.width) + " mm" : "a width";
    const std::string at = facts.width ? " at " + theWidth : "";
    const std::string in = facts.box ? " in " + std::string(InputBoxInfoOf(*facts.box).option) : "";
    std::string text;
    switch (facts.kind) {
        case FailureKind::Overflow: text = "number too large" + in + at; break;
        case FailureKind::NoSlot: text = theWidth + " is outside the table (450 to 8550 mm)"; break;
        case FailureKind::DivisionByZero: text = "division by zero (effective depth 0)" + at; break;
        case FailureKind::NegativeSquareRoot: text = "negative steel area" + at; break;
        case FailureKind::EmptySlot: text = "no design for " + theWidth; break;
        case FailureKind::ReportFile: text = "cannot write the report" + at; break;
    }
    if (facts.cause) {
        text += " (from " + std::string(InputBoxInfoOf(*facts.cause).option) + " '" +
                facts.causeText + "', which " + CauseLimit(facts) + ")";
    }
    if (!facts.detail.empty()) text += ": " + facts.detail;
    if (facts.extent) text += "; " + DescribeExtent(*facts.extent, facts.fileName);
    return text;
}

}  // namespace tavrel

namespace tavrel::checked {

void Fail(FailureKind kind) { throw CalculationFailure(kind); }

}  // namespace tavrel::checked
