#include "calculation_document.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include "check_overview.h"
#include "check_sheet.h"
#include "input_boxes.h"
#include "result_list_text.h"
#include "section_drawing.h"
#include "shown_text.h"
#include "table.h"
#include "table_painter.h"
#include "text_measure.h"

namespace tavrel::document {
namespace {

// The CJK font that every machine running Tavrel has; a PDF embeds it.
const QString kFontFamily = QStringLiteral(u"WenQuanYi Micro Hei");

const QString kHeading = QStringLiteral(u"墙下条形基础配筋计算书");
const QString kInputsCaption = QStringLiteral(u"一、设计输入");
const QString kResultsCaption = QStringLiteral(u"二、计算结果");
// The chapters after the results go on from three.
const std::array<const char*, 8> kChapterNumbers = {"三", "四", "五", "六", "七", "八", "九", "十"};
constexpr char kChecksTitle[] = "构造检查一览";
// Where the row-by-row checks are, after the key of the overview's columns.
constexpr char kChecksWhere[] = "各宽度的逐条检查见其计算过程。";
const std::array<const char*, 3> kInputHeaders = {"输入项", "输入值", "单位"};
// The list's headers are terse; the reviewer reading paper needs the key.
const QString kLegend = QStringLiteral(
    u"L：条基宽度 (mm)；I、II：I 级 (210 N/mm²)、II 级 (310 N/mm²) 钢筋的计算面积 "
    u"(mm²/m)；Ho：有效高度 h0 (mm)；ASI、ASII：I 级、II 级钢筋的三种配筋，直径@间距 "
    u"(mm)；“ 6-300” 表示间距将超过 300 mm 时取 6 mm 钢筋、间距 300 mm。");

const QString kPageOf = QStringLiteral(u"第 %1 页 共 %2 页");
const QString kContinued = QStringLiteral(u"（续）");

// Sizes in millimetres and points, for A4 with 12 mm margins: room for the
// 35 rows of the initial texts on the first page.
constexpr double kMarginMm = 12;
constexpr double kTitleRowMm = 7;
constexpr double kTitleBlockMm = 2 * kTitleRowMm;
constexpr double kAboveTitleBlockMm = 4;
constexpr double kHeadingMm = 10;
constexpr double kCaptionMm = 8;
constexpr double kHeaderRowMm = 6;
constexpr double kRowMm = 4.6;
constexpr double kGapMm = 3;
constexpr double kCellPaddingMm = 1.2;
constexpr double kLineMm = 0.2;
constexpr double kInputColumnsMm[3] = {50, 50, 20};
// A sheet's drawing across the page, as tall as the room its text leaves
// on the page within these bounds, and its lines indented under the section
// headings.
constexpr double kSmallestFigureMm = 55;
constexpr double kLargestFigureMm = 85;
constexpr double kSheetIndentMm = 5;
constexpr double kSectionGapMm = 1.5;
// A table's caption never ends a page with fewer of its rows than this.
constexpr int kRowsUnderCaption = 5;

constexpr double kHeadingPt = 15;
constexpr double kCaptionPt = 10.5;
constexpr double kBodyPt = 9;
constexpr double kSmallPt = 8;

QFont Font(double points) {
    QFont font(kFontFamily);
    font.setPointSizeF(points);
    // Vector outlines at any scale: hinting would snap glyphs to the
    // device's pixel grid, which a PDF does not have.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Texts under their headings, every column set from the left as the list
// sets them.
template <std::size_t N>
Table TextTable(const std::array<const char*, N>& headings,
                const std::vector<std::array<std::string, N>>& rows) {
    Table table;
    for (const char* heading : headings)
        table.columns.push_back({heading, "", 0, false, CellAlign::Left});
    for (const auto& texts : rows) table.rows.emplace_back(texts.begin(), texts.end());
    return table;
}

// How the document sets its tables.
TableStyle DocumentTableStyle() {
    return {.font = Font(kBodyPt),
            .headerRowMm = kHeaderRowMm,
            .rowMm = kRowMm,
            .paddingMm = kCellPaddingMm,
            .insetMm = kCellPaddingMm};
}

// A text as the lines it takes `width` wide: its own line ends kept, and
// each line broken where a reader expects it (before a formula's "=", never
// inside a number with its unit), the pieces after the first `hanging`
// further in.
struct BrokenLine {
    QString text;
    double indent = 0;
};
std::vector<BrokenLine> BreakText(const QString& text, double width, double hanging,
                                  CharacterWidths& widths) {
    std::vector<BrokenLine> lines;
    for (const QString& line : text.split(u'\n')) {
        const std::vector<std::string> pieces =
            widths.Pieces(line.toStdString(), width, width - hanging);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            lines.push_back({Utf8(pieces[i]), i == 0 ? 0 : hanging});
    }
    return lines;
}

// One run's layout on one device: what goes on which page, and where.
class Layout {
public:
    Layout(const RunPrintout& run, const QPagedPaintDevice& device)
        : m_run(run), m_device(device), m_perMm(device.logicalDpiY() / 25.4) {
        const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiY());
        m_width = paintRect.width();
        m_height = paintRect.height();
        m_bodyHeight = m_height - Mm(kTitleBlockMm + kAboveTitleBlockMm);
        std::vector<std::array<std::string, 10>> listed;
        for (const ResultRow& row : run.rows) listed.push_back(ResultListColumns(row));
        m_resultTable = TextTable(kResultListHeaders, listed);
        m_resultFitted = FitTable(m_resultTable, DocumentTableStyle(), m_device, m_width);
        for (const PrintoutChapter& chapter : run.chapters)
            m_chapterFitted.push_back(
                FitTable(chapter.table, DocumentTableStyle(), m_device, m_width));
        PlanPages();
    }

    // A sheet's headings and lines: the headings as the table's text, the
    // lines a size smaller.
    static QFont HeadingFont() { return Font(kBodyPt); }
    static QFont LineFont() { return Font(kSmallPt); }

    double Mm(double mm) const { return mm * m_perMm; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }

    enum class Part {
        Heading,
        Inputs,
        Caption,
        Legend,
        Table,
        Warning,
        ChapterTable,
        SheetFigure,
        SheetHeading,
        SheetLine
    };
    struct Item {
        Part part;
        double top = 0;
        double height = 0;
        QString text = {};        // a caption or a sheet's heading
        int first = 0, last = 0;  // table rows [first, last)
        int sheet = 0;            // for a sheet's drawing
        int chapter = 0;          // for a chapter's table
        // A legend, a warning or a sheet's line in the lines it takes,
        // broken once, when the page is planned.
        std::vector<BrokenLine> lines = {};
    };
    using Page = std::vector<Item>;
    const std::vector<Page>& Pages() const { return m_pages; }

    const RunPrintout& Run() const { return m_run; }
    // The results list, and each chapter's table, with their columns fitted.
    const Table& ResultTable() const { return m_resultTable; }
    const FittedTable& ResultFitted() const { return m_resultFitted; }
    const Table& ChapterTable(int chapter) const { return m_run.chapters[chapter].table; }
    const FittedTable& ChapterFitted(int chapter) const { return m_chapterFitted[chapter]; }

private:
    // First pass: pages and places, so that every title block can say how
    // many pages there are before the first one is painted.
    void PlanPages() {
        NewPage();
        Place({Part::Heading}, Mm(kHeadingMm));
        Place({Part::Caption, 0, 0, kInputsCaption}, Mm(kCaptionMm));
        Place({Part::Inputs}, Mm(kHeaderRowMm + kInputBoxes.size() * kRowMm + kGapMm));
        Place({Part::Caption, 0, 0, kResultsCaption}, Mm(kCaptionMm));
        Place(Wrapped(Part::Legend, kLegend, Font(kSmallPt)));

        PlaceRows(Part::Table, static_cast<int>(m_resultTable.rows.size()), kResultsCaption);

        if (!m_run.warning.isEmpty()) {
            Item warning = Wrapped(Part::Warning, m_run.warning, Font(kBodyPt));
            if (m_y + warning.height > m_bodyHeight) NewPage();
            Place(std::move(warning));
        }

        for (std::size_t chapter = 0; chapter < m_run.chapters.size(); ++chapter) {
            const std::size_t number = std::min(chapter, kChapterNumbers.size() - 1);
            PlaceChapter(
                Utf8(std::string(kChapterNumbers[number]) + "、" + m_run.chapters[chapter].title),
                Utf8(m_run.chapters[chapter].legend), static_cast<int>(chapter));
        }

        for (std::size_t sheet = 0; sheet < m_run.sheets.size(); ++sheet)
            PlanSheet(static_cast<int>(sheet));
    }

    // A chapter of its own table: the caption and the key go with at least
    // a few of the table's rows, or all of them when there are fewer.
    void PlaceChapter(const QString& caption, const QString& legend, int chapter) {
        const int rows = static_cast<int>(m_run.chapters[chapter].table.rows.size());
        Item key = Wrapped(Part::Legend, legend, Font(kSmallPt));
        const int under = std::min(rows, kRowsUnderCaption);
        if (m_y + Mm(kCaptionMm + kHeaderRowMm + under * kRowMm) + key.height > m_bodyHeight)
            NewPage();
        Place({Part::Caption, 0, 0, caption}, Mm(kCaptionMm));
        Place(std::move(key));
        PlaceRows(Part::ChapterTable, rows, caption, chapter);
    }

    // A text across the page in the lines it takes, and their height with
    // padding.
    Item Wrapped(Part part, const QString& text, const QFont& font) const {
        Item item{part};
        item.lines =
            BreakText(text, m_width - 2 * Mm(kCellPaddingMm), Mm(kSheetIndentMm), WidthsIn(font));
        item.height = item.lines.size() * QFontMetricsF(font, &m_device).lineSpacing() +
                      2 * Mm(kCellPaddingMm);
        return item;
    }

    // A sheet from the top of a page: its title, the drawing, then its
    // sections, continued on further pages under the title marked （续）.
    void PlanSheet(int index) {
        const CalculationSheet& sheet = m_run.sheets[static_cast<std::size_t>(index)];
        const QString title = Utf8(sheet.title);

        // Measured first, so that the drawing can leave room for all of it.
        const QFontMetricsF headingMetrics(HeadingFont(), &m_device);
        const QFontMetricsF lineMetrics(LineFont(), &m_device);
        const double lineWidth = m_width - Mm(kSheetIndentMm);
        struct Text {
            Part part;
            QString text;  // a heading
            double height;
            std::vector<BrokenLine> lines = {};  // a line
        };
        std::vector<std::vector<Text>> sections;
        double textHeight = 0;
        for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
            const QString heading = Utf8(NumberedHeading(i + 1, sheet.sections[i].heading));
            sections.push_back(
                {{Part::SheetHeading, heading,
                  Mm(kSectionGapMm) + LineHeight(headingMetrics, heading, m_width)}});
            for (const std::string& line : sheet.sections[i].lines) {
                // Broken here once; the painter draws the pieces as they are.
                std::vector<BrokenLine> pieces =
                    BreakText(Utf8(line), lineWidth, Mm(kSheetIndentMm), WidthsIn(LineFont()));
                const double height = pieces.size() * lineMetrics.lineSpacing();
                sections.back().push_back({Part::SheetLine, {}, height, std::move(pieces)});
            }
            for (const Text& text : sections.back()) textHeight += text.height;
        }

        // A sheet follows the one before on its page when its title, its
        // drawing at the smallest and its first heading with a few lines fit
        // there, so that a sheet's last half page is not left empty.
        double firstLines = 0;
        if (!sections.empty())
            for (std::size_t i = 0; i < std::min<std::size_t>(sections.front().size(), 4); ++i)
                firstLines += sections.front()[i].height;
        const double figureAtLeast = sheet.figure ? Mm(kSmallestFigureMm) : 0;
        if (m_y > 0) {
            if (m_y + Mm(kGapMm + kCaptionMm) + figureAtLeast + firstLines > m_bodyHeight)
                NewPage();
            else
                m_y += Mm(kGapMm);
        }
        Place({Part::Caption, 0, 0, title}, Mm(kCaptionMm));
        if (sheet.figure) {
            // A sheet that fits the rest of its page with a smaller drawing
            // gets one; one that goes on to the next page gets the largest
            // drawing that leaves its first lines room here. (less a hair,
            // so that rounding cannot push the last line over)
            const double room = m_bodyHeight - m_y - Mm(0.5);
            const double whole = room - textHeight;
            const double figure =
                whole >= Mm(kSmallestFigureMm)
                    ? std::min(whole, Mm(kLargestFigureMm))
                    : std::clamp(room - firstLines, Mm(kSmallestFigureMm), Mm(kLargestFigureMm));
            Place({Part::SheetFigure, 0, 0, {}, 0, 0, index}, figure);
        }
        const auto fit = [&](double height) {
            if (m_y + height <= m_bodyHeight) return;
            NewPage();
            Place({Part::Caption, 0, 0, title + kContinued}, Mm(kCaptionMm));
        };
        for (std::vector<Text>& section : sections) {
            // A heading never ends a page: it goes with its first line.
            fit(section.front().height + (section.size() > 1 ? section[1].height : 0));
            for (Text& text : section) {
                fit(text.height);
                Place({text.part, 0, text.height, std::move(text.text), 0, 0, 0, 0,
                       std::move(text.lines)},
                      text.height);
            }
        }
    }

    // A table's rows under its header, as many to a page as fit; a page that
    // continues it starts with its caption marked （续）.
    void PlaceRows(Part part, int rows, const QString& caption, int chapter = 0) {
        int next = 0;
        bool freshPage = false;  // a page that holds only the caption so far
        do {
            int room = static_cast<int>((m_bodyHeight - m_y - Mm(kHeaderRowMm)) / Mm(kRowMm));
            // Paper too short for a single row still takes one a page, or
            // the table would never end.
            if (freshPage) room = std::max(room, 1);
            freshPage = false;
            if (room < 1 && next < rows) {
                NewPage();
                Place({Part::Caption, 0, 0, caption + kContinued}, Mm(kCaptionMm));
                freshPage = true;
                continue;
            }
            const int last = std::min(rows, next + std::max(room, 0));
            Place({part, 0, 0, {}, next, last, 0, chapter},
                  Mm(kHeaderRowMm + (last - next) * kRowMm + kGapMm));
            next = last;
        } while (next < rows);
    }

    // One line's height, wrapped when it is wider than `width`; most lines
    // fit, and measuring them whole is much cheaper than laying them out.
    static double LineHeight(const QFontMetricsF& metrics, const QString& text, double width) {
        if (metrics.horizontalAdvance(text) <= width) return metrics.lineSpacing();
        return metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
    }

    void NewPage() {
        m_pages.emplace_back();
        m_y = 0;
    }
    void Place(Item item, double height) {
        item.height = height;
        Place(std::move(item));
    }
    void Place(Item item) {
        item.top = m_y;
        m_y += item.height;
        m_pages.back().push_back(std::move(item));
    }

    const RunPrintout& m_run;
    const QPagedPaintDevice& m_device;
    double m_perMm;
    double m_width = 0, m_height = 0, m_bodyHeight = 0;
    // The characters' widths in each font the lines are broken in (the
    // legends' and the sheets'), by its size in points.
    CharacterWidths& WidthsIn(const QFont& font) const {
        return m_widths.try_emplace(font.pointSizeF(), QFontMetricsF(font, &m_device))
            .first->second;
    }
    mutable std::map<double, CharacterWidths> m_widths;
    Table m_resultTable;
    FittedTable m_resultFitted;
    std::vector<FittedTable> m_chapterFitted;  // in the order of the run's chapters
    std::vector<Page> m_pages;
    double m_y = 0;  // where the next item goes on the last page
};

// A title field as the title block shows it: its first kLongestTitleField
// characters (the dialog, the batch tools and the settings file take no
// more), controls and stray bytes shown as the sheet shows them.
QString TitleFieldShown(const std::string& field) {
    // Any kLongestTitleField characters fit in four times as many bytes.
    const std::string shown = ShownText(std::string_view(field).substr(0, 4 * kLongestTitleField));
    const std::string_view cut = FirstCharacters(shown, kLongestTitleField);
    return QString::fromUtf8(cut.data(), static_cast<qsizetype>(cut.size()));
}

// A field's label and text, as a title row takes them.
std::array<QString, 2> LabelAndText(const TitleBlock& title, std::string TitleBlock::*text) {
    const std::string_view label = TitleFieldOf(text).label;
    return {QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
            TitleFieldShown(title.*text)};
}

class PagePainter {
public:
    PagePainter(const Layout& layout, const TitleBlock& title, QPainter& painter)
        : m_layout(layout), m_title(title), m_painter(painter) {
        QPen pen(Qt::black);
        pen.setWidthF(layout.Mm(kLineMm));
        m_painter.setPen(pen);
        FitTitleBlock();
    }

    void Paint(const Layout::Page& page, int number, int count) {
        for (const Layout::Item& item : page) {
            switch (item.part) {
                case Layout::Part::Heading: Heading(item.top); break;
                case Layout::Part::Caption: Caption(item.top, item.text); break;
                case Layout::Part::Inputs: Inputs(item.top); break;
                case Layout::Part::Table:
                    PaintTable(m_painter, m_layout.ResultTable(), m_layout.ResultFitted(),
                               DocumentTableStyle(), item.top, std::size_t(item.first),
                               std::size_t(item.last));
                    break;
                case Layout::Part::Legend: Wrapped(item, Font(kSmallPt)); break;
                case Layout::Part::Warning:
                    // Framed, so that it is not taken for a legend.
                    m_painter.drawRect(QRectF(0, item.top, m_layout.Width(), item.height));
                    Wrapped(item, Font(kBodyPt));
                    break;
                case Layout::Part::ChapterTable:
                    PaintTable(m_painter, m_layout.ChapterTable(item.chapter),
                               m_layout.ChapterFitted(item.chapter), DocumentTableStyle(), item.top,
                               std::size_t(item.first), std::size_t(item.last));
                    break;
                case Layout::Part::SheetFigure: SheetFigure(item); break;
                case Layout::Part::SheetHeading: SheetText(item, Layout::HeadingFont(), 0); break;
                case Layout::Part::SheetLine:
                    Lines(item.top, item.lines, Layout::LineFont(), Mm(kSheetIndentMm));
                    break;
            }
        }
        TitleBlockAt(number, count);
    }

private:
    double Mm(double mm) const { return m_layout.Mm(mm); }

    QRectF Inset(const QRectF& cell) const {
        return cell.adjusted(Mm(kCellPaddingMm), 0, -Mm(kCellPaddingMm), 0);
    }

    void Heading(double top) {
        UseFont(m_painter, Font(kHeadingPt));
        m_painter.drawText(QRectF(0, top, m_layout.Width(), Mm(kHeadingMm)),
                           Qt::AlignHCenter | Qt::AlignTop, kHeading);
    }

    void Caption(double top, const QString& caption) {
        UseFont(m_painter, Font(kCaptionPt));
        m_painter.drawText(QRectF(0, top, m_layout.Width(), Mm(kCaptionMm)),
                           Qt::AlignLeft | Qt::AlignVCenter, caption);
    }

    // The inputs as typed, in columns of fixed widths.
    void Inputs(double top) {
        std::vector<std::array<std::string, 3>> rows;
        for (const InputBoxInfo& info : kInputBoxes)
            rows.push_back({std::string(info.caption),
                            ShownText(m_layout.Run().inputTexts[IndexOf(info.box)]),
                            std::string(info.unit)});
        const Table table = TextTable(kInputHeaders, rows);
        FittedTable fitted{Font(kBodyPt), {}};
        for (const double mm : kInputColumnsMm) fitted.widths.push_back(Mm(mm));
        PaintTable(m_painter, table, fitted, DocumentTableStyle(), top, 0, table.rows.size());
    }

    // Lines as the layout broke them, one under the other from `top`, each
    // `indent` in besides its own.
    void Lines(double top, const std::vector<BrokenLine>& lines, const QFont& font, double indent) {
        UseFont(m_painter, font);
        const QFontMetricsF metrics(m_painter.font(), m_painter.device());
        double baseline = top + metrics.ascent();
        for (const BrokenLine& line : lines) {
            m_painter.drawText(QPointF(indent + line.indent, baseline), line.text);
            baseline += metrics.lineSpacing();
        }
    }
    // A text across the page, inside its padding.
    void Wrapped(const Layout::Item& item, const QFont& font) {
        const double pad = Mm(kCellPaddingMm);
        Lines(item.top + pad, item.lines, font, pad);
    }

    // The layout the sheet shows first (with checks, the suggested bars),
    // drawn as the sheet window draws it.
    void SheetFigure(const Layout::Item& item) {
        const CalculationSheet& sheet = m_layout.Run().sheets[static_cast<std::size_t>(item.sheet)];
        m_painter.save();
        m_painter.setFont(Font(kSmallPt));
        DrawSection(m_painter, QRectF(0, item.top, m_layout.Width(), item.height - Mm(kGapMm)),
                    *sheet.figure, sheet.figure->shown);
        m_painter.restore();
    }

    void SheetText(const Layout::Item& item, const QFont& font, double indent) {
        UseFont(m_painter, font);
        // A heading that fits its line is drawn as a line, on the baseline
        // the wrapping layout below would give it, without laying it out.
        const QFontMetricsF metrics(m_painter.font(), m_painter.device());
        if (item.height - Mm(kSectionGapMm) <= metrics.lineSpacing() + 0.01) {
            m_painter.drawText(QPointF(indent, item.top + item.height - metrics.descent()),
                               item.text);
            return;
        }
        m_painter.drawText(QRectF(indent, item.top, m_layout.Width() - indent, item.height),
                           Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, item.text);
    }

    // Two rows across the foot of the page, in shares of its width:
    //   设计单位 | office | 项目 | project | 基础编号 | mark
    //   设计 | designer | 校核 | checker | 审核 | approver | 日期 | date | 第 x 页 共 y 页
    // The fields are fitted to their cells once for the whole document: a
    // long field costs its measuring once, not once per page.
    struct TitleCell {
        double x = 0, width = 0;
        FittedText text;
    };
    using TitleRow = std::vector<TitleCell>;
    TitleRow FitTitleRow(std::vector<double> shares, const std::vector<QString>& texts) const {
        TitleRow row;
        double x = 0;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            const double width = shares[i] * m_layout.Width() / 180;
            const double inside = width - 2 * Mm(kCellPaddingMm);
            row.push_back(
                {x, width, FitText(m_painter.device(), inside, texts[i], Font(kSmallPt))});
            x += width;
        }
        return row;
    }
    void FitTitleBlock() {
        const auto cells = [&](std::initializer_list<std::string TitleBlock::*> fields) {
            std::vector<QString> texts;
            for (std::string TitleBlock::*field : fields)
                for (QString& text : LabelAndText(m_title, field)) texts.push_back(std::move(text));
            return texts;
        };
        m_titleRows[0] =
            FitTitleRow({20, 45, 15, 60, 20, 20},
                        cells({&TitleBlock::office, &TitleBlock::project, &TitleBlock::mark}));
        std::vector<QString> second = cells({&TitleBlock::designer, &TitleBlock::checker,
                                             &TitleBlock::approver, &TitleBlock::date});
        second.emplace_back();  // the page number's cell
        m_titleRows[1] = FitTitleRow({11, 22, 11, 22, 11, 22, 11, 33, 37}, second);
    }
    void TitleBlockAt(int number, int count) {
        const double top = m_layout.Height() - Mm(kTitleBlockMm);
        for (std::size_t r = 0; r < m_titleRows.size(); ++r) {
            const double y = top + static_cast<double>(r) * Mm(kTitleRowMm);
            for (std::size_t i = 0; i < m_titleRows[r].size(); ++i) {
                const TitleCell& cell = m_titleRows[r][i];
                const QRectF rect(cell.x, y, cell.width, Mm(kTitleRowMm));
                m_painter.drawRect(rect);
                const bool pageCell = r == 1 && i + 1 == m_titleRows[r].size();
                if (pageCell)
                    DrawFitted(m_painter, Inset(rect), kPageOf.arg(number).arg(count),
                               Font(kSmallPt));
                else
                    DrawFitted(m_painter, Inset(rect), cell.text);
            }
        }
    }

    const Layout& m_layout;
    const TitleBlock& m_title;
    QPainter& m_painter;
    std::array<TitleRow, 2> m_titleRows;
};

}  // namespace

RunPrintout PrintoutOf(const RunRecord& record, QString warning,
                       const std::vector<double>& sheetWidths, const CheckSettings& checks,
                       const std::vector<ChosenDesign>& designs, const LoadsDesign* loads) {
    RunPrintout printout{record.texts, record.rows, std::move(warning), {}, {}};
    for (double width : sheetWidths) {
        if (!record.RowOfWidth(width)) continue;
        if (std::optional<CalculationSheet> sheet =
                SheetOfDesigns(record, width, checks, SheetDigits::Engineer, designs, loads))
            printout.sheets.push_back(std::move(*sheet));
    }
    // The checks' chapter, when they checked something.
    const std::vector<RowCheck> rowChecks = CheckRows(record, checks);
    if (!rowChecks.empty()) {
        PrintoutChapter& chapter = printout.chapters.emplace_back();
        chapter.title = kChecksTitle;
        chapter.legend =
            CheckRulesSummary(checks) + "。" + std::string(kCheckOverviewKey) + kChecksWhere;
        for (const char* header : kCheckOverviewHeaders)
            chapter.table.columns.push_back({header, "", 0, false, CellAlign::Left});
        for (const RowCheck& check : rowChecks) {
            std::vector<TableCell>& cells = chapter.table.rows.emplace_back();
            for (std::string& text : CheckOverviewColumns(check))
                cells.emplace_back(std::move(text));
        }
    }
    for (const ChosenDesign& chosen : designs) {
        const Design& design = *chosen.design;
        printout.chapters.push_back(
            {std::string(design.chapterTitle),
             design.summary(chosen.settings) + "。" + std::string(design.key),
             TableOf(design, record, chosen.settings)});
    }
    return printout;
}

QFont DocumentFont(double points) { return Font(points); }

void SetUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
}

namespace {

void PaintLayout(const Layout& layout, const TitleBlock& title, QPagedPaintDevice& device,
                 QPainter& painter, int firstPage, int pageCount) {
    PagePainter pagePainter(layout, title, painter);
    for (std::size_t page = 0; page < layout.Pages().size(); ++page) {
        const int number = firstPage + static_cast<int>(page);
        if (number > 1) device.newPage();
        pagePainter.Paint(layout.Pages()[page], number, pageCount);
    }
}

}  // namespace

class DocumentLayout : public Layout {
public:
    using Layout::Layout;
};

PlannedDocument::PlannedDocument(const RunPrintout& run, const QPagedPaintDevice& device)
    : m_layout(std::make_unique<DocumentLayout>(run, device)) {}
PlannedDocument::PlannedDocument(PlannedDocument&&) noexcept = default;
PlannedDocument::~PlannedDocument() = default;

int PlannedDocument::PageCount() const { return static_cast<int>(m_layout->Pages().size()); }

void PlannedDocument::Paint(const TitleBlock& title, QPagedPaintDevice& device, QPainter& painter,
                            int firstPage, int pageCount) const {
    PaintLayout(*m_layout, title, device, painter, firstPage, pageCount);
}

int PaintDocument(const RunPrintout& run, const TitleBlock& title, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out once: the count for every title block, then the pages.
    const Layout layout(run, device);
    const int count = static_cast<int>(layout.Pages().size());
    PaintLayout(layout, title, device, painter, 1, count);
    return painter.end() ? count : 0;
}

namespace {

// The pages as PDF in memory; the page count, or 0.
int PaintPdf(const QString& title, const std::function<int(QPagedPaintDevice&)>& paint,
             QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral(u"Tavrel"));
    writer.setTitle(title);
    SetUpPage(writer);
    return paint(writer);
}

}  // namespace

int WritePdfPages(const QString& path, const QString& title,
                  const std::function<int(QPagedPaintDevice&)>& paint, QString& error,
                  StreamTargets streams) {
    QByteArray bytes;
    const int pages = PaintPdf(title, paint, bytes);
    if (pages == 0) {
        error = QStringLiteral("the pages could not be painted");
        return 0;
    }
    try {
        WriteWholeFile(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), std::size_t(bytes.size())),
                       {"PDF", streams});
    } catch (const FileWriteError& failed) {
        error = QString::fromStdString(failed.Reason());
        return 0;
    }
    return pages;
}

int WritePdf(const RunPrintout& run, const TitleBlock& title, const QString& path, QString& error,
             StreamTargets streams) {
    return WritePdfPages(
        path,
        title.project.empty() ? kHeading
                              : kHeading + QStringLiteral(u" - ") + TitleFieldShown(title.project),
        [&](QPagedPaintDevice& device) { return PaintDocument(run, title, device); }, error,
        streams);
}

}  // namespace tavrel::document
