// The footing designed to today's codes (GB 50007-2011, GB 50010-2010):
// asked for by --current-design, its settings the grades, the wall's
// material and the clear cover (CurrentDesignSettings).
#pragma once

#include "code_grades.h"
#include "design.h"

namespace tavrel {

const Design& CurrentCodesDesign();

// The design under these settings, as a view or a document asks for it.
ChosenDesign ChosenCurrentCodes(const CurrentDesignSettings& settings);

}  // namespace tavrel
