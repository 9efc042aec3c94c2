#include "box_inputs.h"

#include <QCheckBox>
#include <QLineEdit>

namespace tavrel::ui {

std::string BoxInputs::InputText(InputBox box) const {
    return m_boxes[IndexOf(box)]->text().toStdString();
}

int BoxInputs::SaveBoxState() const {
    switch (m_check.checkState()) {
        case Qt::Unchecked: return 0;
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

}  // namespace tavrel::ui
