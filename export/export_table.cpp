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
    for (std::size_t i = 0; i < kResultListHeaders.size(); ++i)
        table.columns.push_back({kResultListHeaders[i], kUnits[i], kAllDigits});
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
    table.columns = {{"L", "mm", kAllDigits},
                     {"h", "mm", kAllDigits},
                     {"原高度", "mm", kAllDigits},
                     {"A_s,min", "mm²/m", kAllDigits},
                     {kCheckOverviewHeaders[3], "", kAllDigits},
                     {kCheckOverviewHeaders[4], "", kAllDigits},
                     {kCheckOverviewHeaders[5], "", kAllDigits},
                     {kCheckOverviewHeaders[6], "", kAllDigits}};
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
    table.columns = {{"L", "mm", kAllDigits},
                     {"h", "mm", kAllDigits},
                     {"原高度", "mm", kAllDigits},
                     {"h0", "mm", 1},
                     {"V_s", "kN/m", 1},
                     {"V_c", "kN/m", 1},
                     {"M", "kN·m/m", 3},
                     {"A_s", "mm²/m", 1},
                     {"A_s,min", "mm²/m", 1},
                     {"受力筋", "", kAllDigits},
                     {"实配面积", "mm²/m", kAllDigits},
                     {"分布筋", "", kAllDigits},
                     {"备注", "", kAllDigits}};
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
    // The schedule's own table: its places are the book's and the window's.
    static_cast<Table&>(table) = project::ScheduleTable(schedule);
    return table;
}

}  // namespace tavrel::exports
