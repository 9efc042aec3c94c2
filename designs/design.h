// A design of the footing as every view meets it: its names, its settings
// and the batch tools' options that set them, its table of a run, its
// section of a width's sheet, its bars for the drawing and the schedule,
// and its chapter of the document. The sheet window, the document and both
// batch tools go through this record and the registry, never through a
// design by name, so that a design joins them all by registering.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_sheet.h"
#include "checks.h"
#include "run_record.h"
#include "section_geometry.h"
#include "table.h"
#include "width_from_loads.h"

namespace tavrel {

// A design's settings, made and read back by the design alone: the grades
// of the design to today's codes, nothing for the legacy table.
using DesignSettings = std::any;

// A setting's text that the design does not take, in the batch tools'
// words ("option '--steel' takes one of HPB300, HRB400, HRB500, not 'x'").
struct DesignUsageError {
    std::string message;
};

// A batch tool's option that sets one of the design's settings; each takes
// a value ("--concrete C30" or "--concrete=C30").
struct DesignOption {
    std::string_view option;    // "--concrete"
    std::string_view argument;  // "GRADE"
    // The help after the option's column; a further line starts with
    // blanks up to that column.
    std::string help;
    // Throws DesignUsageError for a text the setting cannot take.
    std::function<void(DesignSettings&, const std::string& text)> read;
};

struct Design {
    // The key of the design ("current"), never shown.
    std::string_view id;
    // The sheet window's tab and the document's chapter (its number put in
    // front), and the words of the batch tools for it.
    std::string_view tabCaption;
    std::string_view chapterTitle;
    std::string_view englishName;

    // The batch tools' option that asks for the design ("--current-design");
    // empty for the design every run is (the legacy table), whose table and
    // sheet are there always.
    std::string_view option;
    // tavrel-report's help for the option, among the outputs, and the
    // heading over its settings' options; tavrel-pdf's heading over the
    // option and its settings' options, and its help for the option. Each
    // help goes after the option's column, a further line under it.
    std::string reportHelp;
    std::string reportSettingsHeading;
    std::string pdfHeading;
    std::string pdfHelp;
    std::vector<DesignOption> settingOptions;

    // The settings nobody chose.
    std::function<DesignSettings()> defaults;
    // After the whole command line or a change of the checks: what the
    // checks' settings give the design (the blinding layer), and
    // DesignUsageError for settings that do not go together.
    std::function<void(DesignSettings&, const CheckSettings&)> finish;
    // The settings in a line ("C25，HRB400，砖墙，净保护层 40 mm（有垫层）").
    std::function<std::string(const DesignSettings&)> summary;
    // What the table's columns say, true whatever the settings.
    std::string_view key;

    // The table of a run, one line per listed row: its columns, and the line
    // of the record's row `index`.
    std::vector<TableColumn> columns;
    std::function<std::vector<TableCell>(const RunRecord&, std::size_t index,
                                         const DesignSettings&)>
        line;

    // Appends the design's section to the sheet of a listed width, and its
    // bars to the layouts of the sheet's figure, shown first, so that the
    // section geometry (FigureOf) draws them; nothing for a design whose
    // sheet is the sheet itself.
    std::function<void(CalculationSheet&, const RunRecord&, const DesignSettings&)> addSection;

    // The main bars the design chooses for `width`, for a schedule; none
    // where the run lists no such width or the design finds no bars.
    std::function<std::optional<BarLayout>(const RunRecord&, double width, const DesignSettings&)>
        chosenLayout;
};

// A design asked for, under its settings.
struct ChosenDesign {
    const Design* design = nullptr;
    DesignSettings settings;
};

// Every listed row of the run in the design's table.
Table TableOf(const Design& design, const RunRecord& record, const DesignSettings& settings);

// The design's table line by line, as the batch tool and the copy write it:
// the headers, then each line's cells, tab-separated, without line ends.
std::string HeaderLine(const Design& design);
std::string LineOf(const Table& table, std::size_t row);

// The sheet of `width` with its detailing checks and each chosen design's
// section, then the loads' steps in front when the run's pressure came from
// them. None where BuildSheetWithChecks gives none.
std::optional<CalculationSheet> SheetOfDesigns(const RunRecord& record, double width,
                                               const CheckSettings& checks, SheetDigits digits,
                                               const std::vector<ChosenDesign>& designs,
                                               const LoadsDesign* loads);

// The section of `width` as the chosen design draws it, with the layout its
// sheet shows first (the design's own bars), for the sheet's drawing and the
// CAD file alike. None for a width without a complete design.
std::optional<SectionGeometry> FigureOf(const ChosenDesign& chosen, const RunRecord& record,
                                        double width, const CheckSettings& checks);

}  // namespace tavrel
