// The special text formats dialog (frmSpecialText): edits its own copy of the formats; Done writes
// the copy to the project file, Cancel drops it.
#pragma once

class QWidget;

namespace tavrik {

struct AppState;

// Shows the window modally over `owner` and returns when it has closed.
void ShowSpecialTextDialog(AppState& app, QWidget* owner);

}  // namespace tavrik
