// The footing of every row designed to today's codes, one line per footing
// width, raised heights and rows with notes marked.
#pragma once

#include "code_grades.h"
#include "overview_table.h"
#include "run_record.h"

namespace tavrel::ui {

class CurrentDesignView : public OverviewTable {
    Q_OBJECT
public:
    explicit CurrentDesignView(QWidget* parent = nullptr);

    // The rows of a run, designed under `settings`.
    void ShowRows(const RunRecord& record, const CurrentDesignSettings& settings);
};

}  // namespace tavrel::ui
