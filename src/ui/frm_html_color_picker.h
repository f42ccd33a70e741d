// The HTML colour picker (frmHTMLColorPicker): picks a colour with the colour dialog and puts its
// HTML notation into a text box and on the clipboard.
#pragma once

class QWidget;

namespace tavrik {

struct AppState;

// Shows the window modally over `owner` and returns when it has closed.
void ShowColorPicker(AppState& app, QWidget* owner);

}  // namespace tavrik
