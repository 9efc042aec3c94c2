#include "checks.h"

#include <algorithm>
#include <cmath>

#include "failure.h"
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

double ClearCover(double cover, double diameter) { return cover - diameter / 2; }

std::span<const double> MainDiameters(int grade) {
    if (grade == 1) return kGradeIDiameters;
    return kGradeIIDiameters;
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
                                                  double requiredArea, double cover,
                                                  const CheckSettings& settings) {
    const double area = ProvidedArea(layout);
    return {
        Judge(Rule::MainDiameter, layout.diameter, kMinimumMainDiameter),
        Judge(Rule::MainSpacingMax, layout.spacing, kMaximumMainSpacing),
        Judge(Rule::MainSpacingMin, layout.spacing, kMinimumMainSpacing),
        Judge(Rule::MinimumArea, area, minimumArea),
        Judge(Rule::CalculatedArea, area, requiredArea),
        Judge(Rule::Cover, ClearCover(cover, layout.diameter), MinimumCover(settings)),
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
    for (const double d : diameters) {
        // Spacings are whole multiples of 10 mm, so counting down stays exact;
        // closer spacings of this diameter only give more.
        for (double s = widest; s >= kMinimumMainSpacing; s -= kSpacingStep) {
            const BarLayout layout{d, s};
            const double area = ProvidedArea(layout);
            if (area >= target) return Suggestion{layout, area};
        }
    }
    return std::nullopt;
}

std::optional<Suggestion> SuggestMainBars(int grade, double targetArea, double largestDiameter) {
    const std::span<const double> all = MainDiameters(grade);
    const auto end = std::upper_bound(all.begin(), all.end(), largestDiameter);
    return SuggestLayout(all.first(static_cast<std::size_t>(end - all.begin())),
                         kMaximumMainSpacing, targetArea);
}

double LargestDiameterForCover(double cover, const CheckSettings& settings) {
    return 2 * (cover - MinimumCover(settings));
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

namespace {

// The footing height, a multiple of 50 mm, at which `largest` (the grade's
// largest bars at 100 mm) reaches the area: the calculated area falls as
// h0 grows (A = M / 0.9 / f_y / h0), while the minimum 0.15 % x 1000 x h
// rises with it. 0 when the minimum outgrows the bars first.
double HeightNeeded(const RowCheck& check, double requiredArea, double largest) {
    if (!(largest > 0) || !(check.h0 > 0)) return 0;
    const double h0 = std::max(check.h0, requiredArea * check.h0 / largest);
    const double height = 50 * std::ceil((h0 + check.cover) / 50);
    return MinimumArea(height) <= largest ? height : 0;
}

}  // namespace

std::optional<RowCheck> CheckRow(const ResultRow& row, const RowLayouts& layouts, double cover,
                                 const SlotDesign& design, const CheckSettings& settings) {
    if (settings.rules == RuleSet::None) return std::nullopt;
    RowCheck check;
    check.width = row.width.NumberValue();
    check.h0 = row.h0.NumberValue();
    check.height = check.h0 + cover;
    check.pass = design.pass;
    check.designHeight = design.height;
    // Unraised, h0 is exactly h - c, so h0 + c gives back the range's height.
    check.raised = design.pass != 0 && check.height > design.height;
    check.edgeHeight = Judge(Rule::EdgeHeight, check.height, kMinimumEdgeHeight);
    if (check.width >= kStaggeredFromWidth)
        check.staggeredLength = kStaggeredLengthShare * check.width;
    check.minimumArea = MinimumArea(check.height);
    check.cover = cover;
    check.minimumCover = MinimumCover(settings);
    const double largestForCover = LargestDiameterForCover(cover, settings);

    const auto checkGrade = [&](int number, const Cell& area,
                                const std::array<BarLayout, 3>& bars) {
        GradeCheck grade;
        grade.requiredArea = area.NumberValue();
        grade.targetArea = std::max(grade.requiredArea, check.minimumArea);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            LayoutCheck& layout = grade.layouts[i];
            layout.layout = bars[i];
            layout.area = ProvidedArea(bars[i]);
            layout.verdicts =
                CheckMainBars(bars[i], check.minimumArea, grade.requiredArea, cover, settings);
        }
        grade.suggestion = SuggestMainBars(number, grade.targetArea, largestForCover);
        if (grade.suggestion) return grade;
        const std::span<const double> diameters = MainDiameters(number);
        if (const std::optional<Suggestion> anyCover =
                SuggestMainBars(number, grade.targetArea, diameters.back())) {
            grade.coverNeeded = check.minimumCover + anyCover->layout.diameter / 2;
        } else {
            grade.heightNeeded = HeightNeeded(
                check, grade.requiredArea, ProvidedArea({diameters.back(), kMinimumMainSpacing}));
        }
        return grade;
    };
    check.gradeI = checkGrade(1, row.steelAreaI, layouts.gradeI);
    check.gradeII = checkGrade(2, row.steelAreaII, layouts.gradeII);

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
    const ResultRow& row = record.rows.at(index);
    SlotDesign design;
    try {
        design =
            record
                .slotRecords[static_cast<std::size_t>(CheckedSlotOfWidth(row.width.NumberValue()))]
                .design;
    } catch (const CalculationFailure&) {
    }
    return CheckRow(row, record.layouts.at(index), record.inputs.cover, design, settings);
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
