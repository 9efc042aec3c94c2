#include "design_options.h"

namespace tavrel::cli {

std::string HelpLines(std::string_view option, std::string_view argument, std::string_view help) {
    constexpr std::size_t kColumn = 19;
    std::string lines = "  " + std::string(option) + " " + std::string(argument);
    if (lines.size() <= kColumn)
        lines.resize(kColumn, ' ');
    else
        lines += "\n" + std::string(kColumn, ' ');
    for (;;) {
        const std::size_t end = help.find('\n');
        lines += std::string(help.substr(0, end)) + "\n";
        if (end == std::string_view::npos) return lines;
        help.remove_prefix(end + 1);
        lines += std::string(kColumn, ' ');
    }
}

const DesignChoice* DesignChoices::FirstWanted() const {
    for (const DesignChoice& choice : choices)
        if (choice.wanted) return &choice;
    return nullptr;
}

std::vector<ChosenDesign> DesignChoices::Chosen() const {
    std::vector<ChosenDesign> chosen;
    for (const DesignChoice& choice : choices)
        if (choice.wanted) chosen.push_back({choice.design, choice.settings});
    return chosen;
}

DesignChoices ChoicesOf(const DesignRegistry& designs) {
    DesignChoices choices;
    for (const Design* design : designs.Optional())
        choices.choices.push_back({design, false, design->defaults(), {}});
    return choices;
}

void FinishDesignOptions(DesignChoices& choices, const CheckSettings& checks) {
    for (DesignChoice& choice : choices.choices) {
        if (!choice.wanted && !choice.settingOption.empty())
            throw UsageError{"option '" + std::string(choice.settingOption) + "' goes with '" +
                             std::string(choice.design->option) + "'"};
        try {
            choice.design->finish(choice.settings, checks);
        } catch (const DesignUsageError& error) {
            throw UsageError{error.message};
        }
    }
}

}  // namespace tavrel::cli
