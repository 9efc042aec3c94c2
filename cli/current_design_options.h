// The options of the design to today's codes, for both batch programs:
// "--current-design" asks for it, "--concrete", "--steel", "--wall-material"
// and "--clear-cover" set it; the checks' "--no-blinding" serves it too.
#pragma once

#include <string>
#include <string_view>

#include "checks.h"
#include "code_grades.h"

namespace tavrel::cli {

inline constexpr std::string_view kCurrentDesignOption = "--current-design";

struct CurrentDesignOptions {
    bool wanted = false;  // --current-design
    CurrentDesignSettings settings;
    // The first setting option given, for the message when --current-design
    // is left out.
    std::string_view settingOption;
};

// When argv[i] is one of the options, reads it into `options` (and past
// its value) and says so. A grade or material the tables do not have is bad
// usage that names the allowed values.
bool ReadCurrentDesignOption(std::string_view argument, int argc, char** argv, int& i,
                             CurrentDesignOptions& options);

// Once the whole command line is read: the blinding from the checks'
// option, and bad usage for a setting without --current-design or a clear
// cover below the least (40 mm, 70 mm without blinding).
void FinishCurrentDesignOptions(CurrentDesignOptions& options, const CheckSettings& checks);

// The help lines of the setting options (--current-design has its own line
// in each program's help).
std::string CurrentDesignOptionsHelp();

}  // namespace tavrel::cli
