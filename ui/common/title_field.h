// A box for a mark's name or a title field of the project: it holds no more
// than the project file keeps, and drops as they come in the characters that
// the file refuses, so that the window never saves a project it then cannot
// open.
#pragma once

class QLineEdit;

namespace tavrel::ui {

// At most kLongestTitleField UTF-16 units, which are never more characters
// than the file takes; each character that IsHiddenCharacter (a pasted tab
// or line break, an escape sequence, a direction override) is dropped.
void LimitToTitleField(QLineEdit& box);

}  // namespace tavrel::ui
