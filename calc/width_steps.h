// The steps behind one footing width of a recorded run: which range pass
// designed it, the section's design and both grades' bar choices, each as a
// record of its values, for a view that explains how the row came about.
#pragma once

#include <array>
#include <optional>

#include "bar_layout.h"
#include "run_record.h"
#include "section_steps.h"

namespace tavrel {

struct WidthSteps {
    // The design behind the width (pass 0: none): a listed row's, or the
    // one the run was making when it failed there.
    SlotRecord slot;
    // As far as the design got; absent without a design.
    std::optional<SectionSteps> section;
    // Grade I's and grade II's bar choices, once the section has both areas.
    std::array<std::optional<LayoutSteps>, 2> layouts;
};

// The steps of a listed row or of the width at which the run failed.
//
// The run does not keep its step records: they are worked again here, by
// the very functions the run used on the values it read, so the digits are
// the run's. Keeping every step of 80 rows would cost each run more than
// working one width again costs the one sheet that somebody opens.
WidthSteps StepsOfWidth(const RunRecord& record, double width);

}  // namespace tavrel
