// A project opened in a shown main window, as start-up leaves it, for the
// Qt Test programs of the windows.
#pragma once

#include <memory>
#include <string>

#include <QListView>

#include "content/startup.h"
#include "core/app_state.h"
#include "support/window_test.h"
#include "ui/main_window.h"

namespace tavrik::testing {

inline constexpr const char* kFormats =
    "[UserCMDS]\r\nCount=2\r\nCMD1=Level 1 Heading\r\nCMD2=Level 2 Heading\r\n";

// A heading followed by `count` questions FAQ00001 ..., the first `held` of
// them held.
inline std::string Questions(int count, int held) {
  std::string list = "Getting started\r\n@Level 1 Heading\r\n";
  for (int i = 1; i <= count; ++i) {
    list += (i <= held ? "*Question " : "Question ") + std::to_string(i) + "\r\n";
    list += "FAQ" + std::string(i < 10 ? "0000" : "000") + std::to_string(i) + "\r\n";
  }
  return list;
}

class NoOtherInstance : public InstanceDetector {
 public:
  bool AnotherInstanceRunning() override { return false; }
  void HandOver(const std::string&) override {}
};

// A project opened in a shown main window, as start-up leaves it.
struct OpenWindow {
  explicit OpenWindow(const std::string& tqa, const std::string& list = Questions(3, 1)) {
    folder = t.MakeProject("proj", tqa + kFormats, list.c_str());
    window = std::make_unique<frmBrindo>(*t.app);
    ok = OpenProject(*t.app, folder + "TAVRIK.TQA").empty();
    window->FormLoad();
    window->show();
    // Active, as the user finds it, before the test goes on.
    ok = ok && QTest::qWaitForWindowActive(window.get());
  }
  template <class W>
  W* Child(const char* name) const {
    return window->centralWidget()->findChild<W*>(name);
  }
  QListView* List() const { return Child<QListView>("lstQuestions"); }
  void Select(int row) const { List()->setCurrentIndex(List()->model()->index(row, 0)); }

  WindowTestApp t;
  std::string folder;
  std::unique_ptr<frmBrindo> window;
  bool ok = false;
};

}  // namespace tavrik::testing
