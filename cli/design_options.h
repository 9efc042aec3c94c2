// The registered designs on both batch tools' command lines: each design's
// option asks for it ("--current-design"), and its settings' options set it
// ("--concrete C30"); the checks' "--no-blinding" serves them too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "option_table.h"
#include "registry.h"

namespace tavrel::cli {

// One design that the command line may ask for.
struct DesignChoice {
    const Design* design = nullptr;
    bool wanted = false;
    DesignSettings settings;
    // The first setting option given, for the message when the design's
    // option is left out.
    std::string_view settingOption;
};

struct DesignChoices {
    // One per design asked for by option, in the registry's order.
    std::vector<DesignChoice> choices;

    // The first design asked for, or nullptr.
    const DesignChoice* FirstWanted() const;
    // Every design asked for, under its settings.
    std::vector<ChosenDesign> Chosen() const;
};

DesignChoices ChoicesOf(const DesignRegistry& designs);

// The rows of a tool's table for the designs: each design's option (its
// help `toolHelp` of the design, in the output's part) and its settings'
// options. `choices` is where the options hold them.
template <typename Options>
void AddDesignOptions(std::vector<CommandOption<Options>>& table, const DesignRegistry& designs,
                      DesignChoices Options::*choices, std::string Design::*toolHelp,
                      HelpPart part) {
    for (std::size_t n = 0; const Design* design : designs.Optional()) {
        table.push_back({design->option, "", design->*toolHelp, part,
                         [=](Options& options, const std::string&) {
                             (options.*choices).choices[n].wanted = true;
                         },
                         design->id});
        for (const DesignOption& setting : design->settingOptions) {
            table.push_back({setting.option, setting.argument, setting.help,
                             HelpPart::DesignSettings,
                             [=, &setting](Options& options, const std::string& value) {
                                 DesignChoice& choice = (options.*choices).choices[n];
                                 try {
                                     setting.read(choice.settings, value);
                                 } catch (const DesignUsageError& error) {
                                     throw UsageError{error.message};
                                 }
                                 // The name stands in the registry, which outlives the options.
                                 if (choice.settingOption.empty())
                                     choice.settingOption = setting.option;
                             },
                             design->id});
        }
        ++n;
    }
}

// Once the whole command line is read: what the checks give each design
// (the blinding layer), and bad usage for a setting without its design's
// option or settings that do not go together.
void FinishDesignOptions(DesignChoices& choices, const CheckSettings& checks);

}  // namespace tavrel::cli
