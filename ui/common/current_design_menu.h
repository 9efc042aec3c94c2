// The design to today's codes' settings: concrete grade, steel grade, wall
// material and clear cover, each chosen in a submenu, and whether each sheet
// carries the section. The menu shows and edits the window model's choice,
// which remembers it between starts; the blinding layer is the checks'.
#pragma once

#include <vector>

#include <QMenu>

class QAction;

namespace tavrel::ui {

class WindowModel;

class CurrentDesignMenu : public QMenu {
    Q_OBJECT
public:
    explicit CurrentDesignMenu(WindowModel& model, QWidget* parent = nullptr);

private:
    void Choose();
    void ShowChoice();

    WindowModel& m_model;
    std::vector<QAction*> m_concrete, m_steel, m_wall, m_cover;
    QAction* m_inSheet = nullptr;
};

}  // namespace tavrel::ui
