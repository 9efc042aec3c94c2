#include "section_dxf.h"

#include <algorithm>
#include <cmath>

#include "mark_run.h"
#include "number_rules.h"
#include "schedule_dxf.h"

namespace tavrel::exports {
namespace {

constexpr double kText = 3.5 * kSectionScale;            // texts and call-outs
constexpr double kTitleText = 5 * kSectionScale;         // the title
constexpr double kDimensionOffset = 15 * kSectionScale;  // object to dimension line
// Room kept each side of a section for its dimensions' texts.
constexpr double kSideRoom = 40 * kSectionScale;
// At full size a bar thinner than this would not show as a circle.
constexpr double kThinnestBar = 1;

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
    return AddSection(d, SectionGeometryOf(section.figure, section.layout, section.title), x0);
}

SectionExtent AddSection(DxfDrawing& d, const SectionGeometry& g, double x0) {
    if (!g.drawable) {
        d.texts.push_back({DxfLayer::Texts, x0, 0, kTitleText, g.title});
        d.texts.push_back({DxfLayer::Texts, x0, -2 * kTitleText, kText, kNotToScaleText});
        return {x0, x0 + std::max(TextWidth(g.title) * kTitleText, 2000.0)};
    }
    // What the dimensions and texts stand clear of: the blinding where there is one.
    const SectionBox& base = g.blinding.Empty() ? g.footing : g.blinding;
    const double bottom = base.y;
    double left = x0 + base.x - kSideRoom;
    double right = x0 + base.Right() + kSideRoom;

    Rectangle(d, x0, 0, x0 + g.footing.Right(), g.footing.Top());
    if (!g.blinding.Empty())
        Rectangle(d, x0 + g.blinding.x, g.blinding.y, x0 + g.blinding.Right(), g.blinding.Top());
    if (!g.wall.Empty()) Wall(d, x0 + g.wall.x, x0 + g.wall.Right(), g.wall.y, g.wall.Top());

    // The dimensions' lines 15 mm on paper beyond what they clear; the
    // width's extension lines from the blinding's underside rather than
    // through it. Only a dimension with a length: CAD has no dimension of
    // nothing.
    using Side = SectionDimension::Side;
    for (const SectionDimension& dim : g.dimensions) {
        if (!(std::abs(dim.to.x - dim.from.x) + std::abs(dim.to.y - dim.from.y) > 0)) continue;
        const std::string text = dim.raised ? std::string("<>") + kRaisedNote : "";
        switch (dim.side) {
            case Side::Below:
                d.dimensions.push_back({x0 + dim.from.x, bottom, x0 + dim.to.x, bottom, false,
                                        bottom - kDimensionOffset, text});
                break;
            case Side::Above:
                d.dimensions.push_back({x0 + dim.from.x, dim.from.y, x0 + dim.to.x, dim.to.y, false,
                                        dim.from.y + kDimensionOffset, text});
                break;
            case Side::Left:
                d.dimensions.push_back({x0 + dim.from.x, dim.from.y, x0 + dim.to.x, dim.to.y, true,
                                        x0 + base.x - kDimensionOffset, text});
                break;
            case Side::Right:
                d.dimensions.push_back({x0 + dim.from.x, dim.from.y, x0 + dim.to.x, dim.to.y, true,
                                        x0 + base.Right() + kDimensionOffset, text});
                break;
        }
    }

    if (g.mainBars)
        d.lines.push_back({DxfLayer::Bars, x0 + g.mainBars->from.x, g.mainBars->from.y,
                           x0 + g.mainBars->to.x, g.mainBars->to.y});
    const double radius = std::max(g.distributionDiameter, kThinnestBar) / 2;
    for (const SectionPoint& dot : g.distributionDots)
        d.circles.push_back({DxfLayer::Bars, x0 + dot.x, dot.y, radius});
    // The call-outs' shoulders above the footing, clear of its top edge: the
    // main bars' to the left, the distribution bars' from the top of their
    // dot to the right.
    const double elbowY = g.footing.Top() + 2 * kText;
    for (const SectionCallout& callout : g.callouts) {
        const std::string text = CalloutText(g, callout.bars);
        if (callout.bars == CalloutBars::Main)
            left = std::min(
                left, Callout(d, x0 + callout.at.x, callout.at.y, elbowY, text, true) - kText);
        else
            right = std::max(
                right,
                Callout(d, x0 + callout.at.x, callout.at.y + radius, elbowY, text, false) + kText);
    }

    // The title under the width's dimension, the layout and scale under it.
    const double titleY = bottom - kDimensionOffset - 2.5 * kTitleText;
    const double middle = x0 + g.footing.width / 2;
    d.texts.push_back(
        {DxfLayer::Texts, middle, titleY, kTitleText, g.title, DxfText::Align::Centre});
    d.texts.push_back({DxfLayer::Texts, middle, titleY - 1.8 * kText, kText,
                       g.caption + "　1:" + FormatPlainNumber(kSectionScale) + "（尺寸 mm）",
                       DxfText::Align::Centre});
    return {left, right};
}

std::string SectionTitle(const std::string& mark, double width) {
    return (mark.empty() ? "" : mark + " ") + "条形基础剖面 b = " + FormatPlainNumber(width);
}

std::optional<SectionToDraw> RunSection(const RunRecord& record, double width,
                                        const CheckSettings& checks,
                                        const std::vector<ChosenDesign>& designs) {
    const std::optional<CalculationSheet> sheet =
        SheetOfDesigns(record, width, checks, SheetDigits::Engineer, designs, nullptr);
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
