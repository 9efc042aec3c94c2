// The calculation document that an engineer hands in: the run's inputs and
// its whole table, then the calculation sheets of chosen rows with their
// drawings, A4 portrait, a title block on every page. The same painting
// serves the print preview, the printer and the PDF file.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QString>

#include "calculation_run.h"
#include "calculation_sheet.h"
#include "checks.h"
#include "design.h"
#include "loads_sheet.h"
#include "run_record.h"
#include "table.h"
#include "title_block.h"
#include "whole_file.h"

class QPagedPaintDevice;
class QPainter;

namespace tavrel::document {

// The title block of every page. It describes the job, not the design, so
// it never enters a run; the document is dated the day it is made, so the
// caller fills `date`.
using tavrel::TitleBlock;

// A chapter after the results: a table of one line per footing width
// under the line that says what it was made under and what its columns
// mean. The chapters are numbered in the order they stand.
struct PrintoutChapter {
    std::string title;   // "构造检查一览"
    std::string legend;  // the settings or rules in a line, then the key
    Table table;
};

// What the document shows of one run.
struct RunPrintout {
    std::array<std::string, 9> inputTexts;  // in InputBox order, exactly as typed
    std::vector<ResultRow> rows;            // as the list shows them
    QString warning;  // what the window's warning said after the run; empty if nothing
    std::vector<CalculationSheet> sheets;  // each starts a page of its own
    // The detailing checks of every row as the sheet window's overview
    // shows them (none when the rule set checks nothing), then one chapter
    // per design asked for; the sheets then end with each one's section.
    std::vector<PrintoutChapter> chapters;
};

// The recorded run with what the window's warning said after it, and the
// sheets of the listed rows of `sheetWidths`, in that order; the sheets and
// the overview of all rows with their detailing checks under `checks`, and
// each of `designs` as a chapter and a section of every sheet. A run whose
// net pressure came from the wall's loads (`loads`) carries their steps in
// front of the sheet of the width they gave.
RunPrintout PrintoutOf(const RunRecord& record, QString warning,
                       const std::vector<double>& sheetWidths, const CheckSettings& checks,
                       const std::vector<ChosenDesign>& designs = {},
                       const LoadsDesign* loads = nullptr);

// The document's typeface at `points`, drawn as vector outlines: for pages
// bound with the document's (a project's title page and schedule).
QFont DocumentFont(double points);

// A4 portrait with the document's margins; every caller sets the device up
// this way before painting on it.
void SetUpPage(QPagedPaintDevice& device);

// Paints every page on a device that SetUpPage has prepared (a printer's
// paper size is honoured if the user changed it). Returns the page count,
// or 0 when the device cannot be painted on.
int PaintDocument(const RunPrintout& run, const TitleBlock& title, QPagedPaintDevice& device);

class DocumentLayout;

// For a book that binds several runs' documents: a run's document laid out
// once on the device, so that the book can count every part's pages before
// painting the first. `run` must outlive it.
class PlannedDocument {
public:
    PlannedDocument(const RunPrintout& run, const QPagedPaintDevice& device);
    PlannedDocument(PlannedDocument&&) noexcept;
    ~PlannedDocument();

    int PageCount() const;
    // The pages painted with a painter already painting on the device,
    // numbered `firstPage` onwards of `pageCount` in the title block. Every
    // page but the device's first starts with a new page.
    void Paint(const TitleBlock& title, QPagedPaintDevice& device, QPainter& painter, int firstPage,
               int pageCount) const;

private:
    std::unique_ptr<DocumentLayout> m_layout;
};

// A PDF file of pages that `paint` paints on a device SetUpPage has
// prepared, with its title in the file's information. The pages are
// painted in memory and then written whole or not at all (WriteWholeFile,
// a device or FIFO as `streams` says). Returns what `paint` returns (the
// page count), or 0 with the reason in `error`.
int WritePdfPages(const QString& path, const QString& title,
                  const std::function<int(QPagedPaintDevice&)>& paint, QString& error,
                  StreamTargets streams = StreamTargets::Refuse);

// Writes the document to `path` as PDF, all or nothing: an existing file
// is replaced only once the new one is complete. Returns the number of
// pages, or 0 with the reason in `error`.
int WritePdf(const RunPrintout& run, const TitleBlock& title, const QString& path, QString& error,
             StreamTargets streams = StreamTargets::Refuse);

}  // namespace tavrel::document
