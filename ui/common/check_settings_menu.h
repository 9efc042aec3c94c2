// The detailing checks' settings: the rule set and the blinding layer,
// chosen in a submenu. The menu shows and edits the window model's
// settings, which remembers them between starts.
#pragma once

#include <QMenu>

class QAction;

namespace tavrel::ui {

class WindowModel;

// "构造检查规则": "GB 50007-2011" or "不检查", one of the two, and the
// checkable "有垫层". Every menu over one model shows the same choices.
class CheckSettingsMenu : public QMenu {
    Q_OBJECT
public:
    explicit CheckSettingsMenu(WindowModel& model, QWidget* parent = nullptr);

private:
    void Choose();
    void ShowChecks();

    WindowModel& m_model;
    QAction* m_rules = nullptr;
    QAction* m_none = nullptr;
    QAction* m_blinding = nullptr;
};

}  // namespace tavrel::ui
