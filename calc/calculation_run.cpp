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

// The list as the run's sink, with each row also kept in the record.
class RecordedList : public ResultList {
public:
    RecordedList(ResultList& list, std::vector<ResultRow>& rows) : m_list(list), m_rows(rows) {}
    void ClearResultList() override {
        m_rows.clear();
        m_list.ClearResultList();
    }
    void AddResultRow(const ResultRow& row) override {
        m_rows.push_back(row);
        m_list.AddResultRow(row);
    }

private:
    ResultList& m_list;
    std::vector<ResultRow>& m_rows;
};

// The run itself; `record`, when given, learns the stage and which pass
// designed each slot.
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
    design.netPressure = parse(InputBox::Text1);
    design.wallWidth = parse(InputBox::Text2);
    design.cover = parse(InputBox::Text10);

    const bool reporting =
        inputs.SaveBoxState() == 1 &&
        report.OpenReport(inputs.InputText(InputBox::Text1), inputs.InputText(InputBox::Text2),
                          inputs.InputText(InputBox::Text10));

    // One range pass's design of width w with height h.
    const auto designWidth = [&](int pass, double w, double h) {
        const std::int32_t k = SectionDesign(design, w, h, table);
        if (record) {
            SlotRecord& slot = record->slotRecords[static_cast<std::size_t>(k)];
            slot.replaced = slot.design;
            slot.design = {pass, w, h};
        }
    };

    try {
        // Each range pass designs its widths with its own height; a width on a
        // range boundary is designed twice and the later range's values stand.
        // The height box is read at each width, the ends when a loop begins.
        stage(RunStage::Pass1);
        design.rangeWidth1 = parse(InputBox::Text3);
        ForEachWidth(600, design.rangeWidth1, [&](double w) {
            design.rangeHeight1 = parse(InputBox::Text4);
            designWidth(1, w, design.rangeHeight1);
        });
        stage(RunStage::Pass2);
        const double start2 = parse(InputBox::Text3);
        design.rangeWidth2 = parse(InputBox::Text5);
        ForEachWidth(start2, design.rangeWidth2, [&](double w) {
            design.rangeHeight2 = parse(InputBox::Text6);
            designWidth(2, w, design.rangeHeight2);
        });
        stage(RunStage::Pass3);
        const double start3 = parse(InputBox::Text5);
        design.rangeWidth3 = parse(InputBox::Text7);
        ForEachWidth(start3, design.rangeWidth3, [&](double w) {
            design.rangeHeight3 = parse(InputBox::Text8);
            designWidth(3, w, design.rangeHeight3);
        });

        // The row in hand; its layout texts are overwritten at each width.
        stage(RunStage::RowPass);
        ResultRow row;
        ForEachWidth(600, parse(InputBox::Text7), [&](double w) {
            const WidthSlot& slot = table[static_cast<std::size_t>(CheckedSlotOfWidth(w))];
            // A width between two halfway range starts is never designed; it
            // must not pass for a width that needs no steel.
            if (slot.h0.IsEmpty()) throw CalculationFailure(FailureKind::EmptySlot, w);
            row.width = Cell::Number(w);
            row.steelAreaI = slot.steelAreaI;
            pj(row.steelAreaI, row.layoutI1, row.layoutI2, row.layoutI3);
            row.steelAreaII = slot.steelAreaII;
            pj(row.steelAreaII, row.layoutII1, row.layoutII2, row.layoutII3);
            row.h0 = slot.h0;
            if (reporting) report.WriteReportRow(row);
            list.AddResultRow(row);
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
    DesignSection(inputs, w, h, steps);
    table[static_cast<std::size_t>(steps.slot)] = {Cell::Number(steps.h0),
                                                   Cell::Number(steps.gradeI.steelArea),
                                                   Cell::Number(steps.gradeII.steelArea)};
    return steps.slot;
}

void CalculationRun(const RunInputs& inputs, ResultList& list, ReportSink& report) {
    Run(inputs, list, report, nullptr);
}

void CalculationRun(const RunInputs& inputs, ResultList& list, ReportSink& report,
                    RunRecord& record) {
    record = RunRecord{};
    for (const InputBoxInfo& info : kInputBoxes) record.texts[IndexOf(info.box)] = inputs.InputText(info.box);
    record.inputs = ReadInputs(record.texts);
    record.rows.reserve(kWidthSlots);  // a run lists at most 80 rows
    RecordedList recordedList(list, record.rows);
    try {
        Run(inputs, recordedList, report, &record);
    } catch (const CalculationFailure& failure) {
        record.failure = RunFailure{failure.Kind(), failure.Width(), record.stage, failure.what()};
        throw;
    }
}

const ResultRow* RunRecord::RowOfWidth(double width) const {
    for (const ResultRow& row : rows)
        if (row.width.NumberValue() == width) return &row;
    return nullptr;
}

double RangeHeight(const DesignInputs& inputs, int pass) {
    switch (pass) {
        case 1: return inputs.rangeHeight1;
        case 2: return inputs.rangeHeight2;
        default: return inputs.rangeHeight3;
    }
}

}  // namespace tavrel
