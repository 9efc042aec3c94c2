// The footing section's drawing, painted offscreen: the bars where their
// spacing says, the section to true proportions, and sizes it cannot draw.
#include <gtest/gtest.h>

#include <string>

#include <QImage>
#include <QPainter>

#include "calculation_sheet.h"
#include "check_sheet.h"
#include "current_design_text.h"
#include "recording_sinks.h"
#include "section_drawing.h"
#include "section_dxf.h"

namespace tavrel::testing {
namespace {

using document::DrawnSection;
using document::DrawSection;
using document::LayOutSection;

SectionFigure FigureOf(double width) {
    MapInputs inputs;
    RecordingList list;
    RecordingReport report;
    RunRecord record;
    CalculationRun(inputs, list, report, record);
    return *BuildCalculationSheet(record, width)->figure;
}

bool IsInk(QRgb pixel) { return qRed(pixel) < 200 || qGreen(pixel) < 200 || qBlue(pixel) < 200; }

// Drawn offscreen at two sizes: one dot per bar in a metre of footing, each
// where ink is, and the section to true proportions.
TEST(SectionDrawing, BarsSitAtTheirSpacingInTrueProportions) {
    const SectionFigure at2000 = FigureOf(2000);  // 8@ 70, 10@ 110, 12@ 160, 6@ 60, 8@ 100, 10@ 160
    const SectionFigure at600 = FigureOf(600);    // " 6-300" six times
    const struct {
        const char* name;
        const SectionFigure& figure;
        std::size_t layout;
        int bars;  // in one metre, the first half a spacing from its start
    } cases[] = {
        {"8@ 70", at2000, 0, 14},
        {"10@ 110", at2000, 1, 9},
        {"12@ 160", at2000, 2, 6},
        {"6@ 60", at2000, 3, 17},
        {"6-300 reads as 6 mm at 300 mm", at600, 5, 3},
    };
    for (const QSize size : {QSize(360, 440), QSize(900, 1100)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            const QRectF area(QPointF(0, 0), QSizeF(size));
            DrawSection(painter, area, c.figure, c.layout);
            const DrawnSection g =
                LayOutSection(area, c.figure, c.layout, QFontMetricsF(painter.font(), &image));
            painter.end();

            ASSERT_TRUE(g.drawable);
            ASSERT_EQ(static_cast<int>(g.bars.size()), c.bars);
            for (const QPointF& bar : g.bars) {
                EXPECT_TRUE(g.strip.contains(bar));
                EXPECT_TRUE(IsInk(image.pixel(bar.toPoint()))) << bar.x() << "," << bar.y();
            }
            // Equal steps between the dots, a spacing in a metre's scale.
            const double spacing = c.figure.layouts[c.layout].bars.spacing;
            EXPECT_NEAR(g.bars[1].x() - g.bars[0].x(), spacing * g.strip.width() / 1000, 1e-9);

            const SectionFigure& f = c.figure;
            EXPECT_NEAR(g.footing.width() / g.footing.height(), f.width / f.height, 1e-9);
            EXPECT_NEAR(g.wall.width() / g.footing.width(), f.wallWidth / f.width, 1e-9);
            EXPECT_NEAR(g.wall.center().x(), g.footing.center().x(), 1e-9);
            EXPECT_NEAR(g.strip.width() / g.strip.height(), 1000 / f.height, 1e-9);
            EXPECT_TRUE(area.contains(g.footing) && area.contains(g.strip));
        }
    }
}

// The design to today's codes is drawn in its own section: q = 300, b = 1900
// is raised to h = 350 with C14@120 (8 bars in a metre: 1000 / 120 = 8.3)
// and C8@260, whatever height and bars the design's own layouts have.
TEST(SectionDrawing, ADesignToTodaysCodesIsDrawnInItsOwnSection) {
    const RunRecord record = RecordRun({{InputBox::Pressure, "300"}});
    CalculationSheet sheet = *BuildSheetWithChecks(record, 1900, CheckSettings{});
    AddCurrentDesignSection(sheet, record, CurrentDesignSettings{});
    const SectionFigure& figure = *sheet.figure;
    const std::size_t layout = figure.layouts.size() - 1;
    QImage image(600, 800, QImage::Format_RGB32);
    const DrawnSection g =
        LayOutSection(QRectF(0, 0, 600, 800), figure, layout, QFontMetricsF(QFont(), &image));
    ASSERT_TRUE(g.drawable);
    EXPECT_TRUE(g.label.startsWith(u"现行规范：C14@120"));
    EXPECT_NEAR(g.footing.width() / g.footing.height(), 1900.0 / 350, 1e-9);
    EXPECT_EQ(g.bars.size(), 8u);
    QStringList callouts;
    for (const document::Callout& callout : g.callouts) callouts << callout.text;
    EXPECT_EQ(callouts, QStringList({u"C14@120 受力筋"_qs, u"C8@260 分布筋"_qs}));
}

// The page and the CAD file draw one geometry, here of today's design at
// q = 300, b = 1900 (raised to h = 350; c = 40 + 14 / 2 = 47, h0 = 303):
// the same call-outs, the same dimensions, the same distribution dots
// (47 + 6 × 260 = 1607 the last before 1900 − 47).
TEST(SectionDrawing, ThePageAndTheCadFileDrawOneGeometry) {
    const RunRecord record = RecordRun({{InputBox::Pressure, "300"}});
    CalculationSheet sheet = *BuildSheetWithChecks(record, 1900, CheckSettings{});
    AddCurrentDesignSection(sheet, record, CurrentDesignSettings{});
    const SectionGeometry geometry = SectionGeometryOf(*sheet.figure, sheet.figure->shown, "J-1");

    QImage image(600, 800, QImage::Format_RGB32);
    const DrawnSection page =
        LayOutSection(QRectF(0, 0, 600, 800), geometry, QFontMetricsF(QFont(), &image));
    exports::DxfDrawing cad;
    exports::AddSection(cad, geometry, 0);
    ASSERT_TRUE(page.drawable);

    QStringList pageCallouts;
    for (const document::Callout& callout : page.callouts) pageCallouts << callout.text;
    QStringList cadCallouts;
    for (const exports::DxfText& text : cad.texts)
        if (text.text.ends_with("筋")) cadCallouts << QString::fromStdString(text.text);
    EXPECT_EQ(pageCallouts, QStringList({u"C14@120 受力筋"_qs, u"C8@260 分布筋"_qs}));
    EXPECT_EQ(cadCallouts, pageCallouts);

    // The cross-section's five come first on the page, the metre's after.
    QStringList pageDimensions, cadDimensions;
    for (std::size_t i = 0; i < 5; ++i) pageDimensions << page.dimensions.at(i).text;
    for (const exports::DxfDimension& d : cad.dimensions) {
        const double measured = d.vertical ? d.y2 - d.y1 : d.x2 - d.x1;
        QString text = QString::fromStdString(d.text);
        text.replace(u"<>"_qs, QString::number(measured));
        cadDimensions << (text.isEmpty() ? QString::number(measured) : text);
    }
    EXPECT_EQ(pageDimensions,
              QStringList({u"1900"_qs, u"240"_qs, u"350（加高）"_qs, u"303"_qs, u"47"_qs}));
    EXPECT_EQ(cadDimensions, pageDimensions);

    EXPECT_EQ(page.distributionDots.size(), 7u);
    EXPECT_EQ(cad.circles.size(), page.distributionDots.size());
}

TEST(SectionDrawing, SizesThatCannotBeDrawnSaySo) {
    SectionFigure figure = FigureOf(2000);
    figure.height = 0;
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawSection(painter, QRectF(0, 0, 300, 300), figure, 0);
    EXPECT_FALSE(
        LayOutSection(QRectF(0, 0, 300, 300), figure, 0, QFontMetricsF(painter.font())).drawable);
}

}  // namespace
}  // namespace tavrel::testing

namespace tavrel::testing {
namespace {

// Whether a line crosses a box (or lies in it).
bool Crosses(const QLineF& line, const QRectF& box) {
    if (box.contains(line.p1()) || box.contains(line.p2())) return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

bool HasInk(const QImage& image, const QRectF& box) {
    const QRect r = box.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

// The drawing as the checked sheet shows it first (the suggested grade I
// bars, the distribution bars, the blinding layer), at the narrowest, a
// middling and the widest footing of a run to 8500 mm, in a window's and a
// page's size: every call-out inked, the bars within the outline and the
// cover, no text over another or over a line, and a footing 21 times
// wider than high broken rather than drawn as a strip.
TEST(SectionDrawing, ReadsAtEveryWidth) {
    // c = 60, so that 8500 (h0 raised to 600) has bars: B28@120.
    const RunRecord record = RecordRun({{InputBox::Width3, "8500"}, {InputBox::Cover, "60"}});
    const CheckSettings checks{RuleSet::Gb50007_2011, true};
    for (const double width : {600.0, 4000.0, 8500.0}) {
        const SectionFigure figure = *BuildSheetWithChecks(record, width, checks)->figure;
        ASSERT_TRUE(figure.distribution);
        ASSERT_GE(figure.shown, 6u) << "the suggested bars first";
        for (const QSize size : {QSize(420, 520), QSize(900, 600)}) {
            SCOPED_TRACE(std::to_string(width) + " at " + std::to_string(size.width()));
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            const QRectF area(QPointF(0, 0), QSizeF(size));
            DrawSection(painter, area, figure, figure.shown);
            const QFontMetricsF metrics(painter.font(), &image);
            const DrawnSection g = LayOutSection(area, figure, figure.shown, metrics);
            painter.end();
            if (qEnvironmentVariableIsSet("TAVREL_DRAWING_OUT"))
                image.save(qEnvironmentVariable("TAVREL_DRAWING_OUT") +
                           QStringLiteral("/drawing-%1-%2.png").arg(width).arg(size.width()));

            ASSERT_TRUE(g.drawable);
            ASSERT_EQ(g.callouts.size(), 2u) << "main and distribution bars";
            for (const document::Callout& callout : g.callouts) {
                EXPECT_TRUE(area.contains(callout.textBox)) << callout.text.toStdString();
                EXPECT_TRUE(HasInk(image, callout.textBox)) << callout.text.toStdString();
            }
            const int grade = figure.layouts[figure.shown].grade;
            EXPECT_TRUE(g.callouts[0].text.startsWith(grade == 1 ? u"A" : u"B"));
            EXPECT_FALSE(g.blinding.isEmpty());
            EXPECT_FALSE(g.distributionDots.empty());

            ASSERT_FALSE(g.mainBars.empty());
            for (const QLineF& bar : g.mainBars) {
                EXPECT_GE(bar.x1(), g.footing.left());
                EXPECT_LE(bar.x2(), g.footing.right());
                EXPECT_LE(bar.y1() + g.mainBarWidth / 2, g.footing.bottom() + 1e-9);
            }
            // Broken only where it would otherwise be a strip.
            EXPECT_EQ(g.breaks.size(), width == 8500 ? 2u : 0u);
            EXPECT_GE(g.footing.height(), 2 * metrics.height());

            const std::vector<QRectF> boxes = g.TextBoxes(metrics);
            for (const QRectF& box : boxes)
                EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
                    << box.x() << "," << box.y() << " " << box.width();
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "texts " << i << ", " << j;
            std::vector<QLineF> lines;
            for (const document::Dimension& d : g.dimensions) {
                lines.push_back(d.extension1);
                lines.push_back(d.extension2);
            }
            const QRectF& base = g.blinding;
            for (const double x : g.breaks)
                lines.emplace_back(x, g.footing.top(), x, base.bottom());
            if (!g.wall.isEmpty()) lines.emplace_back(g.wall.topLeft(), g.wall.topRight());
            for (const QRectF& box : boxes)
                for (const QLineF& line : lines)
                    EXPECT_FALSE(Crosses(line, box))
                        << box.x() << "," << box.y() << " " << box.width() << " x " << box.height()
                        << " line " << line.x1() << "," << line.y1() << " " << line.x2() << ","
                        << line.y2();
        }
    }
}

}  // namespace
}  // namespace tavrel::testing
