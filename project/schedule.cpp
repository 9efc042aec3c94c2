#include "schedule.h"

#include "bar_notation.h"

#include <cmath>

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

std::vector<std::string> ScheduleHeader() {
    return {"基础编号", "b (mm)",        "h (mm)",      "h0 (mm)",       "受力钢筋",
            "分布钢筋", "受力筋长 (mm)", "钢筋 (kg/m)", "混凝土 (m³/m)", "垫层 (m³/m)",
            "长度 (m)", "钢筋 (kg)",     "混凝土 (m³)"};
}

std::vector<std::string> ScheduleColumns(const ScheduleRow& row) {
    // The name as typed may hold what no table, page or file should show.
    const std::string mark = ShownText(row.mark);
    if (!row.problem.empty())
        return {mark, FormatPlainNumber(row.width),  "", "", row.problem, "", "", "", "",
                "",   FormatPlainNumber(row.length), "", ""};
    const Quantities& q = row.perMetre;
    return {mark,
            FormatPlainNumber(row.width),
            FormatPlainNumber(row.height),
            FormatPlainNumber(row.h0),
            BarNotation(row.main, row.grade),
            BarNotation(row.distribution, row.grade),
            Fixed(q.mainBarLength * 1000, 0),
            Fixed(q.steel, 2),
            Fixed(q.concrete, 3),
            Fixed(q.blinding, 3),
            FormatPlainNumber(row.length),
            Fixed(row.steel, 1),
            Fixed(row.concrete, 2)};
}

std::vector<std::string> ScheduleTotalColumns(const Schedule& schedule) {
    std::vector<std::string> columns(ScheduleHeader().size());
    columns.front() = "合计";
    columns[10] = FormatPlainNumber(RoundTo(schedule.length, 0.001));
    columns[11] = Fixed(schedule.steel, 1);
    columns[12] = Fixed(schedule.concrete, 2);
    return columns;
}

std::string ScheduleText(const Schedule& schedule) {
    std::string text = Joined(ScheduleHeader());
    for (const ScheduleRow& row : schedule.rows) text += Joined(ScheduleColumns(row));
    return text + Joined(ScheduleTotalColumns(schedule));
}

}  // namespace tavrel::project
