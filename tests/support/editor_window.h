// A project with its question list loaded, as the main window has it, and
// the answer editor shown over it, for the Qt Test programs of the editor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "content/question_list.h"
#include "core/app_state.h"
#include "editor/answer_editor.h"
#include "editor/frm_new_faq.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

namespace tavrik::testing {

// The constructor leaves the project open and its list loaded, so a test can go straight to
// OpenEditor(project.app()). References from app() point into `t` and must not outlive this
// object.
class EditorProject {
 public:
  explicit EditorProject(const char* list, const std::string& tqa = "[IO]\r\nHighFAQNum=2\r\n") {
    t.host.onUnexpected = [](const std::string& what) {
      // qFail only records the failure and, unlike the QFAIL macro, does not make the calling
      // function return.
      QTest::qFail(("unexpected host call: " + what).c_str(), __FILE__, __LINE__);
    };
    folder = t.MakeProject("p", tqa, list);
    t.UseProject(folder);
    QfileToList(app());
  }
  AppState& app() { return *t.app; }
  // Reads the file again on each call, so it shows what has been saved and not the list held in
  // memory.
  std::string List() const { return ReadBytes(folder + "FAQ/Tavrik.TXT"); }
  std::vector<std::string> Messages() const { return t.host.Messages(); }

  TestApp t;
  std::string folder;
};

inline EditorFill Filled(std::string answer, std::string answerFile = {}, std::string question = {},
                         bool hold = false, std::string caption = {}) {
  EditorFill f;
  f.answer = std::move(answer);
  f.answerFile = std::move(answerFile);
  f.question = std::move(question);
  f.hold = hold;
  f.caption = std::move(caption);
  return f;
}

// The editor shown non-modally and active, as the user first sees it.
inline std::unique_ptr<frmNewFAQ> OpenEditor(AppState& app, const EditorFill& fill = {}) {
  auto w = std::make_unique<frmNewFAQ>(app, nullptr);
  // Filled before it is shown, so the first paint and the first focus already meet the given
  // texts.
  w->Fill(fill);
  w->show();
  w->activateWindow();
  // On failure the unique_ptr destroys the window; callers must check for nullptr before using the
  // result.
  if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
  return w;
}

// Searches all descendants by object name and type. A wrong name or a wrong type fails the test
// with that name as the message, and the null pointer is still returned.
template <class T>
T* Get(QWidget& w, const char* name) {
  T* child = w.findChild<T*>(name);
  if (!child) QTest::qFail(name, __FILE__, __LINE__);
  return child;
}
inline QPlainTextEdit* Question(QWidget& w) { return Get<QPlainTextEdit>(w, "txtQuestion"); }
inline QPlainTextEdit* Answer(QWidget& w) { return Get<QPlainTextEdit>(w, "txtAnswer"); }
inline QPushButton* Button(QWidget& w, const char* name) { return Get<QPushButton>(w, name); }
inline void Click(QWidget& w, const char* name) {
  QTest::mouseClick(Button(w, name), Qt::LeftButton);
}

}  // namespace tavrik::testing
