#include "checks.h"

#include <algorithm>
#include <cmath>

#include "number_rules.h"

namespace tavrel {

std::string_view RuleSetKey(RuleSet rules) {
    return rules == RuleSet::None ? "none" : "gb50007-2011";
}

std::optional<RuleSet> RuleSetFromKey(std::string_view key) {
    for (RuleSet rules : {RuleSet::Gb50007_2011, RuleSet::None})
        if (RuleSetKey(rules) == key) return rules;
    return std::nullopt;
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

double DistributionTarget(double mainArea) { return mainArea * kDistributionSharePercent / 100; }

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
    return SuggestLayout(kMainDiameters, kMaximumMainSpacing, std::max(requiredArea, minimumArea));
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

std::optional<RowCheck> CheckRow(const ResultRow& row, const RowLayouts& layouts, double cover,
                                 const CheckSettings& settings) {
    if (settings.rules == RuleSet::None) return std::nullopt;
    RowCheck check;
    check.width = row.width.NumberValue();
    check.h0 = row.h0.NumberValue();
    check.height = check.h0 + cover;
    check.minimumArea = MinimumArea(check.height);
    check.cover = cover;
    check.minimumCover = MinimumCover(settings);

    const auto checkGrade = [&](const Cell& area, const std::array<BarLayout, 3>& bars) {
        GradeCheck grade;
        grade.requiredArea = area.NumberValue();
        grade.targetArea = std::max(grade.requiredArea, check.minimumArea);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            LayoutCheck& layout = grade.layouts[i];
            layout.layout = bars[i];
            layout.area = ProvidedArea(bars[i]);
            layout.verdicts = CheckMainBars(bars[i], check.minimumArea, cover, settings);
        }
        grade.suggestion = SuggestMainBars(grade.requiredArea, check.minimumArea);
        return grade;
    };
    check.gradeI = checkGrade(row.steelAreaI, layouts.gradeI);
    check.gradeII = checkGrade(row.steelAreaII, layouts.gradeII);

    for (const GradeCheck* grade : {&check.gradeI, &check.gradeII})
        if (grade->suggestion)
            check.mainAreaForDistribution =
                std::max(check.mainAreaForDistribution, grade->suggestion->area);
    if (check.mainAreaForDistribution > 0)
        check.distribution = SuggestDistributionBars(check.mainAreaForDistribution);
    return check;
}

std::optional<RowCheck> CheckRow(const RunRecord& record, std::size_t index,
                                 const CheckSettings& settings) {
    return CheckRow(record.rows.at(index), record.layouts.at(index), record.inputs.cover, settings);
}

std::vector<RowCheck> CheckRows(const RunRecord& record, const CheckSettings& settings) {
    std::vector<RowCheck> checks;
    if (settings.rules == RuleSet::None) return checks;
    checks.reserve(record.rows.size());
    for (std::size_t i = 0; i < record.rows.size(); ++i)
        checks.push_back(*CheckRow(record, i, settings));
    return checks;
}

}  // namespace tavrel
