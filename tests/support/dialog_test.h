// A project for the Qt Test programs of the small dialogs: a host whose
// unexpected calls fail the test, the project's folders set as opening
// sets them, and the dialog shown active as the user first sees it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include "core/app_state.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

namespace tavrik::testing {

class DialogProject {
 public:
  explicit DialogProject(const std::string& tqa) {
    t.host.onUnexpected = [](const std::string& what) {
      QTest::qFail(("unexpected host call: " + what).c_str(), __FILE__, __LINE__);
    };
    folder = t.MakeProject("p", tqa);
    t.UseProject(folder);
  }
  AppState& app() { return *t.app; }
  std::string Tqa() const { return ReadBytes(folder + "TAVRIK.TQA"); }
  std::vector<std::string> Messages() const { return t.host.Messages(); }

  TestApp t;
  std::string folder;
};

// The dialog shown non-modally and active; nullptr when it does not become
// active.
template <class Dialog>
std::unique_ptr<Dialog> ShowActive(AppState& app) {
  auto w = std::make_unique<Dialog>(app, nullptr);
  w->show();
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
  return w;
}

}  // namespace tavrik::testing
