#include "export_table.h"

#include <array>

#include "bar_notation.h"
#include "check_overview.h"
#include "current_design.h"
#include "current_design_text.h"
#include "input_boxes.h"
#include "number_rules.h"
#include "result_list_text.h"

namespace tavrel::exports {
namespace {

TableCell CellOf(const Cell& cell, const std::string& shown) {
    if (cell.IsNumber()) return cell.NumberValue();
    if (cell.IsEmpty()) return std::monostate{};
    return shown;
}

// "基底净反力 q = 100 kN/m²，砌体宽度 a = 240 mm，…": what the run read.
std::string InputsLine(const RunRecord& record) {
    std::string line;
    for (const InputBoxInfo& info : kInputBoxes) {
        if (!line.empty()) line += "，";
        line += std::string(info.caption) + " " + std::string(info.symbol) + " = " +
                FormatPlainNumber(record.inputs.*InputField(info.box)) + " " +
                std::string(info.unit);
    }
    return line;
}

}  // namespace

ExportTable ResultListTable(const RunRecord& record) {
    // The list's own headers, with the unit of each number column; the six
    // layout columns hold " 10@ 170" as the list shows it.
    constexpr std::array<const char*, 10> kUnits = {"mm", "mm²/m", "mm²/m", "mm", "",
                                                    "",   "",      "",      "",   ""};
    ExportTable table;
    table.sheetName = "计算结果";
    table.title = {"条形基础底板配筋计算结果", InputsLine(record)};
    for (std::size_t i = 0; i < kResultListHeaders.size(); ++i) {
        std::string header = kResultListHeaders[i];
        if (*kUnits[i]) header += std::string(" (") + kUnits[i] + ")";
        table.columns.push_back({header});
    }
    for (const ResultRow& row : record.rows) {
        const std::array<std::string, 10> shown = ResultListColumns(row);
        const std::array<const Cell*, 10> cells = {
            &row.width,    &row.steelAreaI, &row.steelAreaII, &row.h0,        &row.layoutI1,
            &row.layoutI2, &row.layoutI3,   &row.layoutII1,   &row.layoutII2, &row.layoutII3};
        std::vector<TableCell>& out = table.rows.emplace_back();
        for (std::size_t i = 0; i < cells.size(); ++i) out.push_back(CellOf(*cells[i], shown[i]));
    }
    return table;
}

ExportTable CheckOverviewTable(const RunRecord& record, const CheckSettings& settings) {
    ExportTable table;
    table.sheetName = "构造检查";
    table.title = {"构造检查一览", CheckRulesSummary(settings), InputsLine(record)};
    // The overview writes a raised height as "1150（原 400）"; here the
    // range's height has a column of its own, so that h stays a number.
    table.columns = {{"L (mm)"},
                     {"h (mm)"},
                     {"原高度 (mm)"},
                     {"A_s,min (mm²/m)"},
                     {kCheckOverviewHeaders[3]},
                     {kCheckOverviewHeaders[4]},
                     {kCheckOverviewHeaders[5]},
                     {kCheckOverviewHeaders[6]}};
    for (const RowCheck& check : CheckRows(record, settings)) {
        const std::array<std::string, 7> shown = CheckOverviewColumns(check);
        table.rows.push_back(
            {check.width, check.height, check.raised ? TableCell(check.designHeight) : TableCell(),
             check.minimumArea, double(check.PassingLayouts()), shown[4], shown[5], shown[6]});
    }
    table.notes = {kCheckOverviewKey, kBarMarkKey};
    return table;
}

ExportTable CurrentDesignTable(const RunRecord& record, const CurrentDesignSettings& settings) {
    ExportTable table;
    table.sheetName = "现行规范设计";
    table.title = {"按现行规范设计一览", CurrentDesignSettingsSummary(settings),
                   InputsLine(record)};
    // As in the checks' table, a raised footing's range height has a column
    // of its own, so that h stays a number; the figures show the overview's
    // decimals and keep every digit.
    table.columns = {{"L (mm)"},        {"h (mm)"},           {"原高度 (mm)"},
                     {"h0 (mm)", 1},    {"V_s (kN/m)", 1},    {"V_c (kN/m)", 1},
                     {"M (kN·m/m)", 3}, {"A_s (mm²/m)", 1},   {"A_s,min (mm²/m)", 1},
                     {"受力筋"},        {"实配面积 (mm²/m)"}, {"分布筋"},
                     {"备注"}};
    for (const CurrentDesign& design : CurrentDesigns(record, settings)) {
        const std::array<std::string, 12> shown = CurrentDesignColumns(design, settings);
        const auto text = [](const std::string& cell) {
            return cell.empty() ? TableCell() : TableCell(cell);
        };
        table.rows.push_back(
            {design.width, design.height,
             design.raised ? TableCell(design.rangeHeight) : TableCell(), design.h0, design.shear,
             design.vc, design.moment, design.calculatedArea, design.minimumArea, shown[8],
             design.main ? TableCell(design.main->area) : TableCell(), shown[10], text(shown[11])});
    }
    table.notes = {kCurrentDesignKey};
    return table;
}

ExportTable ScheduleTable(const project::Schedule& schedule, const project::ProjectTitle& title) {
    ExportTable table;
    table.sheetName = "基础配筋表";
    table.title = {"基础配筋表"};
    const auto labelled = [&](std::string TitleBlock::*field) {
        return std::string(TitleFieldOf(field).caption) + "：" + title.*field;
    };
    for (std::string TitleBlock::*field : {&TitleBlock::project, &TitleBlock::office})
        if (!(title.*field).empty()) table.title.push_back(labelled(field));
    // Who signs, on one line, blank or not: a printed schedule is signed by hand.
    table.title.push_back(labelled(&TitleBlock::designer) + "　" + labelled(&TitleBlock::checker) +
                          "　" + labelled(&TitleBlock::approver));
    // The decimals the schedule's own table shows, so that a column adds up
    // on screen as it does in the book.
    constexpr std::array<int, 13> kDecimals = {-1, -1, -1, -1, -1, -1, 0, 2, 3, 3, -1, 1, 2};
    const std::vector<std::string> headers = project::ScheduleHeader();
    for (std::size_t i = 0; i < headers.size(); ++i)
        table.columns.push_back({headers[i], kDecimals[i]});
    for (const project::ScheduleRow& row : schedule.rows) {
        if (!row.problem.empty()) {
            std::vector<TableCell> cells(headers.size());
            cells[0] = row.mark;
            cells[1] = row.width;
            cells[4] = row.problem;
            cells[10] = row.length;
            table.rows.push_back(std::move(cells));
            continue;
        }
        const project::Quantities& q = row.perMetre;
        table.rows.push_back(
            {row.mark, row.width, row.height, row.h0, project::BarNotation(row.main, row.grade),
             project::BarNotation(row.distribution, row.grade), q.mainBarLength * 1000, q.steel,
             q.concrete, q.blinding, row.length, row.steel, row.concrete});
    }
    std::vector<TableCell> total(headers.size());
    total[0] = std::string("合计");
    total[10] = schedule.length;
    total[11] = schedule.steel;
    total[12] = schedule.concrete;
    table.rows.push_back(std::move(total));
    return table;
}

}  // namespace tavrel::exports
