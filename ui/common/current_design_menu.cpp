#include "current_design_menu.h"

#include <array>
#include <optional>

#include <QActionGroup>

#include "captions.h"
#include "code_grades.h"
#include "number_rules.h"
#include "window_model.h"

namespace tavrel::ui {
namespace {

// The clear covers offered beside the least one (0), in mm.
constexpr std::array<double, 6> kCovers = {0, 50, 60, 70, 80, 100};

QString CoverCaption(double cover) {
    if (cover == 0) return QStringLiteral(u"最小值（有垫层 40 mm，无垫层 70 mm）");
    return QString::fromStdString(FormatPlainNumber(cover)) + QStringLiteral(u" mm");
}

}  // namespace

CurrentDesignMenu::CurrentDesignMenu(WindowModel& model, QWidget* parent)
    : QMenu(QString::fromUtf8(kCurrentDesignSettingsCaption), parent), m_model(model) {
    setObjectName(QStringLiteral("CurrentDesignMenu"));
    // One submenu of exclusive choices per setting, each in its table's order.
    const auto addChoices = [this](const QString& title, const QStringList& captions,
                                   std::vector<QAction*>& actions) {
        QMenu* menu = addMenu(title);
        auto* group = new QActionGroup(menu);
        for (const QString& caption : captions) {
            QAction* action = menu->addAction(caption);
            action->setCheckable(true);
            group->addAction(action);
            connect(action, &QAction::triggered, this, &CurrentDesignMenu::Choose);
            actions.push_back(action);
        }
    };
    QStringList concrete, steel, wall, covers;
    for (const ConcreteGradeInfo& info : kConcreteGrades)
        concrete << QString::fromUtf8(info.name.data(), qsizetype(info.name.size()));
    for (const SteelGradeInfo& info : kSteelGrades)
        steel << QString::fromUtf8(info.name.data(), qsizetype(info.name.size()));
    for (const WallMaterialInfo& info : kWallMaterials)
        wall << QString::fromUtf8(info.caption.data(), qsizetype(info.caption.size()));
    for (double cover : kCovers) covers << CoverCaption(cover);
    addChoices(QStringLiteral(u"混凝土"), concrete, m_concrete);
    addChoices(QStringLiteral(u"钢筋"), steel, m_steel);
    addChoices(QStringLiteral(u"墙体"), wall, m_wall);
    addChoices(QStringLiteral(u"净保护层"), covers, m_cover);
    addSeparator();
    m_inSheet = addAction(QStringLiteral(u"计算过程中列出现行规范设计"));
    m_inSheet->setCheckable(true);
    connect(m_inSheet, &QAction::triggered, this, &CurrentDesignMenu::Choose);
    ShowChoice();
    connect(&m_model, &WindowModel::CurrentDesignChanged, this, &CurrentDesignMenu::ShowChoice);
}

namespace {

std::optional<std::size_t> CheckedIndex(const std::vector<QAction*>& actions) {
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i]->isChecked()) return i;
    return std::nullopt;
}

}  // namespace

void CurrentDesignMenu::Choose() {
    CurrentDesignChoice choice = m_model.CurrentDesign();
    // Each submenu has its one mark, but a cover the menu does not offer.
    choice.settings.concrete = kConcreteGrades[CheckedIndex(m_concrete).value_or(0)].grade;
    choice.settings.steel = kSteelGrades[CheckedIndex(m_steel).value_or(0)].grade;
    choice.settings.wall = kWallMaterials[CheckedIndex(m_wall).value_or(0)].material;
    if (const auto cover = CheckedIndex(m_cover)) choice.settings.clearCover = kCovers[*cover];
    choice.inSheet = m_inSheet->isChecked();
    m_model.SetCurrentDesign(choice);
}

void CurrentDesignMenu::ShowChoice() {
    const CurrentDesignChoice& choice = m_model.CurrentDesign();
    m_concrete[static_cast<std::size_t>(choice.settings.concrete)]->setChecked(true);
    m_steel[static_cast<std::size_t>(choice.settings.steel)]->setChecked(true);
    m_wall[static_cast<std::size_t>(choice.settings.wall)]->setChecked(true);
    // A cover remembered that the menu does not offer shows no mark; it
    // stays until another is chosen.
    for (std::size_t i = 0; i < kCovers.size(); ++i)
        m_cover[i]->setChecked(kCovers[i] == choice.settings.clearCover);
    m_inSheet->setChecked(choice.inSheet);
}

}  // namespace tavrel::ui
