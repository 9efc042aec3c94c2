// What a failed run and the boxes read as 0 say, in Chinese: what went
// wrong, in which box, at which footing width, and for the report file
// which file, why and how far it got. The window's warning, the document
// and the calculation sheet's 计算中止 all word a failure here.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "input_notice.h"

namespace tavrel {

// Lines separated by line feeds, UTF-8.
std::string FailureText(const FailureFacts& failure);

// For a failure that is none of the run's own, such as memory running out.
std::string UnexpectedFailureText(const std::exception& error);

// The boxes that held no number and were read as 0, by caption; empty when
// there are none.
std::string NoticeText(const std::vector<BoxNotice>& notices);

// The one warning after a run: the failure's text, if the run failed, then
// the boxes read as 0, which often explain it. Empty for nothing to tell.
std::string WarningAfterRun(const std::optional<std::string>& failure,
                            const std::vector<BoxNotice>& notices);

}  // namespace tavrel
