/*
 * Drives the special text dialog through its real widgets and checks the [UserCMDS] keys it leaves
 * in the project file. A test makes a project, opens the dialog on its AppState, picks rows, fills
 * the three boxes and clicks, then reads the list, the preview or the file. The dialog edits a
 * copy of the formats: its rows reach the file with Done, while Cancel and Escape drop them.
 * Messages go to a scripted host that records them, or to one that also shows a real box. Actions
 * that open a modal window block, so the code that answers it is registered beforehand.
 */
#include "ui/frm_special_text.h"

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/app_state.h"
#include "core/settings.h"
#include "editor/box_text.h"
#include "support/dialog_test.h"
#include "support/editor_window.h"
#include "support/format_rows.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"
#include "support/table_dialog_test.h"
#include "support/test_app.h"

using tavrik::AppState;
using tavrik::BoxText;
using tavrik::frmSpecialText;
using tavrik::ProjectString;
using tavrik::ScriptedHost;
using tavrik::testing::Click;
using tavrik::testing::FormatRows;
using tavrik::testing::Get;
using tavrik::testing::ReadBytes;
using tavrik::testing::WithoutEditedMark;

namespace {

// A ScriptedHost whose messages are real message boxes over the active
// window, closed as soon as they show: the dialog loses the focus to each
// box and gets it back, as with the user.
class BoxHost : public ScriptedHost {
 public:
  // The base class records the text, so Messages() works with this host too. The closer must be
  // registered before exec(), which does not return until the box is closed.
  void ShowMessage(const std::string& text, const std::string& title) override {
    ScriptedHost::ShowMessage(text, title);
    tavrik::testing::WhenModal([](QWidget* box) {
      if (box) box->close();
    });
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }
};

class Project {
 public:
  // A host passed in must outlive the project, because the AppState made here refers to it. That
  // state takes over the paths and the context of the one that opened the project, so it has to be
  // made after UseProject.
  explicit Project(const std::string& tqa, ScriptedHost* host = nullptr) {
    folder = t.MakeProject("p", tqa);
    t.UseProject(folder);
    if (host) {
      own = std::make_unique<AppState>(*host, t.app->paths);
      own->Context = t.app->Context;
    }
    // Calls() picks the host in use, so this has to come after the choice above; otherwise the
    // handler would sit on a host the dialog does not call.
    Calls().onUnexpected = [](const std::string& what) {
      QTest::qFail(("unexpected host call: " + what).c_str(), __FILE__, __LINE__);
    };
  }
  AppState& app() { return own ? *own : *t.app; }
  // The cast holds because the state in "own" is built just from the ScriptedHost given to the
  // constructor.
  ScriptedHost& Calls() { return own ? static_cast<ScriptedHost&>(own->host) : t.host; }
  std::string Tqa() const { return ReadBytes(folder + "TAVRIK.TQA"); }
  std::string Format(const std::string& key) { return ProjectString(app(), "UserCMDS", key); }
  std::vector<std::string> Messages() { return Calls().Messages(); }

  tavrik::testing::TestApp t;
  std::unique_ptr<AppState> own;
  std::string folder;
};

QListWidget* List(QWidget& w) { return Get<QListWidget>(w, "lstUserCmds"); }
QString Preview(QWidget& w) { return Get<QLabel>(w, "lblHTMLPreview")->text(); }
bool DeleteEnabled(QWidget& w) { return Get<QPushButton>(w, "cmdDelete")->isEnabled(); }
void ClickItem(QWidget& w, int row) { tavrik::testing::ClickListItem(List(w), row); }
std::unique_ptr<frmSpecialText> Open(AppState& app) {
  return tavrik::testing::ShowActive<frmSpecialText>(app);
}
// Fills the boxes without touching the list or the formats; a click on cmdAdd or cmdOK is needed
// to take them over.
void Fill(QWidget& w, const char* name, const char* before, const char* after) {
  Get<QLineEdit>(w, "txtTagName")->setText(name);
  Get<QPlainTextEdit>(w, "txtStart")->setPlainText(before);
  Get<QPlainTextEdit>(w, "txtEnd")->setPlainText(after);
}
std::vector<QString> Names(QWidget& w) {
  std::vector<QString> names;
  for (int i = 0; i < List(w)->count(); ++i) names.push_back(List(w)->item(i)->text());
  return names;
}

const QString kPrompt =
    QStringLiteral("Tavrik will display a preview of the selected tag and TEXT here");

}  // namespace

class FrmSpecialTextTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithTheFilesFormatsAndShowsTheChosenOne() {
    // The marks %!CR!% and %!LF!% stand for a line break inside a one-line key, so "<div>" and
    // "<b>" must appear on two lines. CMD1 has no After key, which must not bring up a message.
    Project p(
        "[UserCMDS]\r\nCount=2\r\nCMD1=Format 1\r\nCMD1Before=<f1>\r\nCMD2=Format 2\r\n"
        "CMD2Before=<div>%!CR!%%!LF!%<b>\r\nCMD2After=</f2>\r\n");
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Special Text Tags"));
    QCOMPARE(Get<QLabel>(*w, "lblName")->text(), QStringLiteral("Name"));
    QCOMPARE(Get<QLabel>(*w, "lblStart")->text(), QStringLiteral("Before"));
    QCOMPARE(Get<QLabel>(*w, "lblEnd")->text(), QStringLiteral("After"));
    QCOMPARE(Names(*w), (std::vector<QString>{"Format 1", "Format 2"}));
    QCOMPARE(Preview(*w), kPrompt);
    QVERIFY(Get<QLabel>(*w, "lblHTMLPreview")->wordWrap());
    QVERIFY(!DeleteEnabled(*w));

    ClickItem(*w, 1);
    QVERIFY(DeleteEnabled(*w));
    QCOMPARE(Get<QLineEdit>(*w, "txtTagName")->text(), QStringLiteral("Format 2"));
    QCOMPARE(BoxText(Get<QPlainTextEdit>(*w, "txtStart")), std::string("<div>\r\n<b>"));
    QCOMPARE(BoxText(Get<QPlainTextEdit>(*w, "txtEnd")), std::string("</f2>"));
    // The tags are shown as written, not as HTML.
    QCOMPARE(Get<QLabel>(*w, "lblHTMLPreview")->textFormat(), Qt::PlainText);
    // The preview is the before text, the word TEXT and the after text in one piece. Its line
    // break is a single \n, while BoxText gives \r\n for the same box.
    QCOMPARE(Preview(*w), QStringLiteral("<div>\n<b>TEXT</f2>"));
    QVERIFY(p.Messages().empty());
  }

  void doneWritesTheCopy() {
    Project p(FormatRows(3));
    auto w = Open(p.app());
    QVERIFY(w);
    ClickItem(*w, 1);
    // The name differs from the third row's just in its capitals, while the second row is
    // selected. This tells saving to the selection from saving to a row of the same name.
    Fill(*w, "FORMAT 3", "<em>", "</em>");
    Click(*w, "cmdAdd");
    // The selected row took the boxes, not the row whose name matched.
    QCOMPARE(Names(*w), (std::vector<QString>{"Format 1", "FORMAT 3", "Format 3"}));
    QCOMPARE(Preview(*w), QStringLiteral("<em>TEXT</em>"));
    ClickItem(*w, 0);
    Click(*w, "cmdDelete");
    Fill(*w, "Boxed", "<div>\n<p>", "</p>\n</div>");
    // No row is called Boxed, so the format is added as the third row and selected, and the two
    // rows left after the delete keep their contents.
    Click(*w, "cmdAdd");
    QVERIFY(List(*w)->item(2)->isSelected());
    QCOMPARE(p.Format("Count"), std::string("3"));
    Click(*w, "cmdOK");
    QVERIFY(!w->isVisible());
    // One row went and one came, so the count is 3 as before; the keys below show what was
    // written. The rows are numbered anew: the former second row is now CMD1.
    QCOMPARE(p.Format("Count"), std::string("3"));
    QCOMPARE(p.Format("CMD1"), std::string("FORMAT 3"));
    QCOMPARE(p.Format("CMD1Before"), std::string("<em>"));
    QCOMPARE(p.Format("CMD2"), std::string("Format 3"));
    QCOMPARE(p.Format("CMD3"), std::string("Boxed"));
    // The box was filled with a single \n, but the format is kept with \r\n.
    QCOMPARE(p.Format("CMD3After"), std::string("</p>\r\n</div>"));
    QCOMPARE(p.Format("Edited"), std::string("YES"));
    QVERIFY(!ProjectString(p.app(), "frmSpecialText", "Left").empty());
    QVERIFY(p.Messages().empty());
  }

  void cancelAndEscapeLeaveTheFormatsAsTheyWere() {
    for (const bool escape : {false, true}) {
      // Positions are not remembered here, so closing the dialog adds no section and the file can
      // be compared as a whole.
      Project p("[App]\r\nRememberWindowPositions=NO\r\n" + FormatRows(3));
      const std::string before = p.Tqa();
      auto w = Open(p.app());
      QVERIFY(w);
      ClickItem(*w, 0);
      Click(*w, "cmdDelete");
      Fill(*w, "New", "<n>", "");
      Click(*w, "cmdAdd");
      // Three rows less one plus one: the edits did take effect in the dialog before it was
      // cancelled.
      QCOMPARE(List(*w)->count(), 3);
      if (escape) {
        QTest::keyClick(w.get(), Qt::Key_Escape);
      } else {
        Click(*w, "cmdCancel");
      }
      QVERIFY(!w->isVisible());
      // Save and Delete mark the formats as edited at once; no row reaches
      // the file.
      QCOMPARE(WithoutEditedMark(p.Tqa()), before);
    }
  }

  void deleteKeepsThePositionAndEmptiesAtTheEnd() {
    Project p(FormatRows(2));
    auto w = Open(p.app());
    QVERIFY(w);
    ClickItem(*w, 1);
    Click(*w, "cmdDelete");
    // The new last item is chosen and shows in the boxes.
    QVERIFY(List(*w)->item(0)->isSelected());
    QCOMPARE(Get<QLineEdit>(*w, "txtTagName")->text(), QStringLiteral("Format 1"));
    QVERIFY(DeleteEnabled(*w));
    // No row is clicked in between: the second delete relies on the selection that the first one
    // left behind.
    Click(*w, "cmdDelete");
    QCOMPARE(List(*w)->count(), 0);
    QVERIFY(!DeleteEnabled(*w));
    QCOMPARE(Preview(*w), kPrompt);
    // Done saves the boxes first: the deleted format does not come back.
    Click(*w, "cmdOK");
    QCOMPARE(p.Format("Count"), std::string("0"));
    // The old CMD1 must be gone as well. A count of 0 with the old keys still there would pass the
    // line above.
    QCOMPARE(p.Format("CMD1"), std::string());
    // Done with an emptied list goes through without a complaint, unlike the name without a before
    // text in the message box test.
    QVERIFY(p.Messages().empty());
  }

  void deselectingDisablesDelete() {
    Project p(FormatRows(1));
    auto w = Open(p.app());
    QVERIFY(w);
    ClickItem(*w, 0);
    QVERIFY(DeleteEnabled(*w));
    QListWidget* list = List(*w);
    // Item views take their mouse events in the viewport, and the item's rectangle is in the
    // viewport's coordinates. A click with Ctrl on a selected item deselects it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(0)).center());
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!DeleteEnabled(*w));
  }

  void aMessageBoxDuringSaveKeepsTheCopy() {
    // Declared before the project, so it is destroyed after the AppState that refers to it.
    BoxHost host;
    Project p(FormatRows(1), &host);
    auto w = Open(p.app());
    QVERIFY(w);
    Fill(*w, "New", "<n>", "</n>");
    Click(*w, "cmdAdd");
    // A second format without its before text: the box shows and closes,
    // and the dialog comes back to the front.
    Fill(*w, "Half", "", "</h>");
    Click(*w, "cmdAdd");
    QCOMPARE(p.Messages(),
             std::vector<std::string>{"You must fill in at least a Name and Starting tag"});
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The half-filled format is not added, and the one added before it survives the loss and
    // return of the focus. Reloading the list from the file at that point would lose "New".
    QCOMPARE(Names(*w), (std::vector<QString>{"Format 1", "New"}));
    // Done shows the same message and goes on.
    Click(*w, "cmdOK");
    // One message came from cmdAdd and one from Done, which tries to save the boxes too. Done
    // closes the dialog all the same and writes the two complete formats.
    QCOMPARE(p.Messages().size(), std::size_t{2});
    QVERIFY(!w->isVisible());
    QCOMPARE(p.Format("Count"), std::string("2"));
    QCOMPARE(p.Format("CMD2"), std::string("New"));
    QCOMPARE(p.Format("CMD2After"), std::string("</n>"));
  }

  void theMainWindowsMenuEntryOpensTheDialogModally() {
    tavrik::testing::OpenWindow w("[FAQ]\r\n");
    QVERIFY(w.ok);
    QAction* entry = w.window->Action("mnuSpecialTextFormats");
    QVERIFY(entry->isEnabled());
    QString opened;
    std::vector<QString> names;
    bool modalOverMain = false;
    // trigger() returns after the dialog has closed, so this must be registered first, and the
    // variables captured by reference are still alive when it runs.
    tavrik::testing::WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      opened = dialog->objectName();
      modalOverMain = dialog->isModal() && dialog->parentWidget() == w.window.get();
      names = Names(*dialog);
      Fill(*dialog, "Level 3 Heading", "<h3>", "</h3>");
      // Done is clicked without cmdAdd before it: the filled boxes are saved on the way out, which
      // is how the third format gets into the file.
      dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    entry->trigger();
    QCOMPARE(opened, QStringLiteral("frmSpecialText"));
    QVERIFY(modalOverMain);
    // The project text has just an empty FAQ section, so these two formats did not come from keys
    // written by this test.
    QCOMPARE(names, (std::vector<QString>{"Level 1 Heading", "Level 2 Heading"}));
    QCOMPARE(ProjectString(*w.t.app, "UserCMDS", "CMD3"), std::string("Level 3 Heading"));
    // A modal dialog blocks its parent window; once it has closed, the main window must accept
    // input again.
    QVERIFY(w.window->isEnabled());
    QVERIFY(w.t.unexpected.empty());
  }
};

TAVRIK_QTEST_MAIN(FrmSpecialTextTest)
#include "frm_special_text_qtest.moc"
