#include "show_warning.h"

#include <QMessageBox>

#include "captions.h"
#include "shown_text.h"

namespace tavrel::ui {

QString EscapedForWarning(const QString& text) {
    return QString::fromStdString(EscapedForMessage(text.toStdString()));
}

void ShowWarningBox(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QString::fromUtf8(kWarningTitle), text);
}

}  // namespace tavrel::ui
