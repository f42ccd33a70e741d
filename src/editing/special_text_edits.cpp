#include "editing/special_text_edits.h"

#include "core/app_state.h"

namespace tavrik {

std::string SpecialFormatPreview(const SpecialFormat& format) {
  return format.Before + "TEXT" + format.After;
}

std::vector<SpecialFormat> LoadSpecialFormatCopy(AppState& app) {
  (void)app;
  return {};
}

SpecialSave SaveSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy,
                              const SpecialFormat& boxes, int selectedRow) {
  (void)app;
  (void)copy;
  (void)boxes;
  (void)selectedRow;
  return {};
}

int DeleteSpecialFormat(AppState& app, std::vector<SpecialFormat>& copy, int row) {
  (void)app;
  (void)copy;
  (void)row;
  return -1;
}

void WriteSpecialFormatCopy(AppState& app, const std::vector<SpecialFormat>& copy) {
  (void)app;
  (void)copy;
}

}  // namespace tavrik
