// What the window remembers between starts, and where: the detailing
// checks' settings and the title block's names.
#pragma once

#include <QString>

#include "calculation_document.h"
#include "checks.h"

namespace tavrel::ui {

// An INI file in the user's configuration folder (tests switch
// QStandardPaths to its test mode).
QString SettingsPath();

// Unknown or missing values read as the defaults.
CheckSettings LoadCheckSettings();
void SaveCheckSettings(const CheckSettings& settings);
// Back to the defaults, as on a first start.
void ForgetCheckSettings();

// Project, footing mark, designer, checker, approver and office. The date is neither read
// nor kept: a document is dated the day it is made.
document::TitleBlock LoadTitleBlock();
void SaveTitleBlock(const document::TitleBlock& title);

}  // namespace tavrel::ui
