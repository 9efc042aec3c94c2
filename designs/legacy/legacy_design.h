// The design every run is: the footing's table of the old code (GBJ 10-89)
// as the results list shows it, to the last digit. It has no option of its
// own and no settings; its sheet is the calculation sheet itself.
#pragma once

#include "design.h"

namespace tavrel {

const Design& LegacyDesign();

}  // namespace tavrel
