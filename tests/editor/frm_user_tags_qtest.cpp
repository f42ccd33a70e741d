/*
 * Follows custom tags through three places: the boxes and list on screen, the HtmlTags table in
 * memory and the [HTMLTags] section of the project file. Add and Delete change the list and the
 * table at once, and the Edited mark in the file with them. Done (cmdOK) first takes over what the
 * boxes hold, then writes the rows and closes. Cancel and Escape leave the file's rows alone but
 * do not undo the table.
 */
#include "editor/frm_user_tags.h"

#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/app_state.h"
#include "core/settings.h"
#include "support/dialog_test.h"
#include "support/editor_window.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"
#include "support/table_dialog_test.h"
#include "support/test_app.h"

using tavrik::AppState;
using tavrik::frmUserTags;
using tavrik::ProjectString;
using tavrik::testing::Get;

namespace {

// Section HTMLTags with `count` tags "Tag n", begin tag "<tn>", end tag
// "</tn>", stripped from the clipboard.
std::string TagRows(int count) {
  // Keys count from 1 while table and list rows count from 0, so the keys "2", "2Tag1", "2CR" and
  // so on belong to Rows[1].
  std::string s = "[HTMLTags]\r\nCount=" + std::to_string(count) + "\r\n";
  for (int n = 1; n <= count; ++n) {
    const std::string k = std::to_string(n);
    s += k + "=Tag " + k + "\r\n" + k + "Tag1=<t" + k + ">\r\n" + k + "CR=0\r\n" + k + "Tag2=</t" +
         k + ">\r\n" + k + "Strip=1\r\n" + k + "StripContent=0\r\n";
  }
  return s;
}

// A project with its tags in the file and none loaded yet: the dialog reads
// them when it comes up.
class Project : public tavrik::testing::DialogProject {
 public:
  using DialogProject::DialogProject;
  // A missing key reads as an empty string, which the tests use to show that a key was not
  // written.
  std::string Tag(const std::string& key) { return ProjectString(app(), "HTMLTags", key); }
};

std::unique_ptr<frmUserTags> Open(AppState& app) {
  return tavrik::testing::ShowActive<frmUserTags>(app);
}

QLineEdit* Box(QWidget& w, const char* name) { return Get<QLineEdit>(w, name); }
QListWidget* List(QWidget& w) { return Get<QListWidget>(w, "lstUserTags"); }
void Click(QWidget& w, const char* name) {
  QTest::mouseClick(Get<QPushButton>(w, name), Qt::LeftButton);
}
void ClickItem(QWidget& w, int row) { tavrik::testing::ClickListItem(List(w), row); }
// Leaves the check boxes as they are, so a tag added afterwards takes their state from the row
// last clicked, or from the dialog's start.
void Fill(QWidget& w, const char* name, const char* begin, const char* end) {
  Box(w, "txtTagName")->setText(name);
  Box(w, "txtStart")->setText(begin);
  Box(w, "txtEnd")->setText(end);
}

}  // namespace

class FrmUserTagsTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithTheDesignTextsAndTheFilesTags() {
    Project p(TagRows(2));
    auto w = Open(p.app());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Custom tags"));
    QCOMPARE(Box(*w, "txtTagName")->text(), QStringLiteral("Text1"));
    QCOMPARE(Box(*w, "txtStart")->text(), QStringLiteral("<>"));
    QCOMPARE(Box(*w, "txtEnd")->text(), QStringLiteral("</>"));
    QCOMPARE(List(*w)->count(), 2);
    QCOMPARE(List(*w)->item(1)->text(), QStringLiteral("Tag 2"));
    // No row is selected after opening, so there is nothing to delete and the boxes still show
    // their design texts.
    QVERIFY(!Get<QPushButton>(*w, "cmdDelete")->isEnabled());

    ClickItem(*w, 1);
    QVERIFY(Get<QPushButton>(*w, "cmdDelete")->isEnabled());
    QCOMPARE(Box(*w, "txtTagName")->text(), QStringLiteral("Tag 2"));
    QCOMPARE(Box(*w, "txtStart")->text(), QStringLiteral("<t2>"));
    QCOMPARE(Box(*w, "txtEnd")->text(), QStringLiteral("</t2>"));
    // The three check boxes mirror the row's CR=0, Strip=1 and StripContent=0.
    QVERIFY(!Get<QCheckBox>(*w, "chkTwoLiner")->isChecked());
    QVERIFY(Get<QCheckBox>(*w, "chkStripHTML")->isChecked());
    QVERIFY(!Get<QCheckBox>(*w, "chkStripContent")->isChecked());
  }

  void comingBackToTheDialogKeepsItsChanges() {
    Project p(TagRows(1));
    auto w = Open(p.app());
    QVERIFY(w);
    // An empty end tag is accepted; only the name and the begin tag are required.
    Fill(*w, "New", "<n>", "");
    Click(*w, "cmdAdd");
    // Another window takes the focus and gives it back, as a message box
    // does.
    QWidget other;
    other.show();
    other.activateWindow();
    // Activation is asynchronous. Without both waits the dialog might never lose and regain the
    // focus, and the test would prove nothing. Reading the file's tags again on return would bring
    // the count back to 1.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(List(*w)->count(), 2);
    QCOMPARE(p.app().HtmlTags.Count, 2);
  }

  void saveOrDoneRightAfterOpeningAddsNothing() {
    Project p(TagRows(2));
    auto w = Open(p.app());
    QVERIFY(w);
    // The boxes hold "Text1", "<>" and "</>" at this point. Untouched design texts count as no
    // input: they are neither added nor refused with a message, here and again in Done.
    Click(*w, "cmdAdd");
    QCOMPARE(p.app().HtmlTags.Count, 2);
    QCOMPARE(List(*w)->count(), 2);
    Click(*w, "cmdOK");
    QVERIFY(!w->isVisible());
    QCOMPARE(p.Tag("Count"), std::string("2"));
    QCOMPARE(p.Tag("3"), std::string());
    QCOMPARE(p.Tag("Edited"), std::string());
    QVERIFY(p.Messages().empty());
  }

  void aNameWithoutBeginTagIsRefused() {
    Project p(TagRows(1));
    auto w = Open(p.app());
    QVERIFY(w);
    Fill(*w, "Big", "", "</big>");
    Click(*w, "cmdAdd");
    QCOMPARE(p.Messages(),
             std::vector<std::string>{"You must fill in at least a Name and Starting tag"});
    QCOMPARE(p.app().HtmlTags.Count, 1);
    QCOMPARE(List(*w)->count(), 1);
  }

  void aNameInOtherLetterCaseReplacesTheSelectedTag() {
    Project p(TagRows(3));
    auto w = Open(p.app());
    QVERIFY(w);
    // Row 1 must be selected first, as the name is compared with the selected tag. "TAG 2" equals
    // "Tag 2" apart from case, so the row is rewritten in place and takes the new spelling.
    ClickItem(*w, 1);
    Fill(*w, "TAG 2", "<em>", "</em>");
    Click(*w, "cmdAdd");
    QCOMPARE(p.app().HtmlTags.Count, 3);
    QCOMPARE(List(*w)->count(), 3);
    QCOMPARE(List(*w)->item(1)->text(), QStringLiteral("TAG 2"));
    QCOMPARE(p.app().HtmlTags.Rows[1].BeginTag, std::string("<em>"));
    QVERIFY(p.Messages().empty());
  }

  void theTwoHundredAndFirstTagIsRefused() {
    // Fills the table to its limit, so the next add is the first one over it. The refusal must
    // come before the table or the list changes.
    Project p(TagRows(200));
    auto w = Open(p.app());
    QVERIFY(w);
    Fill(*w, "One more", "<x>", "");
    Click(*w, "cmdAdd");
    QCOMPARE(p.Messages(), std::vector<std::string>{"Can't add more than 200 items to this list."
                                                    "\r\n\r\n"
                                                    "Please remove a few unneeded items and try "
                                                    "again."});
    QCOMPARE(p.app().HtmlTags.Count, 200);
    QCOMPARE(List(*w)->count(), 200);
  }

  void aTwoLineTagIsWrittenWithCrOne() {
    Project p(TagRows(1));
    auto w = Open(p.app());
    QVERIFY(w);
    // No row was clicked, so the strip box keeps its unchecked start and the tag is stored with
    // Strip 0, unlike the row from TagRows().
    Fill(*w, "Quote", "<blockquote>", "</blockquote>");
    Get<QCheckBox>(*w, "chkTwoLiner")->setChecked(true);
    Get<QCheckBox>(*w, "chkStripContent")->setChecked(true);
    Click(*w, "cmdAdd");
    QCOMPARE(List(*w)->count(), 2);
    QVERIFY(List(*w)->item(1)->isSelected());
    Click(*w, "cmdOK");
    QCOMPARE(p.Tag("Count"), std::string("2"));
    QCOMPARE(p.Tag("2"), std::string("Quote"));
    QCOMPARE(p.Tag("2Tag1"), std::string("<blockquote>"));
    QCOMPARE(p.Tag("2CR"), std::string("1"));
    QCOMPARE(p.Tag("2Tag2"), std::string("</blockquote>"));
    QCOMPARE(p.Tag("2Strip"), std::string("0"));
    QCOMPARE(p.Tag("2StripContent"), std::string("1"));
    QCOMPARE(p.Tag("1CR"), std::string("0"));
    QCOMPARE(p.Tag("Edited"), std::string("YES"));
    // The dialog's place is kept for the next time.
    QVERIFY(!ProjectString(p.app(), "frmUserTags", "Left").empty());
  }

  void doneAfterDeletingTwoOfFourteenLeavesNoKeysThirteenOrFourteen() {
    Project p(TagRows(14));
    auto w = Open(p.app());
    QVERIFY(w);
    // Row 2 is "Tag 3". Once it is gone "Tag 4" moves up into row 2 and is what the second Delete
    // removes, without another click.
    ClickItem(*w, 2);
    Click(*w, "cmdDelete");
    // The same position is selected again and shows its tag.
    QVERIFY(List(*w)->item(2)->isSelected());
    QCOMPARE(Box(*w, "txtTagName")->text(), QStringLiteral("Tag 4"));
    Click(*w, "cmdDelete");
    QCOMPARE(List(*w)->count(), 12);
    Click(*w, "cmdOK");
    QCOMPARE(p.Tag("Count"), std::string("12"));
    // With tags 3 and 4 gone the rest are numbered anew: "Tag 5" becomes 3 and "Tag 14" becomes 14
    // - 2 = 12.
    QCOMPARE(p.Tag("3"), std::string("Tag 5"));
    QCOMPARE(p.Tag("12Tag2"), std::string("</t14>"));
    const std::string tqa = p.Tqa();
    // Each key starts a line, so this finds "13" as well as "13Tag1" and the others. Writing
    // twelve rows over fourteen is not enough; the leftover keys have to be removed.
    QVERIFY(tqa.find("\n13") == std::string::npos);
    QVERIFY(tqa.find("\n14") == std::string::npos);
    QCOMPARE(p.Tag("Edited"), std::string("YES"));
  }

  void deletingTheLastTagDisablesDelete() {
    Project p(TagRows(2));
    auto w = Open(p.app());
    QVERIFY(w);
    ClickItem(*w, 1);
    Click(*w, "cmdDelete");
    // Row 1 no longer exists after the delete, so the selection falls back to the new last row.
    QVERIFY(List(*w)->item(0)->isSelected());
    Click(*w, "cmdDelete");
    QCOMPARE(List(*w)->count(), 0);
    QVERIFY(!Get<QPushButton>(*w, "cmdDelete")->isEnabled());
    QCOMPARE(p.app().HtmlTags.Count, 0);
    // The boxes are back to their design texts: Done, which saves the boxes
    // first, does not bring the deleted tag back.
    QCOMPARE(Box(*w, "txtTagName")->text(), QStringLiteral("Text1"));
    Click(*w, "cmdOK");
    QCOMPARE(p.Tag("Count"), std::string("0"));
    QVERIFY(p.Messages().empty());
  }

  void cancelAndEscapeWriteNoTag() {
    for (const bool escape : {false, true}) {
      // Without this setting closing the dialog could store its place, and the comparison of the
      // whole file below would fail for a reason that has nothing to do with tags.
      Project p("[App]\r\nRememberWindowPositions=NO\r\n" + TagRows(3));
      const std::string before = p.Tqa();
      auto w = Open(p.app());
      QVERIFY(w);
      ClickItem(*w, 0);
      Click(*w, "cmdDelete");
      Fill(*w, "New", "<n>", "");
      // After the delete "Tag 2" is selected, but "New" is another name and so is added at the
      // end: 3 - 1 + 1 = 3 rows, with "New" at index 2.
      Click(*w, "cmdAdd");
      if (escape) {
        QTest::keyClick(w.get(), Qt::Key_Escape);
      } else {
        Click(*w, "cmdCancel");
      }
      QVERIFY(!w->isVisible());
      // Save and Delete mark the tags as edited at once; no row reaches
      // the file.
      QCOMPARE(p.Tag("Edited"), std::string("YES"));
      QCOMPARE(tavrik::testing::WithoutEditedMark(p.Tqa()), before);
      // The table in memory keeps the changes until it is read again.
      QCOMPARE(p.app().HtmlTags.Count, 3);
      QCOMPARE(p.app().HtmlTags.Rows[2].Name, std::string("New"));
    }
  }

  void theMainWindowsMenuEntryOpensTheDialogModally() {
    tavrik::testing::OpenWindow w("[FAQ]\r\n" + TagRows(1));
    QVERIFY(w.ok);
    QAction* entry = w.window->Action("mnuHTMLTags");
    QVERIFY(entry->isEnabled());
    QString opened;
    QStringList names;
    bool modalOverMain = false;
    // Registered before the trigger, which does not return until the dialog is closed; the Cancel
    // click at the end is what lets the test go on.
    tavrik::testing::WhenModal([&](QWidget* dialog) {
      // If no dialog came up, `opened` stays empty and the comparison after the trigger fails.
      if (!dialog) return;
      opened = dialog->objectName();
      modalOverMain = dialog->isModal() && dialog->parentWidget() == w.window.get();
      for (QListWidget* list : dialog->findChildren<QListWidget*>("lstUserTags")) {
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
      }
      dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    entry->trigger();
    QCOMPARE(opened, QStringLiteral("frmUserTags"));
    QVERIFY(modalOverMain);
    QCOMPARE(names, QStringList{"Tag 1"});
    QVERIFY(w.t.unexpected.empty());
  }
};

TAVRIK_QTEST_MAIN(FrmUserTagsTest)
#include "frm_user_tags_qtest.moc"
