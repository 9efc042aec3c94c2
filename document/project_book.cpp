#include "project_book.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "mark_run.h"
#include "schedule.h"
#include "shown_text.h"
#include "table_painter.h"

namespace tavrel::document {

namespace {

const QString kBookHeading = QStringLiteral(u"墙下条形基础配筋计算书");
const QString kScheduleCaption = QStringLiteral(u"基础配筋表");
const QString kPageOf = QStringLiteral(u"第 %1 页 共 %2 页");
const QString kScheduleNote = QStringLiteral(
    u"钢筋质量按 0.00617d² kg/m；受力筋长 b − 2 × 净保护层（净保护层 = c − d/2），"
    u"b ≥ 2500 mm 时一半钢筋长 0.9b 交错布置（GB 50007-2011 第 8.2.1 条第 5 款），取两者平均；"
    u"分布筋根数 ⌊(b − 2 × 净保护层)/s⌋ + 1；混凝土 b × h；垫层 (b + 0.2 m) × 0.1 m。");

constexpr double kHeadingPt = 20;
constexpr double kBodyPt = 11;
constexpr double kTablePt = 9;
constexpr double kRowMm = 6;
constexpr double kFooterMm = 8;
// The marks' names take at most this share of the schedule's width; a
// longer name is cut short with an ellipsis rather than pushing the figures
// off the page.
constexpr double kWidestNameShare = 0.25;
constexpr std::size_t kNameColumn = 0;

QFont Font(double points) { return DocumentFont(points); }

// Every text of the book's own pages as shown: a title or a mark's name as
// read may hold control or direction characters.
QString Utf8(std::string_view text) { return QString::fromStdString(ShownText(text)); }

// Places the book's own pages: the title page and the schedule's pages.
class BookPages {
public:
    BookPages(const ProjectBook& book, const QPagedPaintDevice& device)
        : m_book(book), m_perMm(device.logicalDpiY() / 25.4) {
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiY());
        m_width = paint.width();
        m_height = paint.height();
        m_style = {.font = Font(kTablePt),
                   .headerRowMm = 2 * kRowMm,
                   .rowMm = kRowMm,
                   .paddingMm = 1.2,
                   .insetMm = 1,
                   .headingOverUnit = true,
                   .shortenedColumn = kNameColumn,
                   .shortenedShare = kWidestNameShare};
        m_fitted = FitTable(m_book.schedule, m_style, device, m_width);
        const double room = m_height - Mm(kFooterMm) - Mm(12) - HeaderHeight();
        m_rowsPerPage = std::max(1, int(room / Mm(kRowMm)));
    }

    int ScheduleRows() const { return int(m_book.schedule.rows.size()); }
    int SchedulePages() const {
        return std::max(1, (ScheduleRows() + m_rowsPerPage - 1) / m_rowsPerPage);
    }
    int Count() const { return 1 + SchedulePages(); }

    void PaintTitlePage(QPainter& painter, int count) const {
        painter.setFont(Font(kHeadingPt));
        painter.drawText(QRectF(0, Mm(50), m_width, Mm(15)), Qt::AlignCenter, kBookHeading);
        painter.setFont(Font(kBodyPt + 3));
        painter.drawText(QRectF(0, Mm(70), m_width, Mm(10)), Qt::AlignCenter,
                         Utf8(m_book.title.project));
        const project::ProjectTitle& t = m_book.title;
        std::vector<std::pair<QString, QString>> fields;
        for (const TitleFieldInfo& info : kTitleFields)
            if (info.ofProject) fields.emplace_back(Utf8(info.caption), Utf8(t.*info.text));
        fields.emplace_back(Utf8(TitleFieldOf(&TitleBlock::date).caption), m_book.date);
        fields.emplace_back(QStringLiteral(u"基础数"), QString::number(m_book.marks.size()));
        painter.setFont(Font(kBodyPt));
        const double left = m_width / 2 - Mm(55), labelWidth = Mm(30), valueWidth = Mm(80);
        double y = Mm(150);
        for (const auto& [label, value] : fields) {
            const QRectF labelCell(left, y, labelWidth, Mm(9));
            const QRectF valueCell(left + labelWidth, y, valueWidth, Mm(9));
            painter.drawRect(labelCell);
            painter.drawRect(valueCell);
            painter.drawText(labelCell, Qt::AlignCenter, label);
            painter.drawText(valueCell.adjusted(Mm(2), 0, -Mm(2), 0),
                             Qt::AlignVCenter | Qt::AlignLeft, value);
            y += Mm(9);
        }
        Footer(painter, 1, count);
    }

    void PaintSchedulePage(QPainter& painter, int index, int number, int count) const {
        painter.setFont(Font(kBodyPt + 1));
        painter.drawText(QRectF(0, 0, m_width, Mm(10)), Qt::AlignCenter,
                         kScheduleCaption + (index > 0 ? QStringLiteral(u"（续）") : QString()));
        const double y = Mm(12);
        const int first = index * m_rowsPerPage;
        const int last = std::min(ScheduleRows(), first + m_rowsPerPage);
        PaintTable(painter, m_book.schedule, m_fitted, m_style, y, std::size_t(first),
                   std::size_t(last));
        if (last == ScheduleRows()) {
            painter.setFont(Font(kTablePt - 1));
            const double under = y + HeaderHeight() + (last - first) * Mm(kRowMm);
            painter.drawText(QRectF(0, under + Mm(3), m_width, Mm(30)), Qt::TextWordWrap,
                             kScheduleNote);
        }
        Footer(painter, number, count);
    }

private:
    double Mm(double mm) const { return mm * m_perMm; }

    double HeaderHeight() const { return Mm(m_style.headerRowMm); }

    void Footer(QPainter& painter, int number, int count) const {
        painter.setFont(Font(kTablePt));
        painter.drawText(QRectF(0, m_height - Mm(kFooterMm), m_width, Mm(kFooterMm)),
                         Qt::AlignRight | Qt::AlignBottom, kPageOf.arg(number).arg(count));
    }

    const ProjectBook& m_book;
    double m_perMm;
    double m_width = 0, m_height = 0;
    TableStyle m_style;
    FittedTable m_fitted;
    int m_rowsPerPage = 1;
};

}  // namespace

ProjectBook BookOf(const project::Project& project, const QString& date) {
    ProjectBook book{project.title, date, {}, {}};
    project::Schedule schedule;
    for (const project::Mark& mark : project.marks) {
        const RunRecord record = project::MarkRun(mark);
        project::ScheduleRow row = project::ScheduleRowOf(mark, record, project.checks);
        schedule.Add(std::move(row));

        // The mark's own row, its checks and its one sheet: not every width.
        RunPrintout printout = PrintoutOf(record, {}, {mark.width}, project.checks);
        if (const std::optional<std::size_t> index = record.IndexOfWidth(mark.width)) {
            printout.rows = {record.rows[*index]};
            for (PrintoutChapter& chapter : printout.chapters)
                if (*index < chapter.table.rows.size())
                    chapter.table.rows = {chapter.table.rows[*index]};
        }
        // Every field the project keeps, and the mark's own name.
        TitleBlock title = ProjectFields(project.title);
        title.mark = mark.name;
        title.date = date.toStdString();
        book.marks.push_back({std::move(printout), std::move(title)});
    }
    book.schedule = project::ScheduleTable(schedule);
    return book;
}

int PaintBook(const ProjectBook& book, QPagedPaintDevice& device) {
    const BookPages pages(book, device);
    // Each mark laid out once: counted here, painted below.
    std::vector<PlannedDocument> markDocuments;
    int count = pages.Count();
    for (const BookMark& mark : book.marks) {
        markDocuments.emplace_back(mark.printout, device);
        count += markDocuments.back().PageCount();
    }
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    pages.PaintTitlePage(painter, count);
    int number = 2;
    for (int page = 0; page < pages.SchedulePages(); ++page, ++number) {
        device.newPage();
        pages.PaintSchedulePage(painter, page, number, count);
    }
    for (std::size_t i = 0; i < book.marks.size(); ++i) {
        markDocuments[i].Paint(book.marks[i].title, device, painter, number, count);
        number += markDocuments[i].PageCount();
    }
    return painter.end() ? count : 0;
}

int WriteBookPdf(const ProjectBook& book, const QString& path, QString& error,
                 StreamTargets streams) {
    return WritePdfPages(
        path, kBookHeading + QStringLiteral(u" - ") + Utf8(book.title.project),
        [&](QPagedPaintDevice& device) { return PaintBook(book, device); }, error, streams);
}

}  // namespace tavrel::document
