#include "schedule.h"

#include <cmath>

#include "bar_notation.h"

#include "checks.h"
#include "mark_run.h"
#include "number_rules.h"
#include "shown_text.h"

namespace tavrel::project {

namespace {

// Half up to `step`, after the noise of binary fractions is gone: 0.39 x
// 36.5 is 14.235 on paper and must show as 14.24 whatever the last bit says.
double RoundTo(double value, double step) {
    const double steps = std::round(value / step * 1e6) / 1e6;
    return std::round(steps) * step;
}

std::string Joined(const std::vector<std::string>& columns) {
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) line += (i ? "\t" : "") + columns[i];
    return line + "\n";
}

}  // namespace

double BarMass(double diameter) { return 0.00617 * diameter * diameter; }

Quantities QuantitiesPerMetre(double width, double height, double clearCover, const BarLayout& main,
                              const BarLayout& distribution, bool blinding) {
    Quantities q;
    const double barRun = width - 2 * clearCover;  // mm between the covers
    q.mainBarsPerMetre = 1000 / main.spacing;
    q.mainBarLength = barRun / 1000;
    if (width >= kStaggeredFromWidth) q.mainBarLength = (q.mainBarLength + 0.9 * width / 1000) / 2;
    q.mainSteel = q.mainBarsPerMetre * q.mainBarLength * BarMass(main.diameter);
    q.distributionBars = std::floor(barRun / distribution.spacing) + 1;
    q.distributionSteel = q.distributionBars * BarMass(distribution.diameter);
    q.steel = q.mainSteel + q.distributionSteel;
    q.concrete = width * height / 1e6;
    q.blinding = blinding ? (width / 1000 + kBlindingOverhang) * kBlindingThickness : 0;
    return q;
}

std::string BarNotation(const BarLayout& layout, BarGrade grade) {
    return BarMark(layout, grade == BarGrade::I ? 1 : 2);
}

ScheduleRow ScheduleRowOf(const Mark& mark, const RunRecord& record, const CheckSettings& checks) {
    ScheduleRow row;
    row.mark = mark.name;
    row.width = mark.width;
    row.length = mark.length;
    row.grade = mark.grade;
    row.cover = record.inputs.cover;
    const std::optional<std::size_t> index = record.IndexOfWidth(mark.width);
    if (!index) {
        row.problem = NoRowReason(record, mark.width);
        return row;
    }
    // The suggestions follow the clause whatever the sheet's rule set; the
    // blinding setting decides the cover limit and the blinding concrete.
    CheckSettings rules = checks;
    rules.rules = RuleSet::Gb50007_2011;
    const RowCheck check = *CheckRow(record, *index, rules);
    row.h0 = check.h0;
    row.height = check.height;
    const GradeCheck& grade = mark.grade == BarGrade::I ? check.gradeI : check.gradeII;
    if (mark.mainBars == MainBars::Suggestion) {
        if (!grade.suggestion) {
            row.problem = "no main bars satisfy the rules";
            return row;
        }
        row.main = grade.suggestion->layout;
    } else {
        const RowLayouts& layouts = record.layouts[*index];
        const auto& ofGrade = mark.grade == BarGrade::I ? layouts.gradeI : layouts.gradeII;
        row.main = ofGrade[std::size_t(mark.mainBars) - std::size_t(MainBars::Layout1)];
    }
    if (!check.distribution) {
        row.problem = "no distribution bars satisfy the rules";
        return row;
    }
    row.distribution = check.distribution->layout;
    row.clearCover = row.cover - row.main.diameter / 2;
    row.perMetre = QuantitiesPerMetre(row.width, row.height, row.clearCover, row.main,
                                      row.distribution, checks.blindingLayer);
    row.steel = RoundTo(row.perMetre.steel * row.length, 0.1);
    row.concrete = RoundTo(row.perMetre.concrete * row.length, 0.01);
    row.blinding = RoundTo(row.perMetre.blinding * row.length, 0.01);
    return row;
}

void Schedule::Add(ScheduleRow row) {
    length += row.length;
    steel += row.steel;
    concrete += row.concrete;
    blinding += row.blinding;
    rows.push_back(std::move(row));
}

Schedule ScheduleOf(const Project& project) {
    Schedule schedule;
    for (const Mark& mark : project.marks)
        schedule.Add(ScheduleRowOf(mark, MarkRun(mark), project.checks));
    return schedule;
}

std::vector<TableColumn> ScheduleTableColumns() {
    // The places stand here once: the window, the book, the copy, the CAD
    // file and the workbook all show these, so that a column adds up alike
    // everywhere. A typed width or length shows all its digits.
    const auto number = [](const char* heading, const char* unit, int decimals) {
        return TableColumn{heading, unit, decimals};
    };
    const auto text = [](const char* heading, CellAlign align = CellAlign::Right) {
        return TableColumn{heading, "", 0, false, align};
    };
    return {text("基础编号", CellAlign::Left),
            number("b", "mm", kAllDigits),
            number("h", "mm", kAllDigits),
            number("h0", "mm", kAllDigits),
            text("受力钢筋"),
            text("分布钢筋"),
            number("受力筋长", "mm", 0),
            number("钢筋", "kg/m", 2),
            number("混凝土", "m³/m", 3),
            number("垫层", "m³/m", 3),
            number("长度", "m", kAllDigits),
            number("钢筋", "kg", 1),
            number("混凝土", "m³", 2)};
}

std::vector<TableCell> ScheduleCells(const ScheduleRow& row) {
    // The name as typed may hold what no table, page or file should show.
    const std::string mark = ShownText(row.mark);
    if (!row.problem.empty()) {
        std::vector<TableCell> cells(ScheduleTableColumns().size());
        cells[0] = mark;
        cells[1] = row.width;
        cells[4] = row.problem;
        cells[10] = row.length;
        return cells;
    }
    const Quantities& q = row.perMetre;
    return {mark,
            row.width,
            row.height,
            row.h0,
            BarNotation(row.main, row.grade),
            BarNotation(row.distribution, row.grade),
            q.mainBarLength * 1000,
            q.steel,
            q.concrete,
            q.blinding,
            row.length,
            row.steel,
            row.concrete};
}

std::vector<TableCell> ScheduleTotalCells(const Schedule& schedule) {
    std::vector<TableCell> cells(ScheduleTableColumns().size());
    cells.front() = std::string("合计");
    // The sum of lengths as typed, without the binary fractions' noise.
    cells[10] = RoundTo(schedule.length, 0.001);
    cells[11] = schedule.steel;
    cells[12] = schedule.concrete;
    return cells;
}

Table ScheduleTable(const Schedule& schedule) {
    Table table{ScheduleTableColumns(), {}};
    for (const ScheduleRow& row : schedule.rows) table.rows.push_back(ScheduleCells(row));
    table.rows.push_back(ScheduleTotalCells(schedule));
    return table;
}

std::vector<std::string> ScheduleHeader() { return HeaderTexts(ScheduleTableColumns()); }

std::vector<std::string> ScheduleColumns(const ScheduleRow& row) {
    return RowTexts({ScheduleTableColumns(), {ScheduleCells(row)}}, 0);
}

std::vector<std::string> ScheduleTotalColumns(const Schedule& schedule) {
    return RowTexts({ScheduleTableColumns(), {ScheduleTotalCells(schedule)}}, 0);
}

std::string ScheduleText(const Schedule& schedule) {
    std::string text = Joined(ScheduleHeader());
    for (const ScheduleRow& row : schedule.rows) text += Joined(ScheduleColumns(row));
    return text + Joined(ScheduleTotalColumns(schedule));
}

}  // namespace tavrel::project
