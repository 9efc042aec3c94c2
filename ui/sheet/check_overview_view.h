// The detailing checks of every row of a run, one line per footing width:
// height, minimum area, how many design layouts pass, the suggested bars.
#pragma once

#include "checks.h"
#include "overview_table.h"
#include "run_record.h"

namespace tavrel::ui {

class CheckOverviewView : public OverviewTable {
    Q_OBJECT
public:
    explicit CheckOverviewView(QWidget* parent = nullptr);

    // The rows of a run, checked under `settings`.
    void ShowRows(const RunRecord& record, const CheckSettings& settings);
};

}  // namespace tavrel::ui
