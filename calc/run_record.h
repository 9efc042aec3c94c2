// A kept record of one calculation run: what was typed, what was read, the
// rows, and for every slot of the width table which range pass designed it.
// The window keeps the last run's record; its copy, the calculation sheet
// and any other view read the record, never the list widget.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bar_layout.h"
#include "calculation_run.h"
#include "failure.h"

namespace tavrel {

// The stages of a run, in order; a failure says in which one it happened.
enum class RunStage { Inputs, Pass1, Pass2, Pass3, RowPass, Done };

// The stage of range pass 1, 2 or 3, and the pass of a stage (0 for a stage
// that is no range pass).
constexpr RunStage StageOfPass(int pass) {
    return static_cast<RunStage>(static_cast<int>(RunStage::Pass1) + pass - 1);
}
constexpr int PassOfStage(RunStage stage) {
    return stage >= RunStage::Pass1 && stage <= RunStage::Pass3
               ? static_cast<int>(stage) - static_cast<int>(RunStage::Pass1) + 1
               : 0;
}

// A listed row's six bar layouts as the run chose them, as numbers: what
// its texts layoutI1 .. layoutII3 say.
struct RowLayouts {
    std::array<BarLayout, 3> gradeI, gradeII;

    friend bool operator==(const RowLayouts&, const RowLayouts&) = default;
};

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

// The facts of a failed run; each view words them in its own language.
struct RunFailure : FailureFacts {
    RunStage stage = RunStage::Inputs;
};

struct RunRecord {
    // The nine texts exactly as typed, in InputBox order.
    std::array<std::string, 9> texts;
    // The nine values the texts read as. The texts cannot change during a
    // run, so these are the values the run used; a text too large to read
    // leaves 0 (such a run stops before its first row).
    DesignInputs inputs;
    // The listed rows, and each row's layouts as numbers (layouts[i] are
    // rows[i]'s). A row is kept before the sinks are handed it, so that a
    // sink finds the row in hand, with its layouts, as the last one; a row
    // that a sink failed to take is not kept.
    std::vector<ResultRow> rows;
    std::vector<RowLayouts> layouts;
    std::array<SlotRecord, kWidthSlots> slotRecords;
    RunStage stage = RunStage::Inputs;  // how far the run got
    std::optional<RunFailure> failure;

    const std::string& Text(InputBox box) const { return texts[IndexOf(box)]; }
    // The index of the first listed row of this width, if any.
    std::optional<std::size_t> IndexOfWidth(double width) const;
    // The first listed row of this width, or null.
    const ResultRow* RowOfWidth(double width) const;
};

// CalculationRun, kept in `record` (replaced whole). A failure is recorded
// and then thrown on exactly as CalculationRun throws it.
void CalculationRun(const RunInputs& inputs, ResultList& list, ReportSink& report,
                    RunRecord& record);

}  // namespace tavrel
