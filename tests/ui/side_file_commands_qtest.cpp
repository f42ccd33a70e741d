// The main window's commands that open templates and side files in the
// answer editor: what the editor shows, what saving writes, and the project
// file's settings taking effect after it was edited.
#include <optional>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/files.h"
#include "editing/template_edits.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"

namespace tavrik {
namespace {

using testing::OpenWindow;
using testing::ReadBytes;
using testing::WhenModal;
using testing::WriteBytes;

// What the editor showed when it opened over the main window.
struct Shown {
  QString caption;
  QString text;
  QString file;
  bool opened = false;
};

// What to do in the editor once it shows: type `typed` before the first
// `at` of its text (at its end when `at` is empty) and click Done; Cancel
// when nothing is typed. `meanwhile` runs before either.
struct EditorAct {
  QString typed = {};
  QString at = {};
  std::function<void()> meanwhile = {};
};

// Records the modal editor, then acts in it. Call before the command.
void WhenEditorOpens(Shown& shown, EditorAct act = {}) {
  WhenModal([&shown, act](QWidget* editor) {
    if (!editor) return;
    shown.opened = true;
    shown.caption = editor->windowTitle();
    auto* answer = editor->findChild<QPlainTextEdit*>("txtAnswer");
    shown.text = answer->toPlainText();
    shown.file = editor->findChild<QLineEdit*>("txtAnswerFile")->text();
    if (act.meanwhile) act.meanwhile();
    if (act.typed.isEmpty()) {
      QTest::mouseClick(editor->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
      return;
    }
    QTextCursor cursor(answer->document());
    cursor.setPosition(act.at.isEmpty() ? shown.text.size() : shown.text.indexOf(act.at));
    answer->setTextCursor(cursor);
    answer->insertPlainText(act.typed);
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
  });
}

QAction* ActionWithCaption(const OpenWindow& w, const char* caption) {
  for (QAction* action : w.window->findChildren<QAction*>()) {
    if (action->text() == caption) return action;
  }
  return nullptr;
}

class SideFileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void theAnswerTemplateIsConvertedBeforeTheEditorOpens() {
    OpenWindow w("[Templates]\r\nAnswer=answer.tpl\r\n");
    const std::string path = w.folder + "FAQ/answer.tpl";
    WriteBytes(path, "<p>:myanswers:</p>\r\n");
    Shown shown;
    std::string onDisk;
    WhenEditorOpens(shown, {.meanwhile = [&] { onDisk = ReadBytes(path); }});
    w.window->Action("mnuEditAnswerPageTemplate")->trigger();
    QCOMPARE(onDisk, std::string("<p>:answer:</p>\r\n"));
    QCOMPARE(shown.caption, QString::fromStdString("Editing " + path));
    QCOMPARE(shown.text, QString("<p>:answer:</p>"));
    QVERIFY(w.t.unexpected.empty());
  }

  void eachSideFileOpensAndSavesInTheEditor() {
    OpenWindow w("[IO]\r\nHighFAQNum=3\r\n");
    const std::string faq = w.folder + "FAQ/";
    WriteBytes(faq + "METADESC.TXT", "A FAQ.\r\n\r\n");
    WriteBytes(faq + "POSTPOST.TXT", "<hr>\r\n");
    struct Case {
      const char* typed;
      const char* shown;
      std::optional<std::string> saved;  // nothing: the file is not written
    } cases[] = {
        {"faq, help", "", "faq, help\r\n"},
        {"", "A FAQ.", std::nullopt},
        {"", "", ""},
        {" Bye.", "<hr>", "<hr> Bye.\r\n"},
    };
    static_assert(std::size(cases) == std::size(kSideFileCommands));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const SideFileCommand& command = kSideFileCommands[i];
      const std::string path = faq + command.Name + ".TXT";
      const std::string before = ReadBytes(path);
      QAction* action = ActionWithCaption(w, command.Caption);
      QVERIFY2(action, command.Caption);
      Shown shown;
      WhenEditorOpens(shown, {.typed = c.typed});
      action->trigger();
      QCOMPARE(shown.caption, QString("Editing ") + command.Name);
      QCOMPARE(shown.file, QString(command.Name));
      QCOMPARE(shown.text, QString(c.shown));
      QVERIFY2(FileExists(path), command.Name);
      QCOMPARE(ReadBytes(path), c.saved.value_or(before));
      QVERIFY(w.window->centralWidget()->isEnabled());
    }
    QVERIFY(w.t.unexpected.empty());
  }

  void theProjectFileTakesEffectAfterTheEditorCloses() {
    OpenWindow w("[IO]\r\nHighFAQNum=3\r\n");
    Shown shown;
    std::string editorWhileOpen;
    // Into the section that opening the project gave the file.
    WhenEditorOpens(shown, {.typed = "HTMLEditor=kate\n", .at = "AlwaysOnTop=", .meanwhile = [&] {
                              editorWhileOpen = w.t.app->Context.HtmlEditor;
                            }});
    w.window->Action("mnuEditConfigFile")->trigger();
    QCOMPARE(shown.caption, QString::fromStdString("Editing " + w.t.app->Context.ProjectFilePath));
    QVERIFY(shown.text.startsWith("[IO]\nHighFAQNum=3\n"));
    QCOMPARE(editorWhileOpen, std::string("(DEFAULT)"));
    QCOMPARE(w.t.app->Context.HtmlEditor, std::string("kate"));
  }

  void aPreferredEditorTakesTheFileAndTheEditorStaysShut() {
    OpenWindow w("[App]\r\nHTMLEditor=kate\r\n");
    ActionWithCaption(w, "Keywords")->trigger();
    QCOMPARE(w.t.host.Texts(HostCall::Kind::StartProgram),
             std::vector<std::string>{"kate '" + w.folder + "FAQ/METAKEYS.TXT'"});
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(ReadBytes(w.folder + "FAQ/METAKEYS.TXT"), std::string());
  }
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::SideFileCommandsTest)
#include "side_file_commands_qtest.moc"
