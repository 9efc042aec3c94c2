// Fitting a table's columns to its texts and the page, on the device the
// documents are painted on.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>

#include <numeric>

#include "calculation_document.h"
#include "table_painter.h"

namespace tavrel::document {
namespace {

class TablePainterTest : public ::testing::Test {
protected:
    TablePainterTest() : m_writer(&m_buffer) { SetUpPage(m_writer); }

    double PageWidth() const {
        return m_writer.pageLayout().paintRectPixels(m_writer.logicalDpiY()).width();
    }
    double Mm(double mm) const { return mm * m_writer.logicalDpiY() / 25.4; }
    FittedTable Fit(const Table& table, const TableStyle& style) const {
        return FitTable(table, style, m_writer, PageWidth());
    }
    double Advance(const QFont& font, const std::string& text) const {
        return QFontMetricsF(font, &m_writer).horizontalAdvance(QString::fromStdString(text));
    }
    static double Total(const FittedTable& fitted) {
        return std::accumulate(fitted.widths.begin(), fitted.widths.end(), 0.0);
    }

    QBuffer m_buffer;
    QPdfWriter m_writer;
    TableStyle m_style{DocumentFont(9)};
};

Table TwoColumns(std::string first, std::string second) {
    return {{{"L", "mm", kAllDigits}, {"受力筋", ""}},
            {{1300.0, std::string("C10@170")}, {std::move(first), std::move(second)}}};
}

// A narrow table fills the page with its columns in the proportions of their
// widest texts: a long cell widens its own column, not the others.
TEST_F(TablePainterTest, ALongCellWidensItsColumn) {
    const FittedTable narrow = Fit(TwoColumns("", ""), m_style);
    const std::string longText = "无（需 h = 650）无（需 c = 45）";
    const FittedTable wide = Fit(TwoColumns("", longText), m_style);
    EXPECT_NEAR(Total(narrow), PageWidth(), 1e-6);
    EXPECT_NEAR(Total(wide), PageWidth(), 1e-6);
    EXPECT_GT(wide.widths[1] / wide.widths[0], narrow.widths[1] / narrow.widths[0]);
    // Nothing shrank: the long text has its room and its padding.
    EXPECT_EQ(wide.font, m_style.font);
    EXPECT_GE(wide.widths[1], Advance(wide.font, longText) + 2 * Mm(m_style.paddingMm));
}

// A table wider than the page gets a smaller font until it fits; one that
// cannot fit stops at the smallest legible size rather than below it.
TEST_F(TablePainterTest, ATooWideTableShrinksItsFontDownToTheSmallest) {
    Table wide;
    for (int c = 0; c < 8; ++c) wide.columns.push_back({"A_s,min", "mm²/m", 3});
    wide.rows.emplace_back(8, TableCell(123456.789));
    const FittedTable shrunk = Fit(wide, m_style);
    EXPECT_LT(shrunk.font.pointSizeF(), m_style.font.pointSizeF());
    EXPECT_GE(shrunk.font.pointSizeF(), kSmallestTablePt);
    EXPECT_LE(Total(shrunk), PageWidth() + 1e-6);

    const std::string endless(400, 'x');
    const FittedTable overflowing = Fit(TwoColumns(endless, ""), m_style);
    EXPECT_EQ(overflowing.font.pointSizeF(), kSmallestTablePt);
    EXPECT_GT(Total(overflowing), PageWidth());
}

// The shortened column takes its share of the page and no more, however long
// its text, but never less than its header; the header's heading and unit
// count on their own lines when they stand one over the other.
TEST_F(TablePainterTest, TheShortenedColumnAndTheHeaderOverItsUnit) {
    TableStyle style = m_style;
    style.headingOverUnit = true;
    style.shortenedColumn = 0;
    style.shortenedShare = 0.25;
    Table table{{{"基础编号", "", 0, false, CellAlign::Left}, {"混凝土", "m³/m", 3}},
                {{std::string(300, 'J'), 0.39}}};
    FittedTable fitted = Fit(table, style);
    // The columns are spread over the page after fitting: compare shares.
    const double nameShare = 0.25 * PageWidth() + 2 * Mm(style.paddingMm);
    // The unit, on its own line, is the column's widest text.
    const double figures = Advance(fitted.font, "(m³/m)") + 2 * Mm(style.paddingMm);
    ASSERT_GT(Advance(fitted.font, "(m³/m)"), Advance(fitted.font, "混凝土"));
    EXPECT_NEAR(fitted.widths[0] / fitted.widths[1], nameShare / figures, 1e-6);
    EXPECT_EQ(HeaderText(table.columns[1], style), QStringLiteral(u"混凝土\n(m³/m)"));
    EXPECT_EQ(HeaderText(table.columns[1], m_style), QStringLiteral(u"混凝土 (m³/m)"));

    style.shortenedShare = 0;  // the header still shows whole
    fitted = Fit(table, style);
    const double header = Advance(fitted.font, "基础编号") + 2 * Mm(style.paddingMm);
    EXPECT_NEAR(fitted.widths[0] / fitted.widths[1], header / figures, 1e-6);
}

// A cell's text that does not fit shrinks first, then is cut short.
TEST_F(TablePainterTest, ACellsTextShrinksThenIsCutShort) {
    const QString text = QStringLiteral(u"条形基础底板配筋");
    const double advance = Advance(m_style.font, text.toStdString());
    const FittedText fits = FitText(&m_writer, advance, text, m_style.font);
    EXPECT_EQ(fits.shown, text);
    EXPECT_EQ(fits.font, m_style.font);
    const FittedText smaller = FitText(&m_writer, advance * 0.8, text, m_style.font);
    EXPECT_EQ(smaller.shown, text);
    EXPECT_LT(smaller.font.pointSizeF(), m_style.font.pointSizeF());
    const FittedText cut = FitText(&m_writer, advance * 0.2, text, m_style.font);
    EXPECT_EQ(cut.font.pointSizeF(), kSmallestTablePt);
    EXPECT_TRUE(cut.shown.endsWith(QChar(0x2026))) << cut.shown.toStdString();
}

}  // namespace
}  // namespace tavrel::document
