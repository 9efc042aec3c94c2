// The calculation sheet window: how one row of the results list came
// about, step by step, beside a drawing of the footing section. A window
// of its own that follows the list's current row while it is open.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QWidget>

#include "calculation_sheet.h"
#include "registry.h"
#include "section_dxf.h"

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrel::ui {

class OverviewTable;
class ExportActions;
class SectionView;
class SheetPane;
class WindowModel;

class SheetWindow : public QWidget {
    Q_OBJECT
public:
    // Shows `model`'s run and offers its checks' settings, as the list's
    // context menu does; `actions` get a button each beside 复制, and their
    // shortcuts work here. With `exports`, 导出 DXF… exports the drawing
    // shown and 导出 Excel… the overview, each while its tab is in front.
    // Beside the sheet and the checks' overview, each design of `designs`
    // that is asked for by option has a tab with its table.
    explicit SheetWindow(WindowModel& model, QWidget* parent = nullptr,
                         const QList<QAction*>& actions = {}, ExportActions* exports = nullptr,
                         const DesignRegistry& designs = RegisteredDesigns());

    // The sheet of `width` in the model's run, with its detailing checks.
    // Without a width (no row chosen) it shows where a failed run stopped,
    // or asks for a row.
    void ShowSheet(std::optional<double> width);
    const std::optional<CalculationSheet>& Sheet() const { return m_sheet; }
    // The section the drawing shows, with the layout chosen in 配筋; none
    // without a sheet that has a drawing.
    std::optional<exports::SectionToDraw> ShownSection() const;

    // The detailing checks of every row of the run, in the overview tab.
    void ShowCheckOverview();
    // Every row under each design, in its tab: worked now when the tab is
    // in sight, else when it is next brought there.
    void ShowDesigns();

Q_SIGNALS:
    // A line of the overview was activated: the sheet of that width, please.
    void WidthChosen(double width);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The overviews' rows and current line, for the one whose tab is in
    // front; a stale one waits until it is looked at.
    void BringOverviewUpToDate();
    // A tab of one line per footing width: the checks' overview, or a
    // design's table.
    struct OverviewTab {
        QWidget* page = nullptr;
        OverviewTable* table = nullptr;  // made when first in front
        bool stale = true;               // the run or the settings changed since it was filled
        std::function<OverviewTable*(QWidget* page)> make;
        std::function<void(OverviewTable&)> fill;
        std::function<void()> exportXlsx;  // none: no workbook of it
    };
    // The overview tab in front, or nullptr when the sheet is.
    OverviewTab* FrontOverview();
    // A tab's table is made the first time its tab comes to the front; until
    // then the tab holds an empty page.
    OverviewTable& TableOf(OverviewTab& tab);
    // Fills the tab's page with a newly made table, Tab reaching it after
    // `after`, and Enter on a row leading to that row's sheet.
    void SettleInItsTab(OverviewTable& view, QWidget& after);
    void ShowLayout(int index);
    void CopySheet();
    // 复制 copies what the tab in front shows, when it shows something; the
    // exports offer what the tab in front shows.
    void EnableButtons();

    const WindowModel& m_model;
    std::optional<CalculationSheet> m_sheet;
    QTabWidget* m_tabs = nullptr;
    // The checks' overview, then one tab per design, in the tabs' order
    // after the sheet.
    std::vector<OverviewTab> m_overviews;
    SheetPane* m_text = nullptr;
    QComboBox* m_layouts = nullptr;
    // Once the engineer picks a layout in 配筋, it is kept from row to row.
    bool m_layoutChosen = false;
    SectionView* m_drawing = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_exportDxf = nullptr;   // with exports only
    QPushButton* m_exportXlsx = nullptr;  // with exports only
    QCheckBox* m_exact = nullptr;         // every digit instead of an engineer's precision
};

// Ties the sheet window to the results list: a double click or Enter on a
// row, or 计算过程 in the list's context menu, opens it; while it is open
// it follows the list's current row, and the model's run and settings.
// While a run empties and fills the list the sheet stays as it is;
// afterwards an open sheet stays on the width it showed, if the new run
// lists it. The window is made when first opened.
class SheetLink : public QObject {
    Q_OBJECT
public:
    // `list` shows `model`'s run; `owner` is the window the sheet window
    // belongs to.
    SheetLink(QTreeWidget& list, WindowModel& model, QWidget& owner);

    // Shows the sheet of the list's current row.
    void Open();
    // Actions the sheet window offers too (打印…, 导出 PDF…).
    void OfferActions(const QList<QAction*>& actions) { m_offered = actions; }
    // What 导出 DXF… and 导出 Excel… in the sheet window go through.
    void OfferExports(ExportActions* exports) { m_exports = exports; }
    // Null until first opened.
    SheetWindow* Window() const { return m_window; }

private:
    void AfterRun();
    void Follow();
    void Show();
    void ShowOverview();
    void ShowDesigns();
    void ChooseWidth(double width);
    // The list's first row of this width, if it lists one.
    QTreeWidgetItem* RowOfWidth(double width) const;
    std::optional<double> CurrentWidth() const;

    QTreeWidget& m_list;
    WindowModel& m_model;
    QWidget& m_owner;
    QAction* m_open = nullptr;
    SheetWindow* m_window = nullptr;
    QList<QAction*> m_offered;
    ExportActions* m_exports = nullptr;
    bool m_running = false;
};

}  // namespace tavrel::ui
