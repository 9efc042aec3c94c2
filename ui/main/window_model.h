// What the window shows and works on: the last run and the warning after
// it, the detailing checks' settings, the design to today's codes' settings
// and the title block. The list's copy, the sheet window with its
// overviews, the settings menus and the printing all read it here and
// follow its signals; none keeps a copy of its own or reads another view's
// widgets back.
#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "calculation_document.h"
#include "checks.h"
#include "code_grades.h"
#include "run_record.h"
#include "width_from_loads.h"
#include "window_settings.h"

namespace tavrel::ui {

class WindowModel : public QObject {
    Q_OBJECT
public:
    // No run yet; the checks' settings and the title block as remembered
    // from the last start.
    explicit WindowModel(QObject* parent = nullptr);

    // The last run, kept whole; empty before the first.
    const RunRecord& Run() const { return m_run; }
    // What the warning said after the last run (empty for nothing); none
    // before the first run, when there is nothing to print.
    const std::optional<QString>& LastWarning() const { return m_lastWarning; }
    // A run is about to empty and fill the results list (RunStarting).
    void BeginRun();
    // The run is over: its record, and what the warning says after it.
    void SetRun(RunRecord record, const QString& warning);

    // The results list shows the run's rows in the same order, so a row of
    // the list and a row of the run share their index. The first row of
    // `width`, if the run lists one:
    std::optional<int> RowIndexOfWidth(double width) const;
    // The width of row `index`, if the run has that row.
    std::optional<double> WidthOfRow(int index) const;

    // The wall's loads behind the last run: set when the run read the net
    // pressure's box as RunFromLoads filled it, unchanged since (Calculate
    // again keeps them); none for any other run.
    const std::optional<LoadsDesign>& Loads() const { return m_loads; }
    // Asks the window to put the net pressure's text of `design`, which has
    // a width, into its box (PressureTextRequested) and to run on the boxes
    // (RunRequested), then to show that width's row and its sheet
    // (WidthRequested) when the run lists it. The run designs on exactly what
    // the box says, as if typed by hand; the model keeps `design` with it.
    void RunFromLoads(const LoadsDesign& design);
    // The window tells whenever the net pressure's box changes: typed over
    // or filled from a project's mark, its text is no longer the loads', and
    // the next run has none.
    void PressureTextChanged();
    // The widest footing the table goes to as the last run read it, or as
    // every start shows it before a run: where a width search ends.
    double TableEnd() const;

    const CheckSettings& Checks() const { return m_checks; }
    // Remembered for the next start at once.
    void SetChecks(const CheckSettings& checks);

    // The design to today's codes as chosen, and its settings with the
    // checks' blinding layer, as every view designs with them.
    const CurrentDesignChoice& CurrentDesign() const { return m_currentDesign; }
    CurrentDesignSettings CurrentDesignToUse() const;
    // Remembered for the next start at once.
    void SetCurrentDesign(const CurrentDesignChoice& choice);

    // The title block every document and export of the window carries,
    // dated today (a document is dated the day it is made): the project's
    // with the mark's name while a project's mark is on show, else the
    // remembered one.
    TitleBlock Title() const;
    // Remembers the names (the date is not kept); while a project's mark is
    // on show they are the project's and the mark's, and go to the project
    // through ProjectTitleEdited instead.
    void SetTitle(const TitleBlock& title);
    // The project's title block with its mark's name, or none when no
    // project's mark is on show.
    void SetProjectTitle(const std::optional<TitleBlock>& title);

    // A view that remembers settings of its own tells here when they could
    // not be saved: SettingsNotKept, once.
    void TellIfNotKept(const std::optional<QString>& problem);

Q_SIGNALS:
    // Views that must not follow the list while a run empties and fills it.
    void RunStarting();
    void RunChanged();
    // The window puts `text` into the net pressure's box.
    void PressureTextRequested(const QString& text);
    // The window runs on its boxes, as Calculate does.
    void RunRequested();
    // The row of `width` should be current and its sheet open.
    void WidthRequested(double width);
    void ChecksChanged();
    // The design to today's codes' settings; a change of the blinding layer
    // comes as ChecksChanged.
    void CurrentDesignChanged();
    void TitleChanged();
    // 项目信息 changed the title block of the project's mark on show.
    void ProjectTitleEdited(const TitleBlock& title);
    // The settings could not be saved and will not be remembered; said
    // once, with the reason, however often saving fails again.
    void SettingsNotKept(const QString& reason);

private:
    RunRecord m_run;
    std::optional<LoadsDesign> m_loads;
    // The loads whose net pressure the box holds, untouched since they put
    // it there; the next run takes them up.
    std::optional<LoadsDesign> m_loadsInBox;
    std::optional<QString> m_lastWarning;
    CheckSettings m_checks;
    CurrentDesignChoice m_currentDesign;
    TitleBlock m_title;  // without a date
    std::optional<TitleBlock> m_projectTitle;
    bool m_toldNotKept = false;
};

}  // namespace tavrel::ui
