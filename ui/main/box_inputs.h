// A run's inputs read from the window's boxes as they stand.
#pragma once

#include <array>
#include <string>

#include "calculation_run.h"

class QCheckBox;
class QLineEdit;

namespace tavrel::ui {

// The nine boxes in the order of InputBox, and the save box, whose three
// states map to 0 unticked, 1 ticked, 2 greyed; only 1 writes a report.
class BoxInputs : public RunInputs {
public:
    BoxInputs(const std::array<QLineEdit*, 9>& boxes, const QCheckBox& check)
        : m_boxes(boxes), m_check(check) {}

    std::string InputText(InputBox box) const override;
    int SaveBoxState() const override;

private:
    const std::array<QLineEdit*, 9>& m_boxes;
    const QCheckBox& m_check;
};

}  // namespace tavrel::ui
