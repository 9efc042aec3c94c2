#include "check_settings_menu.h"

#include <QActionGroup>

#include "captions.h"
#include "window_settings.h"

namespace tavrel::ui {

CheckSettingsMenu::CheckSettingsMenu(QWidget* parent)
    : QMenu(QString::fromUtf8(kCheckRulesCaption), parent), m_settings(LoadCheckSettings()) {
    auto* rules = new QActionGroup(this);
    const auto addRuleSet = [&](RuleSet set) {
        QAction* action = addAction(QString::fromUtf8(RuleSetCaption(set)));
        action->setCheckable(true);
        action->setChecked(m_settings.rules == set);
        rules->addAction(action);
        connect(action, &QAction::triggered, this, &CheckSettingsMenu::Choose);
        return action;
    };
    addRuleSet(RuleSet::Gb50007_2011);
    m_none = addRuleSet(RuleSet::None);
    addSeparator();
    m_blinding = addAction(QString::fromUtf8(kBlindingLayerCaption));
    m_blinding->setCheckable(true);
    m_blinding->setChecked(m_settings.blindingLayer);
    m_blinding->setEnabled(m_settings.rules != RuleSet::None);
    connect(m_blinding, &QAction::triggered, this, &CheckSettingsMenu::Choose);
}

void CheckSettingsMenu::Choose() {
    m_settings.rules = m_none->isChecked() ? RuleSet::None : RuleSet::Gb50007_2011;
    m_settings.blindingLayer = m_blinding->isChecked();
    // The cover needs no blinding choice when nothing is checked.
    m_blinding->setEnabled(m_settings.rules != RuleSet::None);
    SaveCheckSettings(m_settings);
    Q_EMIT SettingsChanged();
}

CheckSettings ChosenCheckSettings(const CheckSettingsMenu* menu) {
    return menu ? menu->Settings() : CheckSettings{RuleSet::None, true};
}

}  // namespace tavrel::ui
