// The footing section's drawing, painted offscreen: the bars where their
// spacing says, the section to true proportions, and sizes it cannot draw.
#include <gtest/gtest.h>

#include <string>

#include <QImage>
#include <QPainter>

#include "calculation_sheet.h"
#include "recording_sinks.h"
#include "section_drawing.h"

namespace tavrel::testing {
namespace {

using document::DrawSection;
using document::LayOutSection;
using document::SectionGeometry;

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
            const SectionGeometry g =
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
