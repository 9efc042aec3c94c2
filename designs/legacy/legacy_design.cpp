#include "legacy_design.h"

#include "result_list_text.h"

namespace tavrel {
namespace {

Design MakeLegacyDesign() {
    Design design;
    design.id = "legacy";
    design.tabCaption = "计算过程";
    design.chapterTitle = "计算结果";
    design.englishName = "the footing's table (GBJ 10-89)";
    design.defaults = [] { return DesignSettings(); };
    design.finish = [](DesignSettings&, const CheckSettings&) {};
    design.summary = [](const DesignSettings&) { return std::string(); };
    for (const char* header : kResultListHeaders)
        design.columns.push_back({header, "", 0, false, CellAlign::Left});
    // The list's own texts, so that every view of the table reads as the list does.
    design.line = [](const RunRecord& record, std::size_t index, const DesignSettings&) {
        std::vector<TableCell> cells;
        for (std::string& text : ResultListColumns(record.rows[index]))
            cells.emplace_back(std::move(text));
        return cells;
    };
    // The first layout of grade II bars, as the table lists it first.
    design.chosenLayout = [](const RunRecord& record, double width,
                             const DesignSettings&) -> std::optional<BarLayout> {
        const std::optional<std::size_t> index = record.IndexOfWidth(width);
        if (!index || *index >= record.layouts.size()) return std::nullopt;
        return record.layouts[*index].gradeII[0];
    };
    return design;
}

}  // namespace

const Design& LegacyDesign() {
    static const Design design = MakeLegacyDesign();
    return design;
}

}  // namespace tavrel
