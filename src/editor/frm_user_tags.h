// The custom tags dialog (frmUserTags): edits the shared HTML tag table.
#pragma once

class QWidget;

namespace tavrik {

struct AppState;

// Shows the dialog modally over `owner` and returns when it has closed.
void ShowUserTagsDialog(AppState& app, QWidget* owner);

}  // namespace tavrik
