// 由荷载确定宽度…: a window of its own where the wall's loads and the soil
// give the footing width and the net pressure, step by step in the sheet's
// style, with a button that runs the table on that pressure and shows the
// width's row and sheet. Reached from the list's context menu and Ctrl+L.
#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QWidget>

#include "load_inputs.h"
#include "width_from_loads.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tavrel::ui {

class SheetPane;

class WindowModel;

class LoadsWindow : public QWidget {
    Q_OBJECT
public:
    // The inputs as remembered from the last time, or the first start's.
    explicit LoadsWindow(WindowModel& model, QWidget* parent = nullptr);

    // The width and net pressure of the inputs as they stand; none while one
    // of them cannot be taken (the steps pane says which).
    const std::optional<LoadsDesign>& Design() const { return m_design; }
    // 按此净反力计算: remembers the inputs and has the model run on p_j.
    void RunOnNetPressure();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void TakeSoil(int index);
    void Update();
    // Empty when every input is taken; else what to fix, in Chinese.
    QString ReadInputs(LoadInputs& inputs) const;
    void Remember() const;

    WindowModel& m_model;
    std::array<QLineEdit*, kLoadFields.size()> m_fields{};
    QComboBox* m_soil = nullptr;  // the soil rows, then 自定义
    SheetPane* m_steps = nullptr;
    QPushButton* m_run = nullptr;
    std::optional<LoadsDesign> m_design;
};

// 由荷载确定宽度… (Ctrl+L) in `list`'s context menu: opens the window,
// made when first asked for and belonging to `window`.
void AddLoadsAction(QWidget& window, QTreeWidget& list, WindowModel& model);

}  // namespace tavrel::ui
