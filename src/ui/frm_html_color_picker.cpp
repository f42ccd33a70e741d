#include "ui/frm_html_color_picker.h"

namespace tavrik {

void ShowColorPicker(AppState& app, QWidget* owner) {
  (void)app;
  (void)owner;
}

}  // namespace tavrik
