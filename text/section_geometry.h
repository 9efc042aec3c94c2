// A footing's section as geometry in millimetres, worked out once from its
// figure and drawn alike by every view: the page and the window paint it
// to their scale, the CAD file writes it at full size. A view adds only
// what belongs to its medium: its scale, the room its texts take, the
// thickness a bar needs to be seen.
//
// Two parts. The cross-section under the wall: x from the footing's left
// edge, y up from its underside. One metre of footing along the wall, where
// the main bars are cut and show as dots at their spacing: x along the wall
// from the metre's start, y up from the underside.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calculation_sheet.h"

namespace tavrel {

// The blinding layer under a footing: lean concrete this thick, this much
// wider than the footing each side. The drawings and the schedule's
// quantities take it from here.
inline constexpr double kBlindingDepth = 100;       // mm
inline constexpr double kBlindingProjection = 100;  // mm each side
// The wall is drawn cut off this far above the footing, in footing heights.
inline constexpr double kWallStubRatio = 0.6;
// The main bars' area is per metre of footing, so the view along the wall
// shows a metre.
inline constexpr double kStripLength = 1000;  // mm

// What a view writes where sizes cannot be drawn to scale.
inline constexpr const char* kNotToScaleText = "尺寸无法按比例绘出";

struct SectionPoint {
    double x = 0, y = 0;
};

// A rectangle by its bottom left corner and its size.
struct SectionBox {
    double x = 0, y = 0, width = 0, height = 0;
    double Right() const { return x + width; }
    double Top() const { return y + height; }
    bool Empty() const { return !(width > 0 && height > 0); }
};

struct SectionLine {
    SectionPoint from, to;
};

// A dimension: the two points it measures (on the outline or on the bars),
// the side its line stands on, and the number it shows.
struct SectionDimension {
    enum class Side { Above, Below, Left, Right };
    SectionPoint from, to;
    Side side = Side::Below;
    double value = 0;
    // A footing height the shear check raised: its value reads "1150（加高）".
    bool raised = false;
};

enum class CalloutBars { Main, Distribution };

// Where a call-out's leader starts: on the bars it names.
struct SectionCallout {
    CalloutBars bars = CalloutBars::Main;
    SectionPoint at;
};

struct SectionGeometry {
    // False for sizes that cannot be drawn to scale (no positive width or
    // height, no finite wall or cover) or a layout the figure lacks: a view
    // then writes the title, the caption and kNotToScaleText only.
    bool drawable = false;
    std::string title;    // "J-1 条形基础剖面 b = 1300"; empty where none is given
    std::string caption;  // the layout: "I 级 1： 8@ 70"
    int barsPerMetre = 0;
    // The section's own sizes, which the dimensions show: c to the bars'
    // centres and the effective depth h0 above them.
    double cover = 0, h0 = 0;

    // The bars as the layout's drawing marks them: "C10@170"; the
    // distribution bars' only where the figure has them.
    std::string mainMark;
    std::optional<std::string> distributionMark;

    // The cross-section.
    SectionBox footing;   // b by h
    SectionBox wall;      // a wide, centred, kWallStubRatio × h high; empty without a wall
    SectionBox blinding;  // empty without one
    // The main bars across the footing at the cover, stopping at the cover
    // from each side; none where the cover leaves no room for them.
    std::optional<SectionLine> mainBars;
    double mainDiameter = 0;
    // The distribution bars, cut, lying on the main bars at their spacing
    // from the cover on the left to the cover on the right.
    std::vector<SectionPoint> distributionDots;
    double distributionDiameter = 0;
    std::vector<SectionDimension> dimensions;  // b, a, h, then h0 and c to the bars
    // The main bars at 0.4 of the left overhang in from the edge, the
    // distribution dot nearest 0.4 of the right one, clear of the wall.
    std::vector<SectionCallout> callouts;

    // One metre along the wall.
    SectionBox strip;                              // 1000 by h
    std::vector<SectionPoint> stripBars;           // the main bars cut, the first half a spacing in
    std::optional<SectionLine> stripDistribution;  // along the metre, on the main bars
    std::vector<SectionDimension> stripDimensions;  // h, 1000, the spacing
    std::vector<SectionCallout> stripCallouts;      // the last main bar, the distribution bar's end
};

// How many bars at `spacing` mm lie in one metre of footing when the first
// sits half a spacing from the metre's start (so a metre holds 1000 / s
// bars, rounded). None for a spacing of 0 or less.
int BarsPerMetre(double spacing);

// The section of `figure` drawn with its layout `layout` (in the section
// FigureForLayout gives it), under `title`.
SectionGeometry SectionGeometryOf(const SectionFigure& figure, std::size_t layout,
                                  std::string title = {});

// "C10@170 受力筋", "A8@300 分布筋": a call-out's text.
std::string CalloutText(const SectionGeometry& geometry, CalloutBars bars);

// "1150（加高）": a dimension's value as the page writes it.
std::string DimensionText(const SectionDimension& dimension);

// The note a raised height's dimension carries after its value.
inline constexpr const char* kRaisedNote = "（加高）";

// "横截面（尺寸 mm；垫层 100 厚，每边宽出 100）": the cross-section's
// caption, naming the blinding where there is one.
std::string CrossSectionCaption(const SectionGeometry& geometry);

inline constexpr const char* kStripCaption = "沿墙方向 1 m：受力筋截面";

}  // namespace tavrel
