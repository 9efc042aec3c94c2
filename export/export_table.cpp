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

// Where a raised footing's range height stands: after h.
constexpr std::size_t kRangeHeightColumn = 2;

TableColumn RangeHeightColumn() { return {"原高度", "mm", kAllDigits}; }

// An overview's line with h as a number and the range's height beside it
// where the footing was raised.
std::vector<TableCell> WithRangeHeight(const std::vector<TableCell>& overview, double height,
                                       bool raised, double rangeHeight) {
    std::vector<TableCell> cells;
    cells.reserve(overview.size() + 1);
    for (std::size_t i = 0; i < overview.size(); ++i) {
        if (i + 1 == kRangeHeightColumn) {
            cells.emplace_back(height);
            if (raised)
                cells.emplace_back(rangeHeight);
            else
                cells.emplace_back();
        } else {
            cells.push_back(overview[i]);
        }
    }
    return cells;
}

// The first columns given their units.
std::vector<TableColumn> WithUnits(std::vector<TableColumn> columns,
                                   const std::vector<std::string>& units) {
    for (std::size_t i = 0; i < units.size() && i < columns.size(); ++i) columns[i].unit = units[i];
    return columns;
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
    // The overview's columns with their units, which the window gives in its
    // key. The overview writes a raised height as "1150（原 400）"; here the
    // range's height has a column of its own, so that h stays a number.
    table.columns = WithUnits(CheckOverviewTableColumns(), {"mm", "mm", "mm²/m"});
    table.columns.insert(table.columns.begin() + kRangeHeightColumn, RangeHeightColumn());
    for (const RowCheck& check : CheckRows(record, settings)) {
        table.rows.push_back(WithRangeHeight(CheckOverviewCells(check), check.height, check.raised,
                                             check.designHeight));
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
    // of its own, so that h stays a number; the figures keep every digit
    // and show the overview's places, fixed, so that a column's figures
    // line up.
    table.columns = WithUnits(
        CurrentDesignTableColumns(),
        {"mm", "mm", "mm", "kN/m", "kN/m", "kN·m/m", "mm²/m", "mm²/m", "", "mm²/m", "", ""});
    for (TableColumn& column : table.columns) column.dropZeros = false;
    table.columns.insert(table.columns.begin() + kRangeHeightColumn, RangeHeightColumn());
    for (const CurrentDesign& design : CurrentDesigns(record, settings)) {
        table.rows.push_back(WithRangeHeight(CurrentDesignCells(design, settings), design.height,
                                             design.raised, design.rangeHeight));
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
