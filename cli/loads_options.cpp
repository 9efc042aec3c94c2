#include "loads_options.h"

#include <algorithm>

#include "failure.h"
#include "input_options.h"
#include "number_rules.h"
#include "shown_text.h"
#include "typed_number.h"

namespace tavrel::cli {

namespace {

const LoadFieldInfo* LoadOptionNamed(std::string_view name) {
    return OptionNamed(kLoadFields, name);
}

std::string Quoted(std::string_view option) { return "'" + std::string(option) + "'"; }

// What a field's value must be, for the message that refuses it: its whole
// range, "0 to 10000 kN/m", "above 0 and at most 30 m".
std::string ValidRange(const LoadFieldInfo& info) {
    std::string most = FormatPlainNumber(info.most);
    // Appended: g++ 12 takes " " + text for overlapping copies.
    if (!info.unit.empty()) {
        most += ' ';
        most += info.unit;
    }
    switch (RuleOf(info.field)) {
        case LoadRule::AtLeastZero: return "0 to " + most;
        case LoadRule::LoadsNotBothZero: return "0 to " + most + ", and --gk + --qk above 0";
        case LoadRule::SafetyClass: return "1.1, 1.0 or 0.9";
        case LoadRule::AboveZero: break;
    }
    return "above 0 and at most " + most;
}

// Why the text of a load option is no number it takes; the window gives
// the same reasons in Chinese.
std::string RefusalMessage(const LoadFieldInfo& info, NumberRefusal refusal,
                           std::string_view text) {
    const std::string option = "option " + Quoted(info.option);
    switch (refusal) {
        case NumberRefusal::Empty: return option + " needs a number";
        case NumberRefusal::Comma:
            return option + " takes a point for decimals and no thousands separator, not " +
                   QuotedForMessage(text);
        case NumberRefusal::FullWidth:
            return option + " needs half-width characters (0-9 and '.'), not " +
                   QuotedForMessage(text);
        case NumberRefusal::TooLarge: return "number too large in " + Quoted(info.option);
        case NumberRefusal::NotANumber: break;
    }
    return option + " needs a number, not " + QuotedForMessage(text);
}

}  // namespace

bool ReadLoadsOption(std::string_view argument, int argc, char** argv, int& i,
                     LoadsOptions& loads) {
    if (argument == kWidthFromLoadsOption) {
        loads.given = true;
        return true;
    }
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name == kSoilOption) {
        loads.soil = OptionValue(argument, argc, argv, i);
        loads.soilHelp = *loads.soil == "help";
        return true;
    }
    const LoadFieldInfo* field = LoadOptionNamed(name);
    if (!field) return false;
    loads.texts[field->field] = OptionValue(argument, argc, argv, i);
    return true;
}

void CheckLoadsUsage(const LoadsOptions& loads, bool project) {
    if (loads.soilHelp) return;
    if (!loads.given) {
        if (loads.soil) throw UsageError{"option '--soil' needs --width-from-loads"};
        if (!loads.texts.empty())
            throw UsageError{"option " +
                             Quoted(LoadFieldInfoOf(loads.texts.begin()->first).option) +
                             " needs --width-from-loads"};
        return;
    }
    if (loads.pressureGiven)
        throw UsageError{"--width-from-loads gives the net pressure; leave out '--pressure'"};
    if (project)
        throw UsageError{"--project FILE gives the inputs; leave out '--width-from-loads'"};
}

LoadInputs LoadInputsOf(const LoadsOptions& loads) {
    LoadInputs inputs;
    if (loads.soil) {
        const std::optional<SoilRow> row = SoilRowNamed(*loads.soil);
        if (!row)
            throw UsageError{"unknown soil " + QuotedForMessage(*loads.soil) +
                             "; '--soil help' lists them"};
        TakeSoilRow(inputs, *row);
    }
    for (const LoadFieldInfo& info : kLoadFields) {
        const auto given = loads.texts.find(info.field);
        const bool eta = info.field == LoadField::EtaB || info.field == LoadField::EtaD;
        std::string text;
        if (given != loads.texts.end()) {
            text = given->second;
        } else if (!info.initialText.empty()) {
            text = std::string(info.initialText);
        } else if (eta && loads.soil) {
            continue;  // the soil's
        } else if (eta) {
            throw UsageError{"--width-from-loads needs '--soil' or " + Quoted(info.option)};
        } else {
            throw UsageError{"--width-from-loads needs " + Quoted(info.option)};
        }
        const TypedNumber number = ReadTypedNumber(text);
        if (number.refusal) throw UsageError{RefusalMessage(info, *number.refusal, text)};
        inputs.*LoadFieldValue(info.field) = number.value;
    }
    if (const std::optional<LoadField> invalid = InvalidLoadField(inputs)) {
        const LoadFieldInfo& info = LoadFieldInfoOf(*invalid);
        throw UsageError{"option " + Quoted(info.option) + " must be " + ValidRange(info) +
                         ", not " + FormatPlainNumber(inputs.*LoadFieldValue(*invalid))};
    }
    return inputs;
}

std::optional<LoadsDesign> ApplyLoads(const LoadsOptions& loads,
                                      std::map<InputBox, std::string>& texts) {
    if (!loads.given) return std::nullopt;
    const LoadInputs inputs = LoadInputsOf(loads);
    // The table ends at the third range's upper width, as the run lists it.
    const InputBox upper = kWidthRanges.back().upper;
    double largest = 0;
    try {
        largest = ParseNumberText(texts.at(upper));
    } catch (const CalculationFailure&) {
        throw UsageError{"number too large in " + Quoted(InputBoxInfoOf(upper).option)};
    }
    LoadsDesign design = WidthFromLoads(inputs, largest);
    if (design.width) texts[InputBox::Pressure] = NetPressureText(design);
    return design;
}

std::string LoadsOptionsHelp() {
    std::string help = "  " + std::string(kWidthFromLoadsOption) +
                       "\n"
                       "                   the footing width by bearing capacity (GB 50007-2011,\n"
                       "                   5.2) and the net pressure from the basic combination\n"
                       "                   (GB 55001-2021) instead of --pressure\n" +
                       HelpColumn(kSoilOption, "NAME") +
                       "the soil below the base, for its η_b and η_d\n"
                       "                   (GB 50007-2011, Table 5.2.4); 'help' lists them\n";
    for (const LoadFieldInfo& info : kLoadFields) {
        std::string line = HelpColumn(info.option, "N") + std::string(info.description);
        if (!info.unit.empty()) line += ", " + std::string(info.unit);
        if (!info.initialText.empty()) line += " [" + std::string(info.initialText) + "]";
        help += line + "\n";
        if (RuleOf(info.field) != LoadRule::SafetyClass)
            help += "                   " + ValidRange(info) + "\n";
    }
    return help + "                   below the water table: the effective weights, --gamma-g 10\n";
}

std::string SoilListText() {
    std::string text;
    for (const SoilRowInfo& row : kSoilRows) {
        std::string name(row.name);
        name.resize(std::max<std::size_t>(name.size() + 1, 18), ' ');
        text += name + "η_b " + FormatPlainNumber(row.etaB) + ", η_d " +
                FormatPlainNumber(row.etaD) + "  " + std::string(row.description) + "\n";
    }
    return text;
}

std::string NoWidthReason(const LoadsDesign& design) {
    return "no footing width up to " + FormatPlainNumber(design.largestWidth) +
           " mm carries the loads";
}

}  // namespace tavrel::cli
