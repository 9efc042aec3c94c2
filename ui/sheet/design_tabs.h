// The registered designs as the window shows them: the settings each runs
// under here, the ones whose section the sheet carries, and the table of
// each one's tab in the sheet window.
#pragma once

#include <functional>
#include <vector>

#include "design.h"

class QWidget;

namespace tavrel::ui {

class ExportActions;
class OverviewTable;
class WindowModel;

// The design's settings as the window's model holds them: the settings
// chosen in 现行规范设计设置 for the design to today's codes, its defaults
// for any other; the checks' blinding layer in both.
DesignSettings SettingsIn(const WindowModel& model, const Design& design);

// The designs whose section every sheet carries, and whose chapter the
// document holds: the design to today's codes when 现行规范设计设置 says so.
std::vector<ChosenDesign> DesignsInSheet(const WindowModel& model);

// A design's tab in the sheet window.
struct DesignTabView {
    // Its table, made on `page` the first time the tab comes to the front.
    std::function<OverviewTable*(QWidget* page)> make;
    // Fills it with the model's run under the design's settings.
    std::function<void(OverviewTable&, const WindowModel&)> fill;
    // 导出 Excel… while the tab is in front; none for a design without a workbook.
    std::function<void(ExportActions&, QWidget* parent)> exportXlsx;
};

// The design to today's codes has a view of its own, which marks raised
// heights and notes; any other design shows its table as it stands.
DesignTabView TabViewOf(const Design& design);

}  // namespace tavrel::ui
