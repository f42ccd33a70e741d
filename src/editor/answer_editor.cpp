#include "editor/answer_editor.h"

#include "editor/frm_new_faq.h"

namespace tavrik {

void ShowAnswerEditor(AppState& app, QWidget* owner, const EditorFill& fill) {
  // Loading reads app.EditMode, so the editor is made only now, after the
  // opener has set it.
  frmNewFAQ editor(app, owner);
  editor.Fill(fill);
  editor.exec();
}

}  // namespace tavrik
