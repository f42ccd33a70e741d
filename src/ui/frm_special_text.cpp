#include "ui/frm_special_text.h"

namespace tavrik {

void ShowSpecialTextDialog(AppState& app, QWidget* owner) {
  (void)app;
  (void)owner;
}

}  // namespace tavrik
