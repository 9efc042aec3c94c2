// The calculation sheet of one footing width: how its row came about, step
// by step with the numbers the run used, in Chinese, plus what a drawing of
// the section needs. The window, the batch tool and printed documents all
// render this one structure.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bar_layout.h"
#include "run_record.h"
#include "section_steps.h"
#include "sheet_numbers.h"

namespace tavrel {

// A heading and its lines; a sheet is a list of these, so that further
// sections (checks, notes) can be added without touching the others.
struct SheetSection {
    std::string heading;
    std::vector<std::string> lines;
};

// A bar layout the drawing can show: one of the row's six, or a suggested one.
struct FigureLayout {
    int grade = 1;        // 1 or 2 (grade I or II)
    int number = 1;       // 1 to 3 within its grade; 0 for a suggested layout
    BarLayout bars;       // " 6-300" is 6 mm at 300 mm
    std::string caption;  // what a chooser offers: "I 级 1： 8@ 70"
    // The letter the drawing marks the bars with; empty: the grade's.
    std::string letter;
    // A layout of another design, drawn with the section it was designed
    // with (cover to the bars' centres, h0, height and its distribution
    // bars); empty: the figure's own.
    struct OwnSection {
        double cover = 0, h0 = 0, height = 0;
        bool raised = false;
        std::optional<BarLayout> distribution;
    };
    std::optional<OwnSection> section;
};

// The section as the drawing shows it, in mm.
struct SectionFigure {
    double width = 0;      // b, the row's footing width
    double wallWidth = 0;  // a, centred on the footing
    double cover = 0;      // c, from the bottom to the bars' centres
    double h0 = 0;         // effective depth after the shear check
    double height = 0;     // h0 + c: the footing height the design implies
    // The shear check raised h0: `height` is more than the range's height.
    bool raised = false;
    double designHeight = 0;            // the range's height
    std::vector<FigureLayout> layouts;  // grade I's three, then grade II's
    // The layout drawn unless another is chosen: with the checks, the
    // suggested bars rather than a design layout they may reject.
    std::size_t shown = 0;
    // With the checks: the suggested distribution bars, and whether the
    // footing stands on a blinding layer (100 mm, 100 mm wider each side).
    std::optional<BarLayout> distribution;
    bool blinding = false;
};

struct CalculationSheet {
    double width = 0;  // the row's footing width
    std::string title;
    std::vector<SheetSection> sections;
    // Absent when the width has no complete design (a failed width).
    std::optional<SectionFigure> figure;
    // The values the sheet explains, as far as the design got.
    std::optional<SectionSteps> section;
    std::array<std::optional<LayoutSteps>, 2> layouts;  // grade I, grade II
};

// The sheet of one width of a recorded run: a listed row, or the width at
// which the run failed. Nothing for any other width. Its numbers are
// written to an engineer's precision (lengths to 0.1 mm, areas to 1 mm²/m,
// moments to 0.01 kN·m/m) except where the design's truncation depends on
// further digits; SheetDigits::Exact writes every digit the run computed,
// with the steps of each product.
std::optional<CalculationSheet> BuildCalculationSheet(const RunRecord& record, double width,
                                                      SheetDigits digits = SheetDigits::Engineer);

// The sheet as UTF-8 text: the title, then each section as a numbered
// heading and its lines indented, a blank line between sections; every line
// ends with a line feed.
std::string SheetText(const CalculationSheet& sheet);

// "条基高度应加大至 1150 mm（第3段条基高度为 400 mm）": what a raised h0
// means for the footing built.
std::string RaisedHeightText(double height, int pass, double designHeight);

// "一、输入": the heading as the sheet numbers it, counting from 1.
std::string NumberedHeading(std::size_t number, const std::string& heading);

// The figure as its layout `layout` is drawn: a layout of another design
// stands in the section it was designed with (its cover, h0, height and
// distribution bars), any other in the figure's own. Whatever draws the
// section, on screen, on paper or for CAD, draws this.
SectionFigure FigureForLayout(const SectionFigure& figure, std::size_t layout);

// "C10@170": `bars` as the drawing of `layout` marks them, in its own letter
// or else in the letter of `grade` (the distribution bars are grade I's).
std::string LayoutBarMark(const FigureLayout& layout, const BarLayout& bars, int grade);

}  // namespace tavrel
