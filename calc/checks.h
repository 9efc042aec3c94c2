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
inline constexpr double kMinimumMainDiameter = 10;          // mm
inline constexpr double kMinimumMainSpacing = 100;          // mm
inline constexpr double kMaximumMainSpacing = 200;          // mm
inline constexpr double kMinimumSteelPerTenThousand = 15;   // 0.15 % of 1000 x h
inline constexpr double kMinimumCoverWithBlinding = 40;     // mm
inline constexpr double kMinimumCoverWithoutBlinding = 70;  // mm
inline constexpr double kMinimumDistributionDiameter = 8;   // mm
inline constexpr double kMaximumDistributionSpacing = 300;  // mm
inline constexpr double kDistributionSharePercent = 15;     // of the main bars' area

// What the suggestions choose from: the usual bar sizes, spacings in 10 mm steps.
inline constexpr std::array<double, 8> kMainDiameters = {10, 12, 14, 16, 18, 20, 22, 25};
inline constexpr std::array<double, 3> kDistributionDiameters = {8, 10, 12};
inline constexpr double kSpacingStep = 10;  // mm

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
double MinimumCover(const CheckSettings& settings);

// One rule, one comparison of the form value >= limit or value <= limit.
enum class Rule {
    MainDiameter,          // d >= 10
    MainSpacingMax,        // s <= 200
    MainSpacingMin,        // s >= 100
    MinimumArea,           // As >= 0.15 % x 1000 x h
    Cover,                 // c >= 40 (70 without blinding)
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
// area, cover, in that order.
inline constexpr std::size_t kMainRules = 5;
std::array<RuleVerdict, kMainRules> CheckMainBars(const BarLayout& layout, double minimumArea,
                                                  double cover, const CheckSettings& settings);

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

// Among the diameters given and the spacings `widest` down to 100 mm in
// 10 mm steps: the layout with the smallest area of at least `target`; of
// two with the same area, the one with the larger spacing (fewer bars to
// place). Empty when even the largest bars at 100 mm fall short.
std::optional<Suggestion> SuggestLayout(std::span<const double> diameters, double widest,
                                        double target);

// Main bars for a required area, at least `minimumArea`.
std::optional<Suggestion> SuggestMainBars(double requiredArea, double minimumArea);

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
};

struct RowCheck {
    double width = 0;
    double h0 = 0;           // the row's effective depth, mm
    double height = 0;       // h = h0 + c, mm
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
// the run's cover. Empty when the settings check nothing.
std::optional<RowCheck> CheckRow(const ResultRow& row, const RowLayouts& layouts, double cover,
                                 const CheckSettings& settings);

// The checks of the record's row `index`.
std::optional<RowCheck> CheckRow(const RunRecord& record, std::size_t index,
                                 const CheckSettings& settings);

// The checks of every listed row of the record, in order; none when the
// settings check nothing.
std::vector<RowCheck> CheckRows(const RunRecord& record, const CheckSettings& settings);

}  // namespace tavrel
