// The section's geometry in mm, worked out by hand for two footings of the
// window's initial texts (q 100, a 240, c 50; range 1 to 2000 at h 300,
// range 2 to 3000 at h 350) as the checked sheet draws them first: the
// suggested grade I bars, the distribution bars, the blinding layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_sheet.h"
#include "recording_sinks.h"
#include "section_geometry.h"

namespace tavrel {
namespace {

using Side = SectionDimension::Side;

SectionGeometry CheckedGeometry(double width) {
    const RunRecord record = testing::RecordRun();
    const SectionFigure figure = *BuildSheetWithChecks(record, width, CheckSettings{})->figure;
    return SectionGeometryOf(figure, figure.shown, "J-1");
}

struct ExpectedDimension {
    Side side;
    double fromX, fromY, toX, toY, value;
};

void ExpectDimensions(const std::vector<SectionDimension>& dimensions,
                      const std::vector<ExpectedDimension>& expected) {
    ASSERT_EQ(dimensions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("dimension " + std::to_string(i));
        const SectionDimension& d = dimensions[i];
        const ExpectedDimension& e = expected[i];
        EXPECT_EQ(d.side, e.side);
        EXPECT_DOUBLE_EQ(d.from.x, e.fromX);
        EXPECT_DOUBLE_EQ(d.from.y, e.fromY);
        EXPECT_DOUBLE_EQ(d.to.x, e.toX);
        EXPECT_DOUBLE_EQ(d.to.y, e.toY);
        EXPECT_DOUBLE_EQ(d.value, e.value);
        EXPECT_FALSE(d.raised);
    }
}

std::vector<double> Xs(const std::vector<SectionPoint>& points) {
    std::vector<double> xs;
    for (const SectionPoint& p : points) xs.push_back(p.x);
    return xs;
}

void ExpectBox(const SectionBox& box, double x, double y, double right, double top) {
    EXPECT_DOUBLE_EQ(box.x, x);
    EXPECT_DOUBLE_EQ(box.y, y);
    EXPECT_DOUBLE_EQ(box.Right(), right);
    EXPECT_DOUBLE_EQ(box.Top(), top);
}

// b = 1300 in range 1: h 300, h0 = 300 − 50 = 250; A10@170 with A8@300.
TEST(SectionGeometryTest, AFootingOf1300) {
    const SectionGeometry g = CheckedGeometry(1300);
    ASSERT_TRUE(g.drawable);
    EXPECT_EQ(g.title, "J-1");
    EXPECT_EQ(g.caption, "建议 I 级：A10@170");
    EXPECT_EQ(CalloutText(g, CalloutBars::Main), "A10@170 受力筋");
    EXPECT_EQ(CalloutText(g, CalloutBars::Distribution), "A8@300 分布筋");

    ExpectBox(g.footing, 0, 0, 1300, 300);
    // The wall centred: 1300 / 2 ∓ 240 / 2 = 530 to 770, cut off 0.6 × 300
    // = 180 above the footing's top.
    ExpectBox(g.wall, 530, 300, 770, 480);
    // 100 under the footing, 100 beyond it each side.
    ExpectBox(g.blinding, -100, -100, 1400, 0);

    // The main bars at c = 50, from 50 to 1300 − 50; the distribution bars
    // lying on them at 50 + 10 / 2 + 8 / 2 = 59, every 300 from 50 up to 1250.
    ASSERT_TRUE(g.mainBars);
    EXPECT_DOUBLE_EQ(g.mainBars->from.x, 50);
    EXPECT_DOUBLE_EQ(g.mainBars->to.x, 1250);
    EXPECT_DOUBLE_EQ(g.mainBars->from.y, 50);
    EXPECT_EQ(g.mainDiameter, 10);
    EXPECT_EQ(Xs(g.distributionDots), (std::vector<double>{50, 350, 650, 950, 1250}));
    EXPECT_DOUBLE_EQ(g.distributionDots.front().y, 59);

    ExpectDimensions(g.dimensions, {{Side::Below, 0, 0, 1300, 0, 1300},
                                    {Side::Above, 530, 480, 770, 480, 240},
                                    {Side::Left, 0, 0, 0, 300, 300},
                                    {Side::Right, 1300, 50, 1300, 300, 250},
                                    {Side::Right, 1300, 0, 1300, 50, 50}});

    // The main bars named at 50 + (530 − 50) × 0.4 = 242; the distribution
    // dot nearest 1300 − (1300 − 770) × 0.4 = 1088 is the one at 950.
    ASSERT_EQ(g.callouts.size(), 2u);
    EXPECT_EQ(g.callouts[0].bars, CalloutBars::Main);
    EXPECT_DOUBLE_EQ(g.callouts[0].at.x, 242);
    EXPECT_DOUBLE_EQ(g.callouts[0].at.y, 50);
    EXPECT_EQ(g.callouts[1].bars, CalloutBars::Distribution);
    EXPECT_DOUBLE_EQ(g.callouts[1].at.x, 950);
    EXPECT_DOUBLE_EQ(g.callouts[1].at.y, 59);

    // Along the wall: 170 / 2 = 85, then every 170 below 1000: six bars.
    ExpectBox(g.strip, 0, 0, 1000, 300);
    EXPECT_EQ(g.barsPerMetre, 6);
    EXPECT_EQ(Xs(g.stripBars), (std::vector<double>{85, 255, 425, 595, 765, 935}));
    ExpectDimensions(g.stripDimensions, {{Side::Left, 0, 0, 0, 300, 300},
                                         {Side::Below, 0, 0, 1000, 0, 1000},
                                         {Side::Below, 85, 50, 255, 50, 170}});
    ASSERT_EQ(g.stripCallouts.size(), 2u);
    EXPECT_DOUBLE_EQ(g.stripCallouts[0].at.x, 935);
    EXPECT_DOUBLE_EQ(g.stripCallouts[1].at.x, 1000);
    EXPECT_DOUBLE_EQ(g.stripCallouts[1].at.y, 59);
}

// b = 2600 in range 2: h 350, h0 = 350 − 50 = 300; A14@120 with A8@260.
TEST(SectionGeometryTest, AFootingOf2600) {
    const SectionGeometry g = CheckedGeometry(2600);
    ASSERT_TRUE(g.drawable);
    EXPECT_EQ(CalloutText(g, CalloutBars::Main), "A14@120 受力筋");
    EXPECT_EQ(CalloutText(g, CalloutBars::Distribution), "A8@260 分布筋");

    ExpectBox(g.footing, 0, 0, 2600, 350);
    // 1300 ∓ 120 = 1180 to 1420, up 0.6 × 350 = 210 to 560.
    ExpectBox(g.wall, 1180, 350, 1420, 560);
    ExpectBox(g.blinding, -100, -100, 2700, 0);

    // Dots from 50 every 260 up to 2550: 50 + 9 × 260 = 2390 is the last,
    // ten in all, at 50 + 14 / 2 + 8 / 2 = 61.
    ASSERT_TRUE(g.mainBars);
    EXPECT_DOUBLE_EQ(g.mainBars->to.x, 2550);
    ASSERT_EQ(g.distributionDots.size(), 10u);
    EXPECT_DOUBLE_EQ(g.distributionDots.back().x, 2390);
    EXPECT_DOUBLE_EQ(g.distributionDots.back().y, 61);

    ExpectDimensions(g.dimensions, {{Side::Below, 0, 0, 2600, 0, 2600},
                                    {Side::Above, 1180, 560, 1420, 560, 240},
                                    {Side::Left, 0, 0, 0, 350, 350},
                                    {Side::Right, 2600, 50, 2600, 350, 300},
                                    {Side::Right, 2600, 0, 2600, 50, 50}});

    // 50 + (1180 − 50) × 0.4 = 502; 2600 − (2600 − 1420) × 0.4 = 2128, next
    // to the dot at 50 + 8 × 260 = 2130.
    ASSERT_EQ(g.callouts.size(), 2u);
    EXPECT_DOUBLE_EQ(g.callouts[0].at.x, 502);
    EXPECT_DOUBLE_EQ(g.callouts[1].at.x, 2130);

    // 60, 180, ..., 900: eight bars at 120 in a metre.
    EXPECT_EQ(g.barsPerMetre, 8);
    ASSERT_EQ(g.stripBars.size(), 8u);
    EXPECT_DOUBLE_EQ(g.stripBars.front().x, 60);
    EXPECT_DOUBLE_EQ(g.stripBars.back().x, 900);
    EXPECT_DOUBLE_EQ(g.stripDimensions.back().value, 120);
}

// What a view cannot draw to scale, and a section without what the checks
// add: no wall, no blinding, no distribution bars; and a cover that leaves
// no room for the bars.
TEST(SectionGeometryTest, WhatTheFigureLacksIsLeftOut) {
    const RunRecord record = testing::RecordRun();
    const SectionFigure plain = *BuildCalculationSheet(record, 1300)->figure;

    SectionFigure flat = plain;
    flat.height = 0;
    SectionFigure noWall = plain;
    noWall.wallWidth = 0;
    SectionFigure coverTooDeep = plain;
    coverTooDeep.cover = 700;  // 2 × 700 > 1300

    const SectionGeometry bare = SectionGeometryOf(plain, 0);
    ASSERT_TRUE(bare.drawable);
    EXPECT_TRUE(bare.blinding.Empty());
    EXPECT_TRUE(bare.distributionDots.empty());
    EXPECT_FALSE(bare.stripDistribution);
    EXPECT_FALSE(bare.distributionMark);
    EXPECT_EQ(bare.callouts.size(), 1u);
    EXPECT_EQ(CrossSectionCaption(bare), "横截面（尺寸 mm）");
    EXPECT_EQ(CrossSectionCaption(CheckedGeometry(1300)),
              "横截面（尺寸 mm；垫层 100 厚，每边宽出 100）");

    const SectionGeometry outOfRange = SectionGeometryOf(plain, plain.layouts.size(), "J-9");
    EXPECT_FALSE(outOfRange.drawable);
    EXPECT_EQ(outOfRange.title, "J-9");
    const SectionGeometry notToScale = SectionGeometryOf(flat, 0);
    EXPECT_FALSE(notToScale.drawable);
    EXPECT_EQ(notToScale.caption, plain.layouts[0].caption) << "the chooser's caption still reads";

    const SectionGeometry wallLess = SectionGeometryOf(noWall, 0);
    EXPECT_TRUE(wallLess.wall.Empty());
    EXPECT_EQ(wallLess.dimensions.size(), 4u) << "b, h, h0, c";
    const SectionGeometry deep = SectionGeometryOf(coverTooDeep, 0);
    EXPECT_FALSE(deep.mainBars);
    EXPECT_TRUE(deep.callouts.empty());
    EXPECT_EQ(deep.dimensions.size(), 3u) << "b, a, h";
}

// A height the shear check raised says so after its value.
TEST(SectionGeometryTest, ARaisedHeightSaysSo) {
    const RunRecord record = testing::RecordRun({{InputBox::Pressure, "300"}});
    // r = 300 × 0.5 × (1500 − 240) / 0.07 / 10000 = 270 > 250: h0 300, h 350.
    const SectionGeometry g = SectionGeometryOf(*BuildCalculationSheet(record, 1500)->figure, 0);
    ASSERT_TRUE(g.drawable);
    EXPECT_EQ(DimensionText(g.dimensions[2]), "350（加高）");
    EXPECT_EQ(DimensionText(g.stripDimensions[0]), "350") << "the strip's height, unremarked";
}

}  // namespace
}  // namespace tavrel
