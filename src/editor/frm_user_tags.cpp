#include "editor/frm_user_tags.h"

namespace tavrik {

// Placeholder until the dialog is written.
void ShowUserTagsDialog(AppState&, QWidget*) {}

}  // namespace tavrik
