// A project file of three marks, as a person would write it, for the
// project's tests.
#pragma once

#include <string>

namespace tavrel::testing {

// J-1 is the worked example of the schedule (b 1300, h 300, cover 45 to the
// bars' centre); J-2 a wide footing with staggered bars (cover 50, so that
// bars up to 20 mm keep 40 mm of clear cover); J-3 keeps keys this
// program does not know, at every level.
inline const std::string kThreeMarks = R"({
  "format": "tavrel-project",
  "version": 1,
  "title": {"project": "滨江花园 3 号楼", "designer": "王工", "checker": "李工",
            "approver": "张工", "office": "某设计院", "stamp": "甲级"},
  "marks": [
    {"mark": "J-1", "length": 36.5, "width": 1300,
     "inputs": {"pressure": "100", "wall": "240", "cover": "45", "width1": "2000",
                "height1": "300", "width2": "3000", "height2": "350", "width3": "4000",
                "height3": "400"}},
    {"mark": "J-2", "length": 12, "width": 2600,
     "inputs": {"pressure": "100", "wall": "240", "cover": "50", "width1": "2000",
                "height1": "300", "width2": "3000", "height2": "350", "width3": "4000",
                "height3": "400"}},
    {"mark": "J-3", "length": 8.25, "width": 900, "grade": "I", "main_bars": "layout2",
     "notes": "楼梯间", "soil_report": {"bore": 7},
     "inputs": {"pressure": "150", "wall": "370", "cover": "50", "width1": "2000",
                "height1": "300", "width2": "3000", "height2": "350", "width3": "4000",
                "height3": "400", "comment": "from the old case"}}
  ],
  "revision": "B"
}
)";

}  // namespace tavrel::testing
