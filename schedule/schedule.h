// The reinforcement schedule (基础配筋表): per mark its section, its bars
// and the quantities of steel, concrete and blinding for the drawing and
// the cost estimate, with a total line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bar_layout.h"
#include "number_rules.h"
#include "project.h"
#include "run_record.h"
#include "section_geometry.h"
#include "table.h"

namespace tavrel::project {

// Mass of a bar, kg per metre: 7850 kg/m³ x π/4 x d² mm² = 0.006165 d²,
// taken as 0.00617 d² as the bar tables give it (d in mm).
double BarMass(double diameter);

// From this footing width on, half the main bars may be 0.9 b long,
// staggered with full ones (GB 50007-2011, 8.2.1, item 5).
inline constexpr double kStaggeredFromWidth = 2500;  // mm
// The blinding layer the section is drawn on, in metres.
inline constexpr double kBlindingThickness = kBlindingDepth / 1000;
inline constexpr double kBlindingOverhang = 2 * kBlindingProjection / 1000;  // both sides

// The quantities of one metre of footing.
struct Quantities {
    double mainBarsPerMetre = 0;   // 1000 / s
    double mainBarLength = 0;      // m: b − 2 × clear cover, or the mean with 0.9 b
    double mainSteel = 0;          // kg/m
    double distributionBars = 0;   // floor((b − 2 × clear cover) / s) + 1
    double distributionSteel = 0;  // kg/m
    double steel = 0;              // kg/m
    double concrete = 0;           // b × h, m³/m
    double blinding = 0;           // (b + 0.2) × 0.1, m³/m; 0 without blinding
};

// b, h and the clear cover in mm.
Quantities QuantitiesPerMetre(double width, double height, double clearCover, const BarLayout& main,
                              const BarLayout& distribution, bool blinding);

// "B10@170" for the schedule's grade, as the checks write bars (BarMark).
std::string BarNotation(const BarLayout& layout, BarGrade grade);

// The longest wall length a mark takes, m: ten kilometres of one footing
// is beyond any building, and keeps the schedule's sums to ordinary numbers.
inline constexpr double kLongestWallLength = 10000;

struct ScheduleRow {
    std::string mark;
    double width = 0;       // b, mm
    double height = 0;      // h = h0 + c, mm: the design's height, raised where it raised h0
    double h0 = 0;          // mm
    double cover = 0;       // c of the run, to the bars' centre, mm
    double clearCover = 0;  // c − d/2, mm
    BarGrade grade = BarGrade::II;
    BarLayout main, distribution;
    Quantities perMetre;
    double length = 0;    // m
    double steel = 0;     // kg for the mark, to 0.1 kg
    double concrete = 0;  // m³ for the mark, to 0.01 m³
    double blinding = 0;  // m³ for the mark, to 0.01 m³
    // Why the mark has no bars or quantities (its run lists no row of its
    // width, or no layout satisfies the rules); empty when it has them.
    std::string problem;
};

struct Schedule {
    std::vector<ScheduleRow> rows;
    // Sums of the rows' figures as shown, so that the printed column adds up.
    double length = 0, steel = 0, concrete = 0, blinding = 0;

    // Appends the row and adds it to the sums.
    void Add(ScheduleRow row);
};

// The mark's row from its run's record.
ScheduleRow ScheduleRowOf(const Mark& mark, const RunRecord& record, const CheckSettings& checks);

Schedule ScheduleOf(const Project& project);

// The schedule as every output shows it: a line per mark, then the total
// line, under the columns that say once what each holds and to how many
// places. A row with a problem shows it in its bar columns' place; the
// mark's name as ShownText.
Table ScheduleTable(const Schedule& schedule);
std::vector<TableColumn> ScheduleTableColumns();
std::vector<TableCell> ScheduleCells(const ScheduleRow& row);
std::vector<TableCell> ScheduleTotalCells(const Schedule& schedule);

// The same as texts, for the tab-separated copy and the CAD file's table:
// the header, a row, the total line.
std::vector<std::string> ScheduleHeader();
std::vector<std::string> ScheduleColumns(const ScheduleRow& row);
std::vector<std::string> ScheduleTotalColumns(const Schedule& schedule);

// Tab-separated UTF-8, LF-ended: header, one line per mark, the total line.
std::string ScheduleText(const Schedule& schedule);

// `value` with `decimals` digits after the point, as every number written to
// a chosen precision (FormatFixedNumber).
inline std::string Fixed(double value, int decimals) { return FormatFixedNumber(value, decimals); }

}  // namespace tavrel::project
