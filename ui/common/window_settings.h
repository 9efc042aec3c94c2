// What the window remembers between starts, and where: the detailing
// checks' settings and the title block's names.
#pragma once

#include <optional>

#include <QString>

#include "calculation_document.h"
#include "checks.h"
#include "code_grades.h"

namespace tavrel::ui {

// A text file in the user's configuration folder, INI-like (tests switch
// QStandardPaths to its test mode). Only a regular file (or a symlink to
// one) is read or written; a device, FIFO or folder in its place, or a file
// that cannot be read, leaves the defaults and is never written over.
QString SettingsPath();

// The design to today's codes as the window offers it: its settings (the
// blinding layer there is the checks' one) and whether each sheet carries
// its section, which it does only when asked, so that a sheet reads as it
// always has until then.
struct CurrentDesignChoice {
    CurrentDesignSettings settings;
    bool inSheet = false;

    friend bool operator==(const CurrentDesignChoice&, const CurrentDesignChoice&) = default;
};

// Everything remembered, read once; `problem` says why the file was not
// read (and will not be written), already told on standard error.
struct RememberedSettings {
    CheckSettings checks;
    TitleBlock title;  // without a date
    CurrentDesignChoice currentDesign;
    std::optional<QString> problem;
};
RememberedSettings LoadSettings();

// Unknown or missing values read as the defaults; the blinding layer is
// left as the default, for the model to take from the checks.
CurrentDesignChoice LoadCurrentDesignChoice();
// Empty when saved; else why the choice will not be remembered.
std::optional<QString> SaveCurrentDesignChoice(const CurrentDesignChoice& choice);
// Back to the defaults, as on a first start.
void ForgetCurrentDesignChoice();

// Unknown or missing values read as the defaults.
CheckSettings LoadCheckSettings();
// Empty when saved; else why the settings will not be remembered.
std::optional<QString> SaveCheckSettings(const CheckSettings& settings);
// Back to the defaults, as on a first start.
void ForgetCheckSettings();

// Project, footing mark, designer, checker, approver and office, each
// exactly the text that the file holds, cut to kLongestTitleField characters
// (with a warning on standard error). The date is neither read nor kept: a
// document is dated the day it is made.
TitleBlock LoadTitleBlock();

// One remembered text of `group`, exactly as written; none when it is
// missing or the file cannot be read (a FIFO or device is never opened).
std::optional<QString> LoadSetting(const QString& group, const QString& key);
// Writes one text, or removes it when `value` is none, leaving every other
// line as it was. Empty when saved; else why it will not be remembered.
std::optional<QString> SaveSetting(const QString& group, const QString& key,
                                   const std::optional<QString>& value);
// Writes the names of `title` that differ from `before`, and only those:
// a name the user did not change stays in the file as it was written.
// Empty when saved; else why the names will not be remembered.
std::optional<QString> SaveTitleBlock(const TitleBlock& title, const TitleBlock& before);

}  // namespace tavrel::ui
