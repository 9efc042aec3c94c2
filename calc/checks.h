// Detailing checks of a footing row against today's rules for the bottom
// bars of a strip footing under a wall (GB 50007-2011, clause 8.2.1), and
// the layouts that would satisfy them. Nothing here changes a row: the
// verdicts and suggestions stand beside the design's own results.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bar_layout.h"
#include "run_record.h"

namespace tavrel {

enum class RuleSet { None, Gb50007_2011 };

// What the engineer chose; the window remembers it between starts.
struct CheckSettings {
    RuleSet rules = RuleSet::Gb50007_2011;
    // A lean-concrete blinding layer under the footing allows the smaller cover.
    bool blindingLayer = true;

    friend bool operator==(const CheckSettings&, const CheckSettings&) = default;
};

// The rule set's name on the command line and in the settings file:
// "gb50007-2011" or "none".
std::string_view RuleSetKey(RuleSet rules);
std::optional<RuleSet> RuleSetFromKey(std::string_view key);

// The clause's numbers, per metre of footing length.
inline constexpr double kMinimumEdgeHeight = 200;           // mm, 8.2.1-1
inline constexpr double kMinimumMainDiameter = 10;          // mm
inline constexpr double kMinimumMainSpacing = 100;          // mm
inline constexpr double kMaximumMainSpacing = 200;          // mm
inline constexpr double kMinimumSteelPerTenThousand = 15;   // 0.15 % of 1000 x h
inline constexpr double kMinimumCoverWithBlinding = 40;     // mm
inline constexpr double kMinimumCoverWithoutBlinding = 70;  // mm
inline constexpr double kMinimumDistributionDiameter = 8;   // mm
inline constexpr double kMaximumDistributionSpacing = 300;  // mm
inline constexpr double kDistributionSharePercent = 15;     // of the main bars' area
// From this width on the main bars may be cut to 0.9 b and placed staggered
// (8.2.1-5).
inline constexpr double kStaggeredFromWidth = 2500;  // mm
inline constexpr double kStaggeredLengthShare = 0.9;

// What the suggestions choose from: the bar sizes that are rolled, spacings
// in 10 mm steps. Plain round bars (grade I) are rolled up to 22 mm only;
// ribbed bars (grade II) go on to 25, 28 and 32 mm.
inline constexpr std::array<double, 7> kGradeIDiameters = {10, 12, 14, 16, 18, 20, 22};
inline constexpr std::array<double, 10> kGradeIIDiameters = {10, 12, 14, 16, 18,
                                                             20, 22, 25, 28, 32};
inline constexpr std::array<double, 3> kDistributionDiameters = {8, 10, 12};
inline constexpr double kSpacingStep = 10;  // mm

// The diameters a grade (1 or 2) is rolled in.
std::span<const double> MainDiameters(int grade);

// Steel area of the layout in mm^2 per metre, 1000 x 3.1415926 x d x d / 4 / s,
// one operation at a time, rounded half up to whole mm^2. Every rule and
// every choice below compares these whole areas, the figures an engineer
// reads in a bar table and on the sheet, so that a shown "462 >= 462" never
// fails by a fraction nobody sees. A spacing of 0 (what the layout choice
// shows for absurd areas) places no bars at all and counts as no area.
double ProvidedArea(const BarLayout& layout);

// 0.15 % of the section 1000 x h, in mm^2 per metre: (1000 x h x 15) / 10000.
// Whole numbers up to the last division, so the result is the nearest double
// to the exact minimum (450 for h = 300, 463.5 for h = 309).
double MinimumArea(double height);

// The cover the rule set asks for: 40 mm with a blinding layer, 70 without.
// It is a clear cover, from the underside to the bars' surface.
double MinimumCover(const CheckSettings& settings);

// c is measured to the bars' centres (h0 = h - c), so the concrete below
// bars of diameter d is c - d / 2.
double ClearCover(double cover, double diameter);

// One rule, one comparison of the form value >= limit or value <= limit.
enum class Rule {
    MainDiameter,          // d >= 10
    MainSpacingMax,        // s <= 200
    MainSpacingMin,        // s >= 100
    MinimumArea,           // As >= 0.15 % x 1000 x h
    CalculatedArea,        // As >= the row's calculated As
    Cover,                 // clear cover c - d / 2 >= 40 (70 without blinding)
    EdgeHeight,            // h >= 200 (the footing's, not a layout's)
    DistributionDiameter,  // d >= 8
    DistributionSpacing,   // s <= 300
    DistributionArea,      // As >= 15 % of the main bars' As
};

// True for the rules of the form value <= limit.
bool IsUpperLimit(Rule rule);

struct RuleVerdict {
    Rule rule = Rule::MainDiameter;
    double value = 0;  // what the layout or the row has
    double limit = 0;  // what the rule asks for
    bool passes = false;
    // How far the value misses the limit; 0 when it passes.
    double Miss() const;
};

RuleVerdict Judge(Rule rule, double value, double limit);

// The verdicts on one main layout: diameter, both spacing limits, minimum
// area, calculated area, clear cover, in that order.
inline constexpr std::size_t kMainRules = 6;
std::array<RuleVerdict, kMainRules> CheckMainBars(const BarLayout& layout, double minimumArea,
                                                  double requiredArea, double cover,
                                                  const CheckSettings& settings);

// The verdicts on distribution bars: diameter, spacing, area, in that order.
inline constexpr std::size_t kDistributionRules = 3;
std::array<RuleVerdict, kDistributionRules> CheckDistributionBars(const BarLayout& layout,
                                                                  double mainArea);

// 15 % of the main bars' area (a whole number of mm^2): (A x 15) / 100.
double DistributionTarget(double mainArea);

// A layout chosen to satisfy the rules, with its area as ProvidedArea gives it.
struct Suggestion {
    BarLayout layout;
    double area = 0;

    friend bool operator==(const Suggestion&, const Suggestion&) = default;
};

// The smallest of the diameters given (in ascending order) that reaches
// `target` at a spacing of at least 100 mm, at the largest such spacing, a
// multiple of 10 mm not above `widest`: a schedule's diameters then grow
// steadily with the area instead of jumping between neighbours. Empty when
// even the largest bars at 100 mm fall short.
std::optional<Suggestion> SuggestLayout(std::span<const double> diameters, double widest,
                                        double target);

// Main bars of `grade` (1 or 2) for `targetArea`, of no diameter above
// `largestDiameter` (the largest whose clear cover passes).
std::optional<Suggestion> SuggestMainBars(int grade, double targetArea, double largestDiameter);

// The largest diameter whose clear cover c - d / 2 meets the minimum.
double LargestDiameterForCover(double cover, const CheckSettings& settings);

// Distribution bars for main bars of area `mainArea`.
std::optional<Suggestion> SuggestDistributionBars(double mainArea);

// One of the row's six design layouts and how it fares.
struct LayoutCheck {
    BarLayout layout;
    double area = 0;  // ProvidedArea
    std::array<RuleVerdict, kMainRules> verdicts{};
    bool Passes() const;
};

// One grade's three design layouts and the suggestion for its area.
struct GradeCheck {
    double requiredArea = 0;  // the row's steel area
    double targetArea = 0;    // the larger of the required and the minimum area
    std::array<LayoutCheck, 3> layouts;
    std::optional<Suggestion> suggestion;  // empty: no layout satisfies the rules
    // Why there is none, as what would mend it (0: not this reason):
    // the c that the bars the area needs would want for their clear cover,
    double coverNeeded = 0;
    // or, when even the grade's largest bars at 100 mm fall short, a
    // footing height (a multiple of 50 mm) at which they would reach the
    // area, its minimum included; 0 also when no height helps.
    double heightNeeded = 0;
};

struct RowCheck {
    double width = 0;
    double h0 = 0;      // the row's effective depth, mm
    double height = 0;  // h = h0 + c, mm
    // The height its range designed it with; when the shear check raised
    // h0 above that height less c, the footing has to be `height` high.
    int pass = 0;  // the range pass, 1 to 3; 0: not known
    double designHeight = 0;
    bool raised = false;
    RuleVerdict edgeHeight;  // h >= 200
    // From 2500 mm on: the 0.9 b to which the main bars may be cut,
    // staggered; 0 below.
    double staggeredLength = 0;
    double minimumArea = 0;  // mm^2 per metre
    double cover = 0;
    double minimumCover = 0;
    GradeCheck gradeI, gradeII;
    // The main bars the distribution bars go with: the larger of the two
    // suggestions, so that they serve whichever grade is built; 0 when
    // neither grade has one, and then there is no distribution suggestion.
    double mainAreaForDistribution = 0;
    std::optional<Suggestion> distribution;

    // How many of the six design layouts satisfy every rule.
    int PassingLayouts() const;
};

// The checks of a listed row, with its layouts as the run chose them, under
// the run's cover, designed as `design` says. Empty when the settings check
// nothing.
std::optional<RowCheck> CheckRow(const ResultRow& row, const RowLayouts& layouts, double cover,
                                 const SlotDesign& design, const CheckSettings& settings);

// The checks of the record's row `index`.
std::optional<RowCheck> CheckRow(const RunRecord& record, std::size_t index,
                                 const CheckSettings& settings);

// The checks of every listed row of the record, in order; none when the
// settings check nothing.
std::vector<RowCheck> CheckRows(const RunRecord& record, const CheckSettings& settings);

}  // namespace tavrel
