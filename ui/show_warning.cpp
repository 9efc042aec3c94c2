#include "show_warning.h"

#include <QMessageBox>

#include "captions.h"

namespace tavrel::ui {

void ShowWarningBox(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QString::fromUtf8(kWarningTitle), text);
}

}  // namespace tavrel::ui
