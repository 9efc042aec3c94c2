// --width-from-loads and its options, which both batch programs read: the
// wall's loads and the soil give the footing width and the net pressure
// the run designs for.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "input_boxes.h"
#include "width_from_loads.h"

namespace tavrel::cli {

inline constexpr std::string_view kWidthFromLoadsOption = "--width-from-loads";
inline constexpr std::string_view kSoilOption = "--soil";

struct LoadsOptions {
    bool given = false;     // --width-from-loads
    bool soilHelp = false;  // --soil help: list the soils
    std::optional<std::string> soil;
    std::map<LoadField, std::string> texts;  // as given, by field
    bool pressureGiven = false;              // --pressure, which the loads replace
};

// When argv[i] is --width-from-loads, --soil or a load field's option
// (kLoadFields), reads it into `loads` (and past its value) and says so.
bool ReadLoadsOption(std::string_view argument, int argc, char** argv, int& i, LoadsOptions& loads);

// After the whole command line: a load option without --width-from-loads,
// or --width-from-loads beside --pressure or a project, is bad usage.
void CheckLoadsUsage(const LoadsOptions& loads, bool project);

// The loads' inputs: every required option given and a number the
// calculation takes, the soil known; throws UsageError naming the option
// otherwise. η_b and η_d given override the soil's.
LoadInputs LoadInputsOf(const LoadsOptions& loads);

// With --width-from-loads: the width and net pressure for the table that
// `texts` describe (up to its third range's upper width), and the net
// pressure's text put into `texts` when a width was found.
std::optional<LoadsDesign> ApplyLoads(const LoadsOptions& loads,
                                      std::map<InputBox, std::string>& texts);

// The help lines of the options, and what --soil help lists.
std::string LoadsOptionsHelp();
std::string SoilListText();

// "no footing width up to 4000 mm carries the loads", for the exit status 1.
std::string NoWidthReason(const LoadsDesign& design);

}  // namespace tavrel::cli
