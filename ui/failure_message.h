// What the warning box says after a run: in Chinese, when the run failed,
// what went wrong, in which box, at which footing width, and for the report
// file which file, why and how far it got; and which boxes held no number.
#pragma once

#include <exception>
#include <optional>
#include <vector>

#include <QString>

#include "failure.h"
#include "input_notice.h"

namespace tavrel::ui {

QString FailureMessage(const CalculationFailure& failure);

// For a failure that is none of the run's own, such as memory running out.
QString UnexpectedFailureMessage(const std::exception& error);

// The boxes that held no number and were read as 0, by caption; empty when
// there are none.
QString NoticeMessage(const std::vector<BoxNotice>& notices);

// The one warning after a run: the failure's message, if the run failed,
// then the boxes read as 0, which often explain it. Empty for nothing to tell.
QString WarningAfterRun(const std::optional<QString>& failure,
                        const std::vector<BoxNotice>& notices);

}  // namespace tavrel::ui
