#include "calculation_run.h"

#include "bar_layout.h"
#include "failure.h"
#include "number_rules.h"
#include "run_record.h"
#include "section_steps.h"

namespace tavrel {
namespace {

// The run attaches the footing width to any failure raised while it works on one.
template <typename Body>
void AtWidth(double w, Body&& body) {
    try {
        body();
    } catch (const CalculationFailure& failure) {
        throw failure.AtWidth(w);
    }
}

// Runs body(w) for w = first, first + 100, ... while w <= end. The end is
// fixed when the loop begins; every body checks its slot first, so a loop
// that would run away fails at 8600 mm at the latest.
template <typename Body>
void ForEachWidth(double first, double end, Body&& body) {
    for (double w = first; w <= end; w = w + 100) AtWidth(w, [&] { body(w); });
}

// A width the range passes left without a design, led to by the start of
// the range it lies in: a start halfway between two hundreds puts two of
// the range's widths into one slot and none into the next.
CalculationFailure EmptySlotFailure(const RunInputs& inputs, const DesignInputs& design, double w) {
    const CalculationFailure failure(FailureKind::EmptySlot, w);
    for (const WidthRange& range : kWidthRanges) {
        if (range.start && RangeStart(design, range) < w && w <= RangeUpper(design, range))
            return failure.CausedBy(*range.start, inputs.InputText(*range.start));
    }
    return failure;
}

// The run itself; `record`, when given, learns the stage, which pass
// designed each slot, and the listed rows with their layouts as numbers.
void Run(const RunInputs& inputs, ResultList& list, ReportSink& report, RunRecord* record) {
    WidthTable table;
    list.ClearResultList();

    // A number too large for a double names the box that holds it.
    const auto parse = [&](InputBox box) {
        try {
            return ParseNumberText(inputs.InputText(box));
        } catch (const CalculationFailure& failure) {
            throw failure.InBox(box);
        }
    };
    const auto stage = [&](RunStage reached) {
        if (record) record->stage = reached;
    };
    DesignInputs design;
    design.netPressure = parse(InputBox::Pressure);
    design.wallWidth = parse(InputBox::Wall);
    design.cover = parse(InputBox::Cover);

    const bool reporting =
        inputs.SaveBoxState() == 1 &&
        report.OpenReport(inputs.InputText(InputBox::Pressure), inputs.InputText(InputBox::Wall),
                          inputs.InputText(InputBox::Cover));

    try {
        // Each range pass designs its widths with its own height; a width on a
        // range boundary is designed twice and the later range's values stand.
        // The height box is read at each width, the ends when a loop begins.
        for (const WidthRange& range : kWidthRanges) {
            stage(StageOfPass(range.pass));
            const double start = range.start ? parse(*range.start) : kFirstWidth;
            design.*InputField(range.upper) = parse(range.upper);
            try {
                ForEachWidth(start, design.*InputField(range.upper), [&](double w) {
                    double& h = design.*InputField(range.height);
                    h = parse(range.height);
                    const std::int32_t k = SectionDesign(design, w, h, table);
                    if (record) {
                        SlotRecord& slot = record->slotRecords[static_cast<std::size_t>(k)];
                        slot.replaced = slot.design;
                        slot.design = {range.pass, w, h};
                    }
                });
            } catch (const CalculationFailure& failure) {
                // A width outside the table is where the range starts (the
                // previous range's upper width), or a later one that its own
                // upper width let the pass reach.
                if (failure.Kind() != FailureKind::NoSlot || !failure.Width()) throw;
                const InputBox box =
                    range.start && *failure.Width() == start ? *range.start : range.upper;
                throw failure.CausedBy(box, inputs.InputText(box));
            }
        }

        // The row in hand; its layout texts are overwritten at each width.
        stage(RunStage::RowPass);
        ResultRow row;
        RowLayouts layouts;
        ForEachWidth(kFirstWidth, parse(kWidthRanges.back().upper), [&](double w) {
            const WidthSlot& slot = table[static_cast<std::size_t>(CheckedSlotOfWidth(w))];
            // A width between two halfway range starts is never designed; it
            // must not pass for a width that needs no steel.
            if (slot.h0.IsEmpty()) throw EmptySlotFailure(inputs, design, w);
            row.width = Cell::Number(w);
            row.steelAreaI = slot.steelAreaI;
            pj(row.steelAreaI, row.layoutI1, row.layoutI2, row.layoutI3, layouts.gradeI);
            row.steelAreaII = slot.steelAreaII;
            pj(row.steelAreaII, row.layoutII1, row.layoutII2, row.layoutII3, layouts.gradeII);
            row.h0 = slot.h0;
            if (record) {
                record->rows.push_back(row);
                record->layouts.push_back(layouts);
            }
            try {
                if (reporting) report.WriteReportRow(row);
                list.AddResultRow(row);
            } catch (...) {
                if (record) {
                    record->rows.pop_back();
                    record->layouts.pop_back();
                }
                throw;
            }
        });
    } catch (...) {
        if (reporting) {
            // Keep what was written; the original failure is what the user needs
            // to hear about, not a second one while closing.
            try {
                report.CloseReport();
            } catch (...) {
            }
        }
        throw;
    }
    if (reporting) report.CloseReport();
    stage(RunStage::Done);
}

// The nine values as the run reads them; a text too large for a double
// leaves its 0.
DesignInputs ReadInputs(const std::array<std::string, 9>& texts) {
    const auto read = [&](InputBox box) {
        try {
            return ParseNumberText(texts[IndexOf(box)]);
        } catch (const CalculationFailure&) {
            return 0.0;
        }
    };
    DesignInputs inputs;
    for (const InputBoxInfo& info : kInputBoxes) inputs.*InputField(info.box) = read(info.box);
    return inputs;
}

}  // namespace

std::int32_t SlotOfWidth(double width) {
    const double index = width / 100 - 5;
    try {
        return RoundHalfEven(index);
    } catch (const CalculationFailure&) {
        throw CalculationFailure(FailureKind::NoSlot, width);
    }
}

std::int32_t CheckedSlotOfWidth(double w) {
    const std::int32_t k = SlotOfWidth(w);
    if (k < 0 || k >= kWidthSlots) throw CalculationFailure(FailureKind::NoSlot, w);
    return k;
}

std::int32_t SectionDesign(const DesignInputs& inputs, double w, double h, WidthTable& table) {
    SectionSteps steps;
    ComputeSectionSteps(inputs, w, h, steps);
    table[static_cast<std::size_t>(steps.slot)] = {Cell::Number(steps.h0),
                                                   Cell::Number(steps.gradeI.steelArea),
                                                   Cell::Number(steps.gradeII.steelArea)};
    return steps.slot;
}

double RangeStart(const DesignInputs& inputs, const WidthRange& range) {
    return range.start ? inputs.*InputField(*range.start) : kFirstWidth;
}

double RangeUpper(const DesignInputs& inputs, const WidthRange& range) {
    return inputs.*InputField(range.upper);
}

double RangeHeight(const DesignInputs& inputs, const WidthRange& range) {
    return inputs.*InputField(range.height);
}

void CalculationRun(const RunInputs& inputs, ResultList& list, ReportSink& report) {
    Run(inputs, list, report, nullptr);
}

void CalculationRun(const RunInputs& inputs, ResultList& list, ReportSink& report,
                    RunRecord& record) {
    record = RunRecord{};
    for (const InputBoxInfo& info : kInputBoxes)
        record.texts[IndexOf(info.box)] = inputs.InputText(info.box);
    record.inputs = ReadInputs(record.texts);
    // A run lists at most 80 rows.
    record.rows.reserve(kWidthSlots);
    record.layouts.reserve(kWidthSlots);
    try {
        Run(inputs, list, report, &record);
    } catch (const CalculationFailure& failure) {
        record.failure = RunFailure{failure.Facts(), record.stage};
        throw;
    }
}

std::optional<std::size_t> RunRecord::IndexOfWidth(double width) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].width.NumberValue() == width) return i;
    return std::nullopt;
}

const ResultRow* RunRecord::RowOfWidth(double width) const {
    const std::optional<std::size_t> index = IndexOfWidth(width);
    return index ? &rows[*index] : nullptr;
}

}  // namespace tavrel
