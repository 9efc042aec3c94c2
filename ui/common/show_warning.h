// How the window tells the user something went wrong: why a run failed,
// which boxes held no number, why a PDF could not be written.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace tavrel::ui {

// `text`, typed or read, as a warning quotes it: on one line, its control
// and direction characters escaped as the batch tools' messages escape
// them (EscapedForMessage).
QString EscapedForWarning(const QString& text);

// Shows `text` over `parent`. Tests and benchmarks pass their own, so that
// nothing waits on a person.
using ShowWarning = std::function<void(QWidget* parent, const QString& text)>;

// The window's own way: a modal warning box titled "Tavrel".
void ShowWarningBox(QWidget* parent, const QString& text);

}  // namespace tavrel::ui
