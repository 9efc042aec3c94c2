// A project's book: a title page with the title block, the reinforcement
// schedule, then per mark its calculation document (its inputs, its row,
// its detailing checks and its one sheet with the drawing), A4 portrait,
// one page count through the whole book.
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "calculation_document.h"
#include "project.h"
#include "table.h"

class QPagedPaintDevice;

namespace tavrel::document {

struct BookMark {
    RunPrintout printout;
    TitleBlock title;
};

struct ProjectBook {
    project::ProjectTitle title;
    QString date;
    Table schedule;  // the marks', then the total line
    std::vector<BookMark> marks;
};

// The book of the project's marks, dated `date`.
ProjectBook BookOf(const project::Project& project, const QString& date);

// Paints the book on a device that SetUpPage has prepared. Returns the page
// count, or 0 when the device cannot be painted on.
int PaintBook(const ProjectBook& book, QPagedPaintDevice& device);

// The book as a PDF file, all or nothing. Returns the page count, or 0 with
// the reason in `error`.
int WriteBookPdf(const ProjectBook& book, const QString& path, QString& error,
                 StreamTargets streams = StreamTargets::Refuse);

}  // namespace tavrel::document
