#include "checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "bar_layout.h"
#include "number_rules.h"

namespace tavrel {
namespace {

// The layout choice's stand-in for "spacing above 300 mm".
constexpr BarLayout kMinimumLayoutBars = {kMinimumLayoutDiameter, kMinimumLayoutSpacing};

// Digits of a layout text after its sign blank: " 150" -> 150.
std::optional<double> ParseSignedWhole(std::string_view text) {
    if (text.size() < 2 || text.front() != ' ') return std::nullopt;
    int value = 0;
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || *first == '-' || *first == '+')
        return std::nullopt;
    return value;
}

}  // namespace

std::string_view RuleSetKey(RuleSet rules) {
    return rules == RuleSet::None ? "none" : "gb50007-2011";
}

std::optional<RuleSet> RuleSetFromKey(std::string_view key) {
    for (RuleSet rules : {RuleSet::Gb50007_2011, RuleSet::None})
        if (RuleSetKey(rules) == key) return rules;
    return std::nullopt;
}

std::string_view RuleSetCaption(RuleSet rules) {
    return rules == RuleSet::None ? "不检查" : "GB 50007-2011";
}

std::optional<BarLayout> ParseLayoutText(std::string_view text) {
    if (text == kMinimumLayout) return kMinimumLayoutBars;
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    const auto diameter = ParseSignedWhole(text.substr(0, at));
    const auto spacing = ParseSignedWhole(text.substr(at + 1));
    if (!diameter || !spacing) return std::nullopt;
    return BarLayout{*diameter, *spacing};
}

std::string LayoutText(const BarLayout& layout) {
    return FormatSignedNumber(layout.diameter) + "@" + FormatSignedNumber(layout.spacing);
}

double ProvidedArea(const BarLayout& layout) {
    if (layout.spacing <= 0) return 0;
    double area = 1000 * 3.1415926;
    area = area * layout.diameter;
    area = area * layout.diameter;
    area = area / 4;
    area = area / layout.spacing;
    return std::floor(area + 0.5);
}

double MinimumArea(double height) {
    double area = 1000 * height;
    area = area * kMinimumSteelPerTenThousand;
    return area / 10000;
}

double MinimumCover(const CheckSettings& settings) {
    return settings.blindingLayer ? kMinimumCoverWithBlinding : kMinimumCoverWithoutBlinding;
}

bool IsUpperLimit(Rule rule) {
    return rule == Rule::MainSpacingMax || rule == Rule::DistributionSpacing;
}

double RuleVerdict::Miss() const {
    if (passes) return 0;
    return IsUpperLimit(rule) ? value - limit : limit - value;
}

RuleVerdict Judge(Rule rule, double value, double limit) {
    const bool passes = IsUpperLimit(rule) ? value <= limit : value >= limit;
    return {rule, value, limit, passes};
}

std::array<RuleVerdict, kMainRules> CheckMainBars(const BarLayout& layout, double minimumArea,
                                                  double cover, const CheckSettings& settings) {
    return {
        Judge(Rule::MainDiameter, layout.diameter, kMinimumMainDiameter),
        Judge(Rule::MainSpacingMax, layout.spacing, kMaximumMainSpacing),
        Judge(Rule::MainSpacingMin, layout.spacing, kMinimumMainSpacing),
        Judge(Rule::MinimumArea, ProvidedArea(layout), minimumArea),
        Judge(Rule::Cover, cover, MinimumCover(settings)),
    };
}

double DistributionTarget(double mainArea) {
    return mainArea * kDistributionSharePercent / 100;
}

std::array<RuleVerdict, kDistributionRules> CheckDistributionBars(const BarLayout& layout,
                                                                  double mainArea) {
    return {
        Judge(Rule::DistributionDiameter, layout.diameter, kMinimumDistributionDiameter),
        Judge(Rule::DistributionSpacing, layout.spacing, kMaximumDistributionSpacing),
        Judge(Rule::DistributionArea, ProvidedArea(layout), DistributionTarget(mainArea)),
    };
}

std::optional<Suggestion> SuggestLayout(std::span<const double> diameters, double widest,
                                        double target) {
    std::optional<Suggestion> best;
    for (const double d : diameters) {
        // Spacings are whole multiples of 10 mm, so counting down stays exact.
        for (double s = widest; s >= kMinimumMainSpacing; s -= kSpacingStep) {
            const BarLayout layout{d, s};
            const double area = ProvidedArea(layout);
            if (area < target) continue;
            // Closer spacings of this diameter only give more.
            if (!best || area < best->area || (area == best->area && s > best->layout.spacing))
                best = Suggestion{layout, area};
            break;
        }
    }
    return best;
}

std::optional<Suggestion> SuggestMainBars(double requiredArea, double minimumArea) {
    return SuggestLayout(kMainDiameters, kMaximumMainSpacing,
                         std::max(requiredArea, minimumArea));
}

std::optional<Suggestion> SuggestDistributionBars(double mainArea) {
    return SuggestLayout(kDistributionDiameters, kMaximumDistributionSpacing,
                         DistributionTarget(mainArea));
}

bool LayoutCheck::Passes() const {
    for (const RuleVerdict& verdict : verdicts)
        if (!verdict.passes) return false;
    return true;
}

int RowCheck::PassingLayouts() const {
    int passing = 0;
    for (const GradeCheck* grade : {&gradeI, &gradeII})
        for (const LayoutCheck& layout : grade->layouts) passing += layout.Passes() ? 1 : 0;
    return passing;
}

std::optional<RowCheck> CheckRow(const ResultRow& row, double cover,
                                 const CheckSettings& settings) {
    if (settings.rules == RuleSet::None) return std::nullopt;
    RowCheck check;
    check.width = row.width.NumberValue();
    check.h0 = row.h0.NumberValue();
    check.height = check.h0 + cover;
    check.minimumArea = MinimumArea(check.height);
    check.cover = cover;
    check.minimumCover = MinimumCover(settings);

    const auto checkGrade = [&](const Cell& area, const std::array<const Cell*, 3>& texts) {
        GradeCheck grade;
        grade.requiredArea = area.NumberValue();
        grade.targetArea = std::max(grade.requiredArea, check.minimumArea);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            LayoutCheck& layout = grade.layouts[i];
            layout.text = texts[i]->TextValue();
            const auto bars = ParseLayoutText(layout.text);
            if (!bars) throw std::invalid_argument("not a bar layout: '" + layout.text + "'");
            layout.layout = *bars;
            layout.area = ProvidedArea(*bars);
            layout.verdicts = CheckMainBars(*bars, check.minimumArea, cover, settings);
        }
        grade.suggestion = SuggestMainBars(grade.requiredArea, check.minimumArea);
        return grade;
    };
    check.gradeI = checkGrade(row.steelAreaI, {&row.layoutI1, &row.layoutI2, &row.layoutI3});
    check.gradeII = checkGrade(row.steelAreaII, {&row.layoutII1, &row.layoutII2, &row.layoutII3});

    for (const GradeCheck* grade : {&check.gradeI, &check.gradeII})
        if (grade->suggestion)
            check.mainAreaForDistribution =
                std::max(check.mainAreaForDistribution, grade->suggestion->area);
    if (check.mainAreaForDistribution > 0)
        check.distribution = SuggestDistributionBars(check.mainAreaForDistribution);
    return check;
}

}  // namespace tavrel
