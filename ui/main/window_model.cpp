#include "window_model.h"

#include <utility>

#include <QDate>

#include "failure.h"
#include "number_rules.h"
#include "window_settings.h"

namespace tavrel::ui {
namespace {

// Every field but the date, which is never kept.
bool SameNames(TitleBlock a, TitleBlock b) {
    a.date.clear();
    b.date.clear();
    return a == b;
}

}  // namespace

WindowModel::WindowModel(QObject* parent) : QObject(parent) {
    RememberedSettings remembered = LoadSettings();
    m_checks = remembered.checks;
    m_currentDesign = remembered.currentDesign;
    m_title = std::move(remembered.title);
}

void WindowModel::BeginRun() { Q_EMIT RunStarting(); }

void WindowModel::SetRun(RunRecord record, const QString& warning) {
    m_run = std::move(record);
    m_loads = m_loadsInBox;
    m_lastWarning = warning;
    Q_EMIT RunChanged();
}

void WindowModel::RunFromLoads(const LoadsDesign& design) {
    if (!design.width) return;
    // The box first: its change ends the link to any loads before these.
    Q_EMIT PressureTextRequested(QString::fromStdString(NetPressureText(design)));
    m_loadsInBox = design;
    Q_EMIT RunRequested();
    if (m_loads && RowIndexOfWidth(*m_loads->width)) Q_EMIT WidthRequested(*m_loads->width);
}

void WindowModel::PressureTextChanged() { m_loadsInBox.reset(); }

double WindowModel::TableEnd() const {
    const InputBox upper = kWidthRanges.back().upper;
    // Before the first run the record holds no texts.
    const std::string text =
        m_lastWarning ? m_run.Text(upper) : std::string(InputBoxInfoOf(upper).initialText);
    try {
        return ParseNumberText(text);
    } catch (const CalculationFailure&) {
        return 0;  // too large for any table: the run failed on it
    }
}

std::optional<int> WindowModel::RowIndexOfWidth(double width) const {
    const ResultRow* row = m_run.RowOfWidth(width);
    if (!row) return std::nullopt;
    return static_cast<int>(row - m_run.rows.data());
}

std::optional<double> WindowModel::WidthOfRow(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_run.rows.size()) return std::nullopt;
    return m_run.rows[static_cast<std::size_t>(index)].width.NumberValue();
}

void WindowModel::SetChecks(const CheckSettings& checks) {
    TellIfNotKept(SaveCheckSettings(checks));
    if (checks == m_checks) return;
    m_checks = checks;
    Q_EMIT ChecksChanged();
}

CurrentDesignSettings WindowModel::CurrentDesignToUse() const {
    CurrentDesignSettings settings = m_currentDesign.settings;
    settings.blindingLayer = m_checks.blindingLayer;
    return settings;
}

void WindowModel::SetCurrentDesign(const CurrentDesignChoice& choice) {
    TellIfNotKept(SaveCurrentDesignChoice(choice));
    if (choice == m_currentDesign) return;
    m_currentDesign = choice;
    Q_EMIT CurrentDesignChanged();
}

TitleBlock WindowModel::Title() const {
    TitleBlock title = m_projectTitle.value_or(m_title);
    title.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    return title;
}

void WindowModel::SetTitle(const TitleBlock& title) {
    if (m_projectTitle) {
        if (!SameNames(title, *m_projectTitle)) Q_EMIT ProjectTitleEdited(title);
        return;
    }
    TellIfNotKept(SaveTitleBlock(title, m_title));
    if (SameNames(title, m_title)) return;
    m_title = title;
    m_title.date.clear();
    Q_EMIT TitleChanged();
}

void WindowModel::SetProjectTitle(const std::optional<TitleBlock>& title) {
    std::optional<TitleBlock> undated = title;
    if (undated) undated->date.clear();
    if (undated == m_projectTitle) return;
    m_projectTitle = std::move(undated);
    Q_EMIT TitleChanged();
}

void WindowModel::TellIfNotKept(const std::optional<QString>& problem) {
    if (!problem || m_toldNotKept) return;
    m_toldNotKept = true;
    Q_EMIT SettingsNotKept(*problem);
}

}  // namespace tavrel::ui
