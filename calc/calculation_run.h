// One calculation run: from the nine input texts to the rows of the footing
// table, handed to the report and to the results list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cell.h"
#include "input_boxes.h"

namespace tavrel {

// The nine design inputs, each parsed from the text of its box.
struct DesignInputs {
    double netPressure = 0;   // q, kN/m^2, Text1
    double wallWidth = 0;     // a, mm, Text2
    double cover = 0;         // c, mm, Text10
    double rangeWidth1 = 0;   // R1, mm, Text3
    double rangeHeight1 = 0;  // h1, mm, Text4
    double rangeWidth2 = 0;   // R2, mm, Text5
    double rangeHeight2 = 0;  // h2, mm, Text6
    double rangeWidth3 = 0;   // R3, mm, Text7
    double rangeHeight3 = 0;  // h3, mm, Text8
};

// The value that the text of `box` is read into: inputs.*InputField(box).
constexpr double DesignInputs::*InputField(InputBox box) {
    switch (box) {
        case InputBox::Pressure: return &DesignInputs::netPressure;
        case InputBox::Wall: return &DesignInputs::wallWidth;
        case InputBox::Width1: return &DesignInputs::rangeWidth1;
        case InputBox::Height1: return &DesignInputs::rangeHeight1;
        case InputBox::Width2: return &DesignInputs::rangeWidth2;
        case InputBox::Height2: return &DesignInputs::rangeHeight2;
        case InputBox::Width3: return &DesignInputs::rangeWidth3;
        case InputBox::Height3: return &DesignInputs::rangeHeight3;
        case InputBox::Cover: return &DesignInputs::cover;
    }
    return &DesignInputs::netPressure;  // unreachable: every box is named above
}

// The three ranges of footing widths, each designed by a pass of its own with
// its own height: range k runs from the previous range's upper width (the
// first from kFirstWidth) to its own upper width. The run, the sheet and
// every reader of a range's extent or height go by this one table.
struct WidthRange {
    int pass = 1;                   // 1 to 3
    std::optional<InputBox> start;  // the previous range's upper width; none: kFirstWidth
    InputBox upper;                 // its own upper width
    InputBox height;                // its footing height
};

// The narrowest footing of the table, mm: where the first range and the
// row pass begin.
inline constexpr double kFirstWidth = 600;

inline constexpr std::array<WidthRange, 3> kWidthRanges = {{
    {1, std::nullopt, InputBox::Width1, InputBox::Height1},
    {2, InputBox::Width1, InputBox::Width2, InputBox::Height2},
    {3, InputBox::Width2, InputBox::Width3, InputBox::Height3},
}};

// The range of pass 1, 2 or 3.
constexpr const WidthRange& RangeOfPass(int pass) {
    return kWidthRanges[static_cast<std::size_t>(pass - 1)];
}

// A range's first width, upper width and height as read into `inputs`.
double RangeStart(const DesignInputs& inputs, const WidthRange& range);
double RangeUpper(const DesignInputs& inputs, const WidthRange& range);
double RangeHeight(const DesignInputs& inputs, const WidthRange& range);

// Per-width results of one design. All three cells are written together.
struct WidthSlot {
    Cell h0;           // effective depth after the shear check, mm
    Cell steelAreaI;   // grade I (210 N/mm^2), mm^2 per metre, whole number
    Cell steelAreaII;  // grade II (310 N/mm^2), mm^2 per metre, whole number
};

// Slot k holds the width 100 x (k + 5): slot 1 is 600 mm, slot 80 is 8500 mm.
inline constexpr int kWidthSlots = 81;
// The widths that have a slot: a width goes to the nearest slot, halves to
// the even one, so 450 mm goes to slot 0 and 8550 mm to slot 80.
inline constexpr double kLowestTableWidth = 450;
inline constexpr double kHighestTableWidth = 8550;
using WidthTable = std::array<WidthSlot, kWidthSlots>;

// RoundHalfEven(width / 100 - 5). Valid slots are 0..80 (widths 450..8550);
// the caller checks. Throws CalculationFailure(NoSlot) when the result is not
// even a 32-bit integer.
std::int32_t SlotOfWidth(double width);

// SlotOfWidth for a width that must have a slot: throws
// CalculationFailure(NoSlot) with the width outside 0..80.
std::int32_t CheckedSlotOfWidth(double width);

// Designs the footing section of width w and height h per metre of footing
// length and stores h0 and both steel areas in the width's slot. Throws
// CalculationFailure (with the width) when the width has no slot or a step
// fails; nothing is stored then. Returns the slot.
std::int32_t SectionDesign(const DesignInputs& inputs, double w, double h, WidthTable& table);

// The ten values handed on for one footing width, in the report's order.
struct ResultRow {
    Cell width;
    Cell steelAreaI;
    Cell layoutI1, layoutI2, layoutI3;
    Cell steelAreaII;
    Cell layoutII1, layoutII2, layoutII3;
    Cell h0;

    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

// Where a run reads its inputs: the window, the batch tool and the tests.
class RunInputs {
public:
    virtual ~RunInputs() = default;
    // The box's text exactly as typed, UTF-8.
    virtual std::string InputText(InputBox box) const = 0;
    // The save box: 0 unticked, 1 ticked, 2 greyed. Only 1 writes a report.
    virtual int SaveBoxState() const = 0;
};

// A receiver of a run's rows.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void TakeRow(const ResultRow& row) = 0;
};

// The results list: emptied first thing in every run, then one row per width.
class ResultList : public ResultSink {
public:
    virtual void ClearResultList() = 0;
    virtual void AddResultRow(const ResultRow& row) = 0;
    void TakeRow(const ResultRow& row) final { AddResultRow(row); }
};

// The report, used only when the save box is ticked. It receives every row
// before the results list does.
class ReportSink : public ResultSink {
public:
    // Asks for the file and writes the two header lines from the box texts.
    // Returns false when the user chose no file: the run then goes on
    // without a report. Throws CalculationFailure(ReportFile) on a file error.
    virtual bool OpenReport(const std::string& pressureText, const std::string& wallText,
                            const std::string& coverText) = 0;
    virtual void WriteReportRow(const ResultRow& row) = 0;
    // Everything written is in the file afterwards; may throw on a file error.
    virtual void CloseReport() = 0;
    void TakeRow(const ResultRow& row) final { WriteReportRow(row); }
};

// One press of Calculate. Clears the list, parses the inputs, opens the
// report when the box is ticked, fills the width table by three range passes,
// then hands one row per width from 600 mm to the third range's upper width
// to the report and then to the list, and closes the report.
//
// Throws CalculationFailure at the first failing step; rows already handed
// on stay handed on, and an open report is closed before the failure leaves
// the run (it then holds the header lines and the rows before the failure).
void CalculationRun(const RunInputs& inputs, ResultList& list, ReportSink& report);

}  // namespace tavrel
