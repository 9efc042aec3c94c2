#include "check_settings_menu.h"

#include <QActionGroup>

#include "captions.h"
#include "check_sheet.h"
#include "window_model.h"

namespace tavrel::ui {

CheckSettingsMenu::CheckSettingsMenu(WindowModel& model, QWidget* parent)
    : QMenu(QString::fromUtf8(kCheckRulesCaption), parent), m_model(model) {
    auto* rules = new QActionGroup(this);
    const auto addRuleSet = [&](RuleSet set) {
        QAction* action = addAction(QString::fromUtf8(RuleSetCaption(set)));
        action->setCheckable(true);
        rules->addAction(action);
        connect(action, &QAction::triggered, this, &CheckSettingsMenu::Choose);
        return action;
    };
    m_rules = addRuleSet(RuleSet::Gb50007_2011);
    m_none = addRuleSet(RuleSet::None);
    addSeparator();
    m_blinding = addAction(QString::fromUtf8(kBlindingLayerCaption));
    m_blinding->setCheckable(true);
    connect(m_blinding, &QAction::triggered, this, &CheckSettingsMenu::Choose);
    ShowChecks();
    connect(&m_model, &WindowModel::ChecksChanged, this, &CheckSettingsMenu::ShowChecks);
}

void CheckSettingsMenu::Choose() {
    m_model.SetChecks(
        {m_none->isChecked() ? RuleSet::None : RuleSet::Gb50007_2011, m_blinding->isChecked()});
}

void CheckSettingsMenu::ShowChecks() {
    const CheckSettings& checks = m_model.Checks();
    (checks.rules == RuleSet::None ? m_none : m_rules)->setChecked(true);
    m_blinding->setChecked(checks.blindingLayer);
    // The cover needs no blinding choice when nothing is checked.
    m_blinding->setEnabled(checks.rules != RuleSet::None);
}

}  // namespace tavrel::ui
