#include "project/advanced_settings.h"

#include "core/app_state.h"

namespace tavrik {

std::vector<std::string> AnswerExtensions(AppState& app) {
  (void)app;
  return {};
}

AdvancedSettingsView ReadAdvancedSettings(AppState& app) {
  (void)app;
  return {};
}

void SaveAdvancedSettings(AppState& app, int selected, const std::string& htmlEditor) {
  (void)app;
  (void)selected;
  (void)htmlEditor;
}

std::string ExternalCommandLine(AppState& app, int n) {
  (void)app;
  (void)n;
  return {};
}

void RunExternalProgram(AppState& app, int n) {
  (void)app;
  (void)n;
}

}  // namespace tavrik
