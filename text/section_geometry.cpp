#include "section_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "number_rules.h"

namespace tavrel {
namespace {

bool Positive(double value) { return std::isfinite(value) && value > 0; }

using Side = SectionDimension::Side;

// The footing, the wall's foot and the blinding, their dimensions, and the
// bars across the footing where the cover leaves room for them.
void LayOutCrossSection(const SectionFigure& f, const BarLayout& main, SectionGeometry& g) {
    const double b = f.width, h = f.height, c = f.cover, a = std::max(f.wallWidth, 0.0);
    g.footing = {0, 0, b, h};
    if (Positive(a)) g.wall = {b / 2 - a / 2, h, a, h * kWallStubRatio};
    if (f.blinding)
        g.blinding = {-kBlindingProjection, -kBlindingDepth, b + 2 * kBlindingProjection,
                      kBlindingDepth};

    g.dimensions.push_back({{0, 0}, {b, 0}, Side::Below, b});
    if (!g.wall.Empty())
        g.dimensions.push_back(
            {{g.wall.x, g.wall.Top()}, {g.wall.Right(), g.wall.Top()}, Side::Above, a});
    g.dimensions.push_back({{0, 0}, {0, h}, Side::Left, h, f.raised});

    // The bars lie at the cover above the bottom, within the cover of each side.
    if (c < 0 || c > h || b <= 2 * c) return;
    g.mainBars = SectionLine{{c, c}, {b - c, c}};
    g.dimensions.push_back({{b, c}, {b, h}, Side::Right, f.h0});
    g.dimensions.push_back({{b, 0}, {b, c}, Side::Right, c});
    // Its call-out at 0.4 of the left overhang in from the edge: clear of
    // the wall, and of the height's dimension at the edge.
    const double wallLeft = b / 2 - a / 2, wallRight = b / 2 + a / 2;
    g.callouts.push_back({CalloutBars::Main, {c + (std::min(wallLeft, b / 2) - c) * 0.4, c}});

    if (!f.distribution || !Positive(f.distribution->spacing)) return;
    const BarLayout& d = *f.distribution;
    const double y = c + std::max(main.diameter, 0.0) / 2 + d.diameter / 2;
    // A dot at the far cover survives the sum's rounding.
    for (double x = c; x <= b - c + 1e-9 && g.distributionDots.size() < 2000; x += d.spacing)
        g.distributionDots.push_back({x, y});
    // Named on the right overhang, mirroring the main bars'.
    const double aim = b - (b - std::max(wallRight, b / 2)) * 0.4;
    const SectionPoint nearest = *std::min_element(
        g.distributionDots.begin(), g.distributionDots.end(),
        [&](SectionPoint p, SectionPoint q) { return std::abs(p.x - aim) < std::abs(q.x - aim); });
    g.callouts.push_back({CalloutBars::Distribution, nearest});
}

// One metre along the wall: the main bars cut at their spacing, the
// distribution bar lying on them.
void LayOutStrip(const SectionFigure& f, const BarLayout& main, SectionGeometry& g) {
    const double h = f.height, c = f.cover;
    g.strip = {0, 0, kStripLength, h};
    g.stripDimensions.push_back({{0, 0}, {0, h}, Side::Left, h});
    g.stripDimensions.push_back({{0, 0}, {kStripLength, 0}, Side::Below, kStripLength});
    if (c < 0 || c > h) return;
    const int count = BarsPerMetre(main.spacing);
    for (int i = 0; i < count; ++i) g.stripBars.push_back({main.spacing / 2 + i * main.spacing, c});
    if (g.stripBars.size() >= 2)
        g.stripDimensions.push_back({g.stripBars[0], g.stripBars[1], Side::Below, main.spacing});
    if (!g.stripBars.empty()) g.stripCallouts.push_back({CalloutBars::Main, g.stripBars.back()});
    if (f.distribution) {
        const double y = c + std::max(main.diameter, 0.0) / 2 + f.distribution->diameter / 2;
        g.stripDistribution = SectionLine{{0, y}, {kStripLength, y}};
        g.stripCallouts.push_back({CalloutBars::Distribution, {kStripLength, y}});
    }
}

}  // namespace

int BarsPerMetre(double spacing) {
    if (!Positive(spacing)) return 0;
    int count = 0;
    for (double x = spacing / 2; x < kStripLength && count < 1000; x += spacing) ++count;
    return count;
}

SectionGeometry SectionGeometryOf(const SectionFigure& figure, std::size_t layout,
                                  std::string title) {
    SectionGeometry g;
    g.title = std::move(title);
    if (layout >= figure.layouts.size()) return g;
    const FigureLayout& chosen = figure.layouts[layout];
    // As the sheet draws it: a layout of another design in its own section.
    const SectionFigure f = FigureForLayout(figure, layout);
    g.caption = chosen.caption;
    g.barsPerMetre = BarsPerMetre(chosen.bars.spacing);
    g.cover = f.cover;
    g.h0 = f.h0;
    g.mainMark = LayoutBarMark(chosen, chosen.bars, chosen.grade);
    g.mainDiameter = chosen.bars.diameter;
    if (f.distribution) {
        g.distributionMark = LayoutBarMark(chosen, *f.distribution, 1);
        g.distributionDiameter = f.distribution->diameter;
    }
    if (!Positive(f.width) || !Positive(f.height) || !std::isfinite(f.wallWidth) ||
        !std::isfinite(f.cover))
        return g;
    g.drawable = true;
    LayOutCrossSection(f, chosen.bars, g);
    LayOutStrip(f, chosen.bars, g);
    return g;
}

std::string CalloutText(const SectionGeometry& geometry, CalloutBars bars) {
    if (bars == CalloutBars::Main) return geometry.mainMark + " 受力筋";
    return geometry.distributionMark.value_or("") + " 分布筋";
}

std::string DimensionText(const SectionDimension& dimension) {
    return FormatPlainNumber(dimension.value) + (dimension.raised ? kRaisedNote : "");
}

std::string CrossSectionCaption(const SectionGeometry& geometry) {
    if (geometry.blinding.Empty()) return "横截面（尺寸 mm）";
    return "横截面（尺寸 mm；垫层 " + FormatPlainNumber(kBlindingDepth) + " 厚，每边宽出 " +
           FormatPlainNumber(kBlindingProjection) + "）";
}

}  // namespace tavrel
