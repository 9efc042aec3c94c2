// A kept record of one calculation run: what was typed, what was read, the
// rows, and for every slot of the width table which range pass designed it.
// The window keeps the last run's record; its copy, the calculation sheet
// and any other view read the record, never the list widget.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculation_run.h"
#include "failure.h"

namespace tavrel {

// The stages of a run, in order; a failure says in which one it happened.
enum class RunStage { Inputs, Pass1, Pass2, Pass3, RowPass, Done };

// One SectionDesign of a range pass: the pass (1 to 3), and the width and
// height it designed.
struct SlotDesign {
    int pass = 0;  // 0: none
    double width = 0;
    double height = 0;
};

// The design a slot holds, and the one it replaced when a later design
// wrote the same slot (a width on a range boundary, or two widths of an off-
// grid range that round to the same slot).
struct SlotRecord {
    SlotDesign design;
    SlotDesign replaced;
};

struct RunFailure {
    FailureKind kind = FailureKind::Overflow;
    std::optional<double> width;
    RunStage stage = RunStage::Inputs;
    // The sentence that tells it; a window may put it in its own language.
    std::string message;
};

struct RunRecord {
    // The nine texts exactly as typed, in InputBox order.
    std::array<std::string, 9> texts;
    // The nine values the texts read as. The texts cannot change during a
    // run, so these are the values the run used; a text too large to read
    // leaves 0 (such a run stops before its first row).
    DesignInputs inputs;
    std::vector<ResultRow> rows;
    std::array<SlotRecord, kWidthSlots> slotRecords;
    RunStage stage = RunStage::Inputs;  // how far the run got
    std::optional<RunFailure> failure;

    const std::string& Text(InputBox box) const { return texts[IndexOf(box)]; }
    // The listed row of this width, or null.
    const ResultRow* RowOfWidth(double width) const;
};

// CalculationRun, kept in `record` (replaced whole). A failure is recorded
// and then thrown on exactly as CalculationRun throws it.
void CalculationRun(const RunInputs& inputs, ResultList& list, ReportSink& report,
                    RunRecord& record);

// The height of range pass 1, 2 or 3 as read.
double RangeHeight(const DesignInputs& inputs, int pass);

}  // namespace tavrel
