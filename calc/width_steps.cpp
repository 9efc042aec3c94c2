#include "width_steps.h"

#include "failure.h"

namespace tavrel {
namespace {

// Which design stands behind a width: a listed row's, or the one a run was
// making when it failed there.
SlotRecord DesignBehind(const RunRecord& record, double width, bool listed) {
    const int failedPass = record.failure ? PassOfStage(record.failure->stage) : 0;
    if (!listed && failedPass != 0) {
        return {{failedPass, width, RangeHeight(record.inputs, RangeOfPass(failedPass))}, {}};
    }
    try {
        return record.slotRecords[static_cast<std::size_t>(CheckedSlotOfWidth(width))];
    } catch (const CalculationFailure&) {
        return {};
    }
}

}  // namespace

WidthSteps StepsOfWidth(const RunRecord& record, double width) {
    WidthSteps steps;
    steps.slot = DesignBehind(record, width, record.RowOfWidth(width) != nullptr);
    const SlotDesign& design = steps.slot.design;
    if (design.pass == 0) return steps;

    // A failed width stops where the run stopped.
    SectionSteps& section = steps.section.emplace();
    try {
        ComputeSectionSteps(record.inputs, design.width, design.height, section);
    } catch (const CalculationFailure&) {
    }
    if (section.reached != SectionStage::Areas) return steps;
    for (std::size_t g = 0; g < steps.layouts.size(); ++g) {
        LayoutSteps& layout = steps.layouts[g].emplace();
        try {
            ChooseBarLayouts(g == 0 ? section.gradeI.steelArea : section.gradeII.steelArea, layout);
        } catch (const CalculationFailure&) {
        }
    }
    return steps;
}

}  // namespace tavrel
