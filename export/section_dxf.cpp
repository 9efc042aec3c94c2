#include "section_dxf.h"

#include <algorithm>
#include <cmath>

#include "check_sheet.h"
#include "mark_run.h"
#include "number_rules.h"
#include "schedule_dxf.h"

namespace tavrel::exports {
namespace {

constexpr double kText = 3.5 * kSectionScale;            // texts and call-outs
constexpr double kTitleText = 5 * kSectionScale;         // the title
constexpr double kDimensionOffset = 15 * kSectionScale;  // object to dimension line
// The blinding layer: 100 mm of lean concrete, 100 mm wider each side.
constexpr double kBlindingDepth = 100;
constexpr double kBlindingProjection = 100;
// Room kept each side of a section for its dimensions' texts.
constexpr double kSideRoom = 40 * kSectionScale;

bool Positive(double value) { return std::isfinite(value) && value > 0; }

void Rectangle(DxfDrawing& d, double x1, double y1, double x2, double y2) {
    d.lines.push_back({DxfLayer::Outline, x1, y1, x2, y1});
    d.lines.push_back({DxfLayer::Outline, x2, y1, x2, y2});
    d.lines.push_back({DxfLayer::Outline, x2, y2, x1, y2});
    d.lines.push_back({DxfLayer::Outline, x1, y2, x1, y1});
}

// The wall's foot: its two faces up to `top`, where a break line says that
// it goes on upward.
void Wall(DxfDrawing& d, double left, double right, double bottom, double top) {
    d.lines.push_back({DxfLayer::Outline, left, bottom, left, top});
    d.lines.push_back({DxfLayer::Outline, right, bottom, right, top});
    const double mid = (left + right) / 2;
    const double zig = std::min((right - left) / 6, (top - bottom) / 3);
    const double points[][2] = {
        {left, top},      {mid - zig, top}, {mid - zig / 2, top + zig}, {mid + zig / 2, top - zig},
        {mid + zig, top}, {right, top}};
    for (std::size_t i = 0; i + 1 < std::size(points); ++i)
        d.lines.push_back(
            {DxfLayer::Outline, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]});
}

// A call-out: a leader straight up from a bar to `elbowY`, a shoulder the
// text's length to the left or right, the text standing on the shoulder.
// Returns the shoulder's far end.
double Callout(DxfDrawing& d, double x, double y, double elbowY, const std::string& text,
               bool toLeft) {
    const double length = TextWidth(text) * kText + kText;
    const double end = toLeft ? x - length : x + length;
    d.lines.push_back({DxfLayer::Texts, x, y, x, elbowY});
    d.lines.push_back({DxfLayer::Texts, x, elbowY, end, elbowY});
    d.texts.push_back({DxfLayer::Texts, std::min(x, end) + kText / 2, elbowY + kText / 3, kText,
                       text, DxfText::Align::Left});
    return end;
}

}  // namespace

SectionExtent AddSection(DxfDrawing& d, const SectionToDraw& section, double x0) {
    // As the sheet draws it: a layout of another design in its own section.
    const SectionFigure f = section.layout < section.figure.layouts.size()
                                ? FigureForLayout(section.figure, section.layout)
                                : section.figure;
    const double b = f.width, h = f.height, c = f.cover, a = std::max(f.wallWidth, 0.0);
    if (!Positive(b) || !Positive(h) || !std::isfinite(c) || !std::isfinite(f.wallWidth) ||
        section.layout >= f.layouts.size()) {
        d.texts.push_back({DxfLayer::Texts, x0, 0, kTitleText, section.title});
        d.texts.push_back({DxfLayer::Texts, x0, -2 * kTitleText, kText, "尺寸无法按比例绘出"});
        return {x0, x0 + std::max(TextWidth(section.title) * kTitleText, 2000.0)};
    }
    const FigureLayout& chosen = f.layouts[section.layout];
    const double projection = f.blinding ? kBlindingProjection : 0;
    const double bottom = f.blinding ? -kBlindingDepth : 0;
    double left = x0 - projection - kSideRoom;
    double right = x0 + b + projection + kSideRoom;

    Rectangle(d, x0, 0, x0 + b, h);
    if (f.blinding) Rectangle(d, x0 - projection, bottom, x0 + b + projection, 0);
    // The wall stands centred on the footing, cut off at 0.6 of its height.
    const double wallLeft = x0 + b / 2 - a / 2, wallRight = x0 + b / 2 + a / 2;
    const double wallTop = h + h * 0.6;
    if (Positive(a)) Wall(d, wallLeft, wallRight, h, wallTop);

    // b under everything, the wall's a above it, h to the left, h0 and c
    // (to the bars' centres) to the right.
    d.dimensions.push_back({x0, bottom, x0 + b, bottom, false, bottom - kDimensionOffset, ""});
    if (Positive(a))
        d.dimensions.push_back(
            {wallLeft, wallTop, wallRight, wallTop, false, wallTop + kDimensionOffset, ""});
    d.dimensions.push_back(
        {x0, 0, x0, h, true, x0 - projection - kDimensionOffset, f.raised ? "<>（加高）" : ""});

    // The call-outs' shoulders above the footing, clear of its top edge.
    const double elbowY = h + 2 * kText;
    if (c > 0 && c < h && b > 2 * c) {
        const double right0 = x0 + b + projection + kDimensionOffset;
        d.dimensions.push_back({x0 + b, c, x0 + b, h, true, right0, ""});
        d.dimensions.push_back({x0 + b, 0, x0 + b, c, true, right0, ""});

        // The main bars across the footing at the cover, stopping at the
        // cover from each side.
        d.lines.push_back({DxfLayer::Bars, x0 + c, c, x0 + b - c, c});
        const double mainX = x0 + c + (std::min(wallLeft, x0 + b / 2) - x0 - c) * 0.4;
        const std::string mainText = LayoutBarMark(chosen, chosen.bars, chosen.grade) + " 受力筋";
        left = std::min(left, Callout(d, mainX, c, elbowY, mainText, true) - kText);

        // The distribution bars along the wall, cut, lying on the main bars.
        if (f.distribution && Positive(f.distribution->spacing)) {
            const BarLayout& dist = *f.distribution;
            const double radius = std::max(dist.diameter, 1.0) / 2;
            const double y = c + std::max(chosen.bars.diameter, 0.0) / 2 + radius;
            std::vector<double> at;
            for (double x = c; x <= b - c + 1e-9 && at.size() < 2000; x += dist.spacing)
                at.push_back(x0 + x);
            for (double x : at) d.circles.push_back({DxfLayer::Bars, x, y, radius});
            // The call-out names the dot nearest to 0.4 of the right overhang
            // in from the footing's edge, clear of the wall and the dimensions.
            const double aim = x0 + b - (x0 + b - std::max(wallRight, x0 + b / 2)) * 0.4;
            const double nearest = *std::min_element(at.begin(), at.end(), [&](double p, double q) {
                return std::abs(p - aim) < std::abs(q - aim);
            });
            const std::string text = LayoutBarMark(chosen, dist, 1) + " 分布筋";
            right = std::max(right, Callout(d, nearest, y + radius, elbowY, text, false) + kText);
        }
    }

    // The title under the width's dimension, the layout and scale under it.
    const double titleY = bottom - kDimensionOffset - 2.5 * kTitleText;
    d.texts.push_back(
        {DxfLayer::Texts, x0 + b / 2, titleY, kTitleText, section.title, DxfText::Align::Centre});
    d.texts.push_back({DxfLayer::Texts, x0 + b / 2, titleY - 1.8 * kText, kText,
                       chosen.caption + "　1:" + FormatPlainNumber(kSectionScale) + "（尺寸 mm）",
                       DxfText::Align::Centre});
    return {left, right};
}

std::string SectionTitle(const std::string& mark, double width) {
    return (mark.empty() ? "" : mark + " ") + "条形基础剖面 b = " + FormatPlainNumber(width);
}

std::optional<SectionToDraw> RunSection(const RunRecord& record, double width,
                                        const CheckSettings& checks) {
    const std::optional<CalculationSheet> sheet = BuildSheetWithChecks(record, width, checks);
    if (!sheet || !sheet->figure || sheet->figure->layouts.empty()) return std::nullopt;
    const std::size_t shown = std::min(sheet->figure->shown, sheet->figure->layouts.size() - 1);
    return SectionToDraw{*sheet->figure, shown, SectionTitle("", width)};
}

std::vector<SectionToDraw> ProjectSections(const project::Project& project) {
    std::vector<SectionToDraw> sections;
    for (const project::Mark& mark : project.marks) {
        std::optional<SectionToDraw> section =
            RunSection(project::MarkRun(mark), mark.width, project.checks);
        if (!section) continue;
        section->title = SectionTitle(mark.name, mark.width);
        // The schedule's main bars: the suggestion of the mark's grade (a
        // layout numbered 0), or its design layout 1 to 3.
        const int grade = mark.grade == project::BarGrade::I ? 1 : 2;
        const int number = static_cast<int>(mark.mainBars);  // Suggestion is 0
        const std::vector<FigureLayout>& layouts = section->figure.layouts;
        for (std::size_t i = 0; i < layouts.size(); ++i)
            if (layouts[i].grade == grade && layouts[i].number == number) section->layout = i;
        sections.push_back(std::move(*section));
    }
    return sections;
}

DxfDrawing SectionDrawing(const std::vector<SectionToDraw>& sections) {
    DxfDrawing drawing;
    drawing.scale = kSectionScale;
    double x = 0;
    for (const SectionToDraw& section : sections) {
        // Measured once on its own, so that its left reach starts where the
        // previous one's right reach ended.
        DxfDrawing scratch;
        const double reach = -AddSection(scratch, section, 0).left;
        x = AddSection(drawing, section, x + reach).right;
    }
    return drawing;
}

DxfDrawing ProjectDrawing(const project::Project& project) {
    DxfDrawing drawing = SectionDrawing(ProjectSections(project));
    double lowest = 0;
    for (const DxfLine& l : drawing.lines) lowest = std::min({lowest, l.y1, l.y2});
    for (const DxfText& t : drawing.texts) lowest = std::min(lowest, t.y);
    // The schedule's title stands a row above its top edge; a further 20 mm
    // on paper keeps it clear of the sections' titles.
    const double top = lowest - (kScheduleRow + 20) * kSectionScale;
    AppendScaled(drawing, ScheduleDrawing(project::ScheduleOf(project), "基础配筋表"),
                 kSectionScale, 0, top);
    return drawing;
}

void WriteSectionDxf(const std::filesystem::path& path, const std::vector<SectionToDraw>& sections,
                     StreamTargets streams) {
    WriteDxf(path, SectionDrawing(sections), streams);
}

}  // namespace tavrel::exports
