// A drawing for CAD as lines, circles, texts and dimensions on the four
// layers 轮廓, 钢筋, 标注 and 文字, and its DXF file (R2000 through dxflib).
// The section and the schedule build one; only dxf_drawing.cpp knows the
// library.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "whole_file.h"

namespace tavrel::exports {

enum class DxfLayer { Outline, Bars, Dimensions, Texts };

struct DxfLayerInfo {
    DxfLayer layer;
    const char* name;
    int colour;  // CAD's colour number: 7 black on white, 1 red, 3 green, 4 cyan
};

inline constexpr DxfLayerInfo kDxfLayers[] = {
    {DxfLayer::Outline, "轮廓", 7},
    {DxfLayer::Bars, "钢筋", 1},
    {DxfLayer::Dimensions, "标注", 3},
    {DxfLayer::Texts, "文字", 4},
};

struct DxfLine {
    DxfLayer layer;
    double x1, y1, x2, y2;
};

struct DxfCircle {
    DxfLayer layer;
    double x, y, radius;
};

struct DxfText {
    enum class Align { Left, Centre, Right };
    DxfLayer layer;
    double x, y;  // the baseline's left end, centre or right end; the middle for `middle`
    double height;
    std::string text;  // UTF-8
    Align align = Align::Left;
    bool middle = false;  // x, y is the text's centre line rather than its baseline
};

// A linear dimension between two points, measured along x (horizontal) or
// y; its line at `at` (a y for a horizontal one, an x for a vertical one).
// `text` empty shows the measurement; "<>（加高）" adds to it.
struct DxfDimension {
    double x1, y1, x2, y2;
    bool vertical = false;
    double at = 0;
    std::string text;
};

struct DxfDrawing {
    // Sizes on paper (text, arrows) times the scale give model units: a
    // section at full size in mm plotted at 1:20 has scale 20.
    double scale = 1;
    std::vector<DxfLine> lines;
    std::vector<DxfCircle> circles;
    std::vector<DxfText> texts;
    std::vector<DxfDimension> dimensions;
};

// Adds `part` to `drawing`, every length times `scale`, then moved by (dx, dy).
void AppendScaled(DxfDrawing& drawing, const DxfDrawing& part, double scale, double dx, double dy);

// The dimensions' text height on paper, mm.
inline constexpr double kDimensionText = 2.5;

// The drawing's DXF R2000 text: code page 936 ($DWGCODEPAGE ANSI_936),
// millimetres ($INSUNITS 4), every Chinese text and layer name in code page
// 936 and a character that code page lacks as \U+XXXX. Throws
// FileWriteError naming `target` when the library cannot write, or when a
// coordinate lies beyond any drawing (1000 km) or is not a number.
std::string DxfBytes(const DxfDrawing& drawing, const std::filesystem::path& target);

// DxfBytes into the file, whole or not at all (WriteWholeFile, a device or
// FIFO as `streams` says); throws FileWriteError.
void WriteDxf(const std::filesystem::path& path, const DxfDrawing& drawing,
              StreamTargets streams = StreamTargets::Refuse);

// A text's width on paper at height 1, on the generous side: CAD programs
// and renderers scale a TrueType font so that its capitals are the text's
// height, which makes a Chinese character about 1.35 heights wide and a
// digit or Latin letter up to 0.9.
double TextWidth(const std::string& text);

}  // namespace tavrel::exports
