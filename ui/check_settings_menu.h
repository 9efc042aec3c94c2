// The detailing checks' settings: the rule set and the blinding layer,
// chosen in a submenu and remembered between starts.
#pragma once

#include <QMenu>

#include "checks.h"

class QAction;

namespace tavrel::ui {

// "构造检查规则": "GB 50007-2011" or "不检查", one of the two, and the
// checkable "有垫层". Starts with the remembered settings and remembers
// every choice at once.
class CheckSettingsMenu : public QMenu {
    Q_OBJECT
public:
    explicit CheckSettingsMenu(QWidget* parent = nullptr);

    const CheckSettings& Settings() const { return m_settings; }

Q_SIGNALS:
    void SettingsChanged();

private:
    void Choose();

    CheckSettings m_settings;
    QAction* m_none = nullptr;
    QAction* m_blinding = nullptr;
};

// What `menu` has chosen; nothing is checked without a menu.
CheckSettings ChosenCheckSettings(const CheckSettingsMenu* menu);

}  // namespace tavrel::ui
