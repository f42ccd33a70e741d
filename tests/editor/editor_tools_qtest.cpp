// The answer editor's HTML tools and keyboard commands, driven through the
// window as the user drives them.
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/edit_mode.h"
#include "core/files.h"
#include "core/settings.h"
#include "editor/frm_new_faq.h"
#include "support/editor_window.h"
#include "support/qt_test_main.h"
#include "support/window_test.h"

using tavrik::AppState;
using tavrik::frmNewFAQ;
using tavrik::HostCall;
using tavrik::testing::Answer;
using tavrik::testing::Button;
using tavrik::testing::Click;
using tavrik::testing::Filled;
using tavrik::testing::Get;
using tavrik::testing::Question;
using Project = tavrik::testing::EditorProject;

namespace {

// List item 0 is "Select a tag", so items 1 to 3 are the table's rows 1 to 3 and LastHTMLTag=1
// means Bold. CR=1 puts a line break before the end tag, and %C% marks where the caret goes.
constexpr const char* kTags =
    "[HTMLTags]\r\nCount=3\r\n"
    "1=Bold\r\n1Tag1=<b>\r\n1CR=0\r\n1Tag2=</b>\r\n"
    "2=Bulleted List\r\n2Tag1=<ul>\r\n2CR=1\r\n2Tag2=</ul>\r\n"
    "3=Image\r\n3Tag1=<img src=\"%C%\r\n3CR=0\r\n3Tag2=\">\r\n"
    "[Editor]\r\nLastHTMLTag=1\r\n";

// Two lines for each entry, the text and its reference. "@Level 1" marks a heading and the leading
// "*" a held question. The cross-reference tests count on this order: item 1 is "How do I?", item
// 2 the heading, item 3 the held question.
constexpr const char* kEntries =
    "Intro\r\nFAQ00001\r\nHow do I?\r\nFAQ00003\r\nGetting started\r\n@Level 1\r\n"
    "*Not yet\r\nFAQ00004\r\n";

// An answer being edited, its text given, shown and active.
std::unique_ptr<frmNewFAQ> Editing(Project& p, const std::string& answer) {
  p.app().ListIndex = 0;
  p.app().EditMode = tavrik::EditMode::EditFaq;
  auto w = tavrik::testing::OpenEditor(p.app(), Filled(answer, "FAQ00001", "Intro"));
  // The tools work on the box that has the focus, so a window without it in the answer box is no
  // use; the null result stops the test at its QVERIFY(w).
  if (w && QApplication::focusWidget() != Answer(*w)) return nullptr;
  return w;
}

QString Text(QPlainTextEdit* box) { return box->toPlainText(); }

// Selects [start, end) of the box's text (box positions).
void Select(QPlainTextEdit* box, int start, int end) {
  // textCursor() returns a copy, so the selection takes effect with setTextCursor(). The caret
  // ends up at `end`.
  QTextCursor c = box->textCursor();
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  box->setTextCursor(c);
}
void SelectText(QPlainTextEdit* box, const QString& part) {
  // Takes the first occurrence, which may lie inside a tag: "b" in "a <b>word</b> b" is the one in
  // "<b>".
  const int at = Text(box).indexOf(part);
  QVERIFY2(at >= 0, qPrintable(part));
  Select(box, at, at + static_cast<int>(part.size()));
}
int Caret(QPlainTextEdit* box) { return box->textCursor().position(); }

// A choice from a drop-down list, as the list makes it.
void Choose(QComboBox* list, int item) {
  // setCurrentIndex() alone does not emit activated(), the signal of a user's choice, and inserts
  // nothing; so the signal is sent by hand.
  list->setCurrentIndex(item);
  emit list->activated(item);
}

void Keys(QPlainTextEdit* box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(box, key, modifiers);
}

bool Logged(Project& p, const std::string& line) {
  const std::optional<std::string> log = tavrik::TryReadFileBytes(tavrik::LogFilePath(p.app()));
  // A log file that can't be read counts as not holding the line.
  return log && log->find(line) != std::string::npos;
}

// A dialog the next step may open (the real custom tags dialog, say) is
// cancelled as soon as it shows; a step that opens none leaves nothing
// waiting.
void CancelAnyDialog() {
  // Has to be queued before the step that opens the dialog, since that step does not return until
  // the dialog closes; the timer then fires in the dialog's own event loop.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
}

}  // namespace

// Each test builds its own project and window, so neither settings nor text carry over. Texts and
// caret positions are those of QPlainTextEdit, where a line break is one "\n" even if the answer
// was given with CR LF.
class EditorToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void aTagFromTheListAndWithCtrlT() {
    Project p(kEntries, kTags);
    auto w = Editing(p, "a word b");
    QVERIFY(w);
    auto* tags = Get<QComboBox>(*w, "cboHTMLTag");
    // The tag remembered in the project is chosen on opening, without being inserted.
    QCOMPARE(tags->currentText(), QStringLiteral("Bold"));
    QCOMPARE(Text(Answer(*w)), QStringLiteral("a word b"));

    SelectText(Answer(*w), "word");
    Choose(tags, 1);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("a <b>word</b> b"));
    // With a selection the caret goes after the end tag: 2 characters before the tag, 3 for "<b>",
    // 4 for the word and 4 for "</b>" make 13.
    QCOMPARE(Caret(Answer(*w)), 13);
    QCOMPARE(QApplication::focusWidget(), Answer(*w));

    // Ctrl+T applies the chosen tag again, at the caret.
    Keys(Answer(*w), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("a <b>word</b><b></b> b"));
    // Without a selection the caret goes between the two tags, ready for typing: 13 + 3 = 16.
    QCOMPARE(Caret(Answer(*w)), 16);
    // Each insertion is one step of undo.
    Keys(Answer(*w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("a <b>word</b> b"));

    // A two-line tag, and the caret marker.
    SelectText(Answer(*w), "b");
    Choose(tags, 2);
    // The "b" inside "<b>" was selected, hence the odd nesting. The line break comes between the
    // text and the end tag.
    QCOMPARE(Text(Answer(*w)), QStringLiteral("a <<ul>b\n</ul>>word</b> b"));
    Answer(*w)->moveCursor(QTextCursor::End);
    Choose(tags, 3);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("a <<ul>b\n</ul>>word</b> b<img src=\"\">"));
    // The marker is gone from the text and the caret stands in its place, before the closing quote
    // and ">".
    QCOMPARE(Caret(Answer(*w)), int(Text(Answer(*w)).size()) - 2);
    // The choice is written to the project as the number of the list item.
    QCOMPARE(tavrik::ProjectString(p.app(), "Editor", "LastHTMLTag"), std::string("3"));

    // "Select a tag" inserts nothing and is remembered.
    const QString before = Text(Answer(*w));
    Choose(tags, 0);
    QCOMPARE(Text(Answer(*w)), before);
    QCOMPARE(tavrik::ProjectString(p.app(), "Editor", "LastHTMLTag"), std::string("0"));
    QVERIFY(p.Messages().empty());
  }

  void theTagListNeverInsertsOnLoadOrAfterTheTagDialog() {
    Project p(kEntries, kTags);
    auto w = Editing(p, "text");
    QVERIFY(w);
    auto* tags = Get<QComboBox>(*w, "cboHTMLTag");
    QVERIFY(Button(*w, "cmdAddTag")->isEnabled());

    // The dialog leaves a changed table in the project file.
    tavrik::WriteProjectSetting(p.app(), "HTMLTags", "1", "Strong");
    tavrik::WriteProjectSetting(p.app(), "HTMLTags", "1Tag1", "<strong>");
    tavrik::WriteProjectSetting(p.app(), "HTMLTags", "1Tag2", "</strong>");
    CancelAnyDialog();
    Click(*w, "cmdAddTag");
    // Lets the queued cancel run even if the click opened no dialog, so that it can't close one of
    // a later step.
    QCoreApplication::processEvents();
    QCOMPARE(tags->itemText(1), QStringLiteral("Strong"));
    // The list was read again from the project file, and the same item chosen in it, without
    // inserting that tag.
    QCOMPARE(tags->currentIndex(), 1);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("text"));

    // The list is armed again: the next choice inserts.
    Answer(*w)->setFocus();
    Answer(*w)->moveCursor(QTextCursor::End);
    Choose(tags, 1);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("text<strong></strong>"));
  }

  void aTagNeedsABoxThatHadTheFocus() {
    Project p(kEntries, kTags);
    p.app().EditMode = tavrik::EditMode::NewFaq;
    // Built directly and not through OpenEditor, which would show the window and give a box the
    // focus.
    frmNewFAQ w(p.app(), nullptr);
    // Not shown yet: neither box has had the focus.
    QVERIFY(w.ActiveTextBox() == nullptr);
    for (const char* name :
         {"cboHTMLTag", "cmdApplyTag", "cboXREF", "cmdApplyXref", "cmdQuoteHtml", "cmdTestLink"}) {
      QVERIFY2(!Get<QWidget>(w, name)->isEnabled(), name);
    }
    // The choice is sent although the list is disabled; with no box to work on, it must insert
    // nothing.
    Choose(Get<QComboBox>(w, "cboHTMLTag"), 1);
    QVERIFY(Text(Answer(w)).isEmpty());
    QVERIFY(tavrik::ProjectString(p.app(), "Editor", "LastHTMLTag") == "1");
  }

  void crossReferences_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("selected");  // empty: the caret before the "."
    QTest::addColumn<QString>("expected");
    QTest::newRow("question") << 1 << "See ."
                              << ""
                              << "See <a href=\"FAQ00003.htm\">How do I?</a>.";
    QTest::newRow("question, selected text") << 1 << "See this."
                                             << "this"
                                             << "See <a href=\"FAQ00003.htm\">this</a>.";
    // A heading has no answer file, so its link goes to its place in the index file. The space in
    // "Getting started" becomes "_" in the anchor, by SpaceReplace, and stays in the link's text.
    QTest::newRow("heading") << 2 << "See ."
                             << ""
                             << "See <a href=\"faq.html#Getting_started\">Getting started</a>.";
    // A held question can be chosen but gives no link.
    QTest::newRow("held question") << 3 << "See ."
                                   << ""
                                   << "See .";
    QTest::newRow("first item") << 0 << "See this."
                                << "this"
                                << "See this.";
  }
  void crossReferences() {
    QFETCH(int, item);
    QFETCH(QString, answer);
    QFETCH(QString, selected);
    QFETCH(QString, expected);
    Project p(kEntries, "[App]\r\nSpaceReplace=_\r\n");
    // Both names end up in the links: the extension follows the entry's reference, the index file
    // name comes before a heading's anchor.
    p.app().Context.AnswerExt = "htm";
    p.app().Context.IndexFileName = "faq.html";
    auto w = Editing(p, answer.toStdString());
    QVERIFY(w);
    if (selected.isEmpty()) {
      // In "See ." position 4 lies between the space and the full stop.
      Select(Answer(*w), 4, 4);
    } else {
      SelectText(Answer(*w), selected);
    }
    Choose(Get<QComboBox>(*w, "cboXREF"), item);
    QCOMPARE(Text(Answer(*w)), expected);
    // The caret follows the link and so stands before the final full stop. Where nothing is
    // inserted it is not checked.
    if (expected != answer) QCOMPARE(Caret(Answer(*w)), int(expected.size()) - 1);
  }

  void theApplyButtonInsertsTheChosenItemAgain() {
    Project p(kEntries);
    p.app().Context.AnswerExt = "htm";
    auto w = Editing(p, "");
    QVERIFY(w);
    // Sets the item without the signal of a user's choice, so the text stays empty until the
    // button is clicked.
    Get<QComboBox>(*w, "cboXREF")->setCurrentIndex(1);
    QCOMPARE(Text(Answer(*w)), QString());
    Click(*w, "cmdApplyXref");
    // The first link left the caret behind it, so the second one follows instead of nesting.
    Click(*w, "cmdApplyXref");
    QCOMPARE(Text(Answer(*w)), QStringLiteral("<a href=\"FAQ00003.htm\">How do I?</a>"
                                              "<a href=\"FAQ00003.htm\">How do I?</a>"));
  }

  void aCrossReferenceLinksTheEntryItShowsAfterASave() {
    Project p(kEntries);
    p.app().Context.AnswerExt = "htm";
    // With this index the new question is saved at the top of the list, which moves the entries
    // below it down by one.
    p.app().ListIndex = 0;
    p.app().EditMode = tavrik::EditMode::NewFaq;
    auto w = tavrik::testing::OpenEditor(p.app());
    QVERIFY(w);
    QTest::keyClicks(Question(*w), "New one");
    Click(*w, "cmdSave");
    // The new question went in front of item 1's entry.
    QCOMPARE(p.app().List[1].ReferenceLine, std::string("FAQ00001"));
    Answer(*w)->setFocus();
    // Item 1 still shows "How do I?", whose entry is now number 2 in the list. Looking the entry
    // up by the item's number would link to Intro instead.
    Choose(Get<QComboBox>(*w, "cboXREF"), 1);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("<a href=\"FAQ00003.htm\">How do I?</a>"));
  }

  void twoLineLink_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    // The first line becomes the link's text, the second its address.
    QTest::newRow("two lines") << "Our site\nhttp://example.org"
                               << "<a href=\"http://example.org\">Our site</a>"
                               << "";
    QTest::newRow("one line") << "Our site http://example.org"
                              << "Our site http://example.org"
                              << "Please select a two-line URL then try again.";
    QTest::newRow("three lines") << "a\nb\nc"
                                 << "a\nb\nc"
                                 << "Please select ONLY two lines of text and try again.";
  }
  void twoLineLink() {
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    Project p(kEntries);
    auto w = Editing(p, answer.toStdString());
    QVERIFY(w);
    Answer(*w)->selectAll();
    Keys(Answer(*w), Qt::Key_2, Qt::AltModifier);
    QCOMPARE(Text(Answer(*w)), expected);
    // A refused selection gives one message and leaves the text alone; a good one gives none.
    QCOMPARE(p.Messages(), message.isEmpty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{message.toStdString()});
    // The link takes up the whole text, so a caret after it is at the end.
    if (message.isEmpty()) QCOMPARE(Caret(Answer(*w)), int(expected.size()));
  }

  void ctrlUMakesTheSelectedLinesAList() {
    Project p(kEntries);
    auto w = Editing(p, "before\na\nb\nc\nafter");
    QVERIFY(w);
    SelectText(Answer(*w), "a\nb\nc");
    Keys(Answer(*w), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)),
             QStringLiteral("before\n<ul>\n<li>a</li>\n<li>b</li>\n<li>c</li>\n</ul>\nafter"));
    // The caret stands right after "</ul>", before the line break, with nothing selected; the
    // second Ctrl+U below relies on that.
    QCOMPARE(Caret(Answer(*w)), Text(Answer(*w)).indexOf("\nafter"));
    // Nothing selected: nothing happens.
    Keys(Answer(*w), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)).count("<ul>"), 1);
  }

  void keysActOnlyWithExactlyTheirModifier() {
    Project p(kEntries);
    auto w = Editing(p, "abc\ndef");
    QVERIFY(w);
    // One selected letter makes a wrongly accepted Ctrl+A visible as a longer selection.
    Select(Answer(*w), 1, 2);
    Keys(Answer(*w), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Answer(*w)->textCursor().selectedText(), QStringLiteral("b"));
    Keys(Answer(*w), Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
    // The link key is Alt+2. Had it run on this one-line selection, it would have asked for a
    // two-line URL, so the empty message list shows that it did not.
    Keys(Answer(*w), Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("abc\ndef"));
    QVERIFY(p.Messages().empty());

    Keys(Answer(*w), Qt::Key_A, Qt::ControlModifier);
    // Three letters, the line break and three letters. The length is compared because
    // selectedText() gives a break as U+2029, not "\n".
    QCOMPARE(Answer(*w)->textCursor().selectedText().size(), 7);
  }

  void theStandardKeysStillWork() {
    Project p(kEntries);
    auto w = Editing(p, "");
    QVERIFY(w);
    QTest::keyClicks(Answer(*w), "cut me");
    Keys(Answer(*w), Qt::Key_A, Qt::ControlModifier);
    Keys(Answer(*w), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QString());
    Keys(Answer(*w), Qt::Key_V, Qt::ControlModifier);
    Keys(Answer(*w), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("cut mecut me"));
    // Takes back the second paste and leaves the first.
    Keys(Answer(*w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("cut me"));
  }

  void ctrlPCancelledRemovesTheSelection() {
    Project p(kEntries);
    // An empty result is a cancelled file dialog. It must be queued before Ctrl+P asks for a file.
    p.t.host.QueueFile(std::nullopt);
    auto w = Editing(p, "a word b");
    QVERIFY(w);
    SelectText(Answer(*w), "word");
    Keys(Answer(*w), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("a  b"));
    // Where the removed word began, between the two spaces.
    QCOMPARE(Caret(Answer(*w)), 2);
  }

  void ctrlR_data() {
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("expected");
    // The search text is "cat" in each row; the text holds "Cat", "cat" and "CAT", of which
    // matching the case leaves just the second.
    QTest::newRow("any case") << "cat" << false << false << "A dog, a dog\nand a dog.";
    QTest::newRow("match case") << "cat" << true << false << "A Cat, a dog\nand a CAT.";
    QTest::newRow("cancelled") << "cat" << false << true << "A Cat, a cat\nand a CAT.";
  }
  void ctrlR() {
    QFETCH(QString, find);
    QFETCH(bool, matchCase);
    QFETCH(bool, cancel);
    QFETCH(QString, expected);
    Project p(kEntries);
    auto w = Editing(p, "A Cat, a cat\nand a CAT.");
    QVERIFY(w);
    SelectText(Answer(*w), "Cat");
    QString shownFind;
    // Set up before the key is sent, because Ctrl+R does not return until the dialog is closed.
    tavrik::testing::WhenModal([&](QWidget* dialog) {
      // If no dialog came, shownFind stays empty and the comparison after the key fails.
      if (!dialog) return;
      auto* findBox = dialog->findChild<QLineEdit*>("txtFindWhat");
      shownFind = findBox->text();
      // The dialog starts with the selected "Cat"; the row's search text takes its place after
      // that was noted.
      findBox->setText(find);
      dialog->findChild<QLineEdit*>("txtReplaceWith")->setText("dog");
      // Found by type alone, so this counts on the first check box in the dialog being the one for
      // the case.
      dialog->findChild<QCheckBox*>()->setChecked(matchCase);
      const char* button = cancel ? "cmdCancel" : "cmdReplace";
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->objectName() == button) b->click();
      }
    });
    Keys(Answer(*w), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(shownFind, QStringLiteral("Cat"));
    QCOMPARE(Text(Answer(*w)), expected);
    if (!cancel) {
      // However many places were replaced, one undo brings back the whole text.
      Keys(Answer(*w), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Text(Answer(*w)), QStringLiteral("A Cat, a cat\nand a CAT."));
    }
  }

  void fixHtmlAndTestLinkActOnTheBoxThatHadTheFocus() {
    Project p(kEntries);
    auto w = Editing(p, "Use <b> & \"x\" here");
    QVERIFY(w);
    // Quoting needs a selection; the button follows it, as the check after SelectText shows.
    QVERIFY(!Button(*w, "cmdQuoteHtml")->isEnabled());
    SelectText(Answer(*w), "<b> & \"x\"");
    QVERIFY(Button(*w, "cmdQuoteHtml")->isEnabled());
    Click(*w, "cmdQuoteHtml");
    // The characters are quoted in one go: "<" becomes "&lt;" and its new "&" is not quoted again.
    QCOMPARE(Text(Answer(*w)), QStringLiteral("Use &lt;b&gt; &amp; &quot;x&quot; here"));
    QCOMPARE(QApplication::focusWidget(), Answer(*w));

    // The question box had the focus last.
    Question(*w)->setFocus();
    Question(*w)->setPlainText(QStringLiteral("  http://example.org  "));
    Question(*w)->selectAll();
    // The link comes from the question box, not from the answer, and the spaces around it are
    // dropped.
    Click(*w, "cmdTestLink");
    QCOMPARE(p.t.host.Texts(HostCall::Kind::OpenDocument),
             std::vector<std::string>{"http://example.org"});

    // The Hold box takes the tools' box away.
    Get<QCheckBox>(*w, "chkHold")->setFocus();
    QVERIFY(w->ActiveTextBox() == nullptr);
    QVERIFY(!Button(*w, "cmdTestLink")->isEnabled());
    QVERIFY(!Get<QComboBox>(*w, "cboXREF")->isEnabled());
  }

  void anEditKeepsTheView() {
    Project p(kEntries, kTags);
    std::string answer;
    for (int i = 0; i < 300; ++i) answer += "line " + std::to_string(i) + "\r\n";
    auto w = Editing(p, answer);
    QVERIFY(w);
    QScrollBar* bar = Answer(*w)->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int top = bar->value();
    // A line near the top of the view.
    const QTextBlock shown = Answer(*w)->cursorForPosition(QPoint(4, 30)).block();
    // The first four characters of such a line are "line". The line is in view already, so
    // selecting it need not scroll.
    Select(Answer(*w), shown.position(), shown.position() + 4);
    // No tag has been chosen in this window; Bold comes from the project's LastHTMLTag.
    Keys(Answer(*w), Qt::Key_T, Qt::ControlModifier);
    QVERIFY(Text(Answer(*w)).contains(QStringLiteral("<b>line</b>")));
    QCOMPARE(bar->value(), top);
  }

  // The keys hand their work to the file commands, which test their own
  // rules; here, that each key reaches its command.
  void theKeysCallTheFileCommands() {
    Project p(kEntries);
    auto w = Editing(p, "x");
    QVERIFY(w);
    Keys(Answer(*w), Qt::Key_G, Qt::ControlModifier);
    // The count is checked first, as the next line reads element 0.
    QCOMPARE(p.t.host.Texts(HostCall::Kind::TextEditor).size(), std::size_t(1));
    QVERIFY(p.t.host.Texts(HostCall::Kind::TextEditor)[0].find("Gallery.TXT") != std::string::npos);

    // A file that is nowhere and may not be created.
    Answer(*w)->setPlainText(QStringLiteral("nowhere.zzz"));
    Answer(*w)->selectAll();
    Keys(Answer(*w), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(p.Messages(), std::vector<std::string>{"Can't locate the file for editing."});

    // No search-and-replace file: Ctrl+F changes nothing.
    Keys(Answer(*w), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("nowhere.zzz"));

    const std::string picked = p.folder + "FAQ/picture.png";
    p.t.host.QueueFile(tavrik::FileDialogResult{picked, "picture.png"});
    // The text is still selected from the Ctrl+E step, so the picked path replaces all of it.
    // Changing the selection in between would change the expected text.
    Keys(Answer(*w), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(p.t.host.fileDialogs.back().title, std::string("Pick a file"));
    QCOMPARE(Text(Answer(*w)), QString::fromStdString(picked));
    QVERIFY(p.t.host.unexpected.empty());
  }

  void spellCheckAddsASpaceAndLogsForTheButton() {
    Project p(kEntries, "[App]\r\nEnableSpellCheck=1\r\n");
    p.app().Context.DebugMode = true;
    p.app().Context.FaqLoaded = true;
    auto w = Editing(p, "123");
    QVERIFY(w);
    // The button is there because the project has EnableSpellCheck=1.
    QVERIFY(!Button(*w, "cmdSpellCheck")->isHidden());
    Keys(Answer(*w), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(Text(Answer(*w)), QStringLiteral("123 "));
    // Checked before the button is used, since the line it logs stays in the file.
    QVERIFY(!Logged(p, "Calling spell check"));
    Click(*w, "cmdSpellCheck");
    // Each run adds a space, even to a text that ends in one already.
    QCOMPARE(Text(Answer(*w)), QStringLiteral("123  "));
    QVERIFY(Logged(p, "Calling spell check"));
    QVERIFY(p.t.host.unexpected.empty());
  }
};

TAVRIK_QTEST_MAIN(EditorToolsTest)
#include "editor_tools_qtest.moc"
