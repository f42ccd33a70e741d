// The find window: searching questions, answers and answer file numbers,
// stepping through the matches and its place below the main window.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/settings.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"
#include "ui/search_window.h"

namespace tavrik {
namespace {

using testing::OpenWindow;
using testing::WriteBytes;

// The rows are 0 Ordering, 1 and 2 its two questions, 3 Shipping, 4 the parcel and 5 shipping
// abroad. The tests below rely on these numbers. "Order" appears in three letter cases in rows 0
// to 2, and the file numbers leave a gap from 2 to 12.
constexpr const char* kList =
    "Ordering\r\n@Level 1 Heading\r\n"
    "How do I place an order?\r\nFAQ00001\r\n"
    "Can I change my ORDER?\r\nFAQ00002\r\n"
    "Shipping\r\n@Level 2 Heading\r\n"
    "Where is my parcel?\r\nFAQ00012\r\n"
    "Do you ship abroad?\r\nFAQ00013\r\n";

// Opens the main window on kList and the find window with it. Tests work on the find window
// through Part and Search and read the result from its labels and the main list's selection.
struct FindFixture : OpenWindow {
  FindFixture() : OpenWindow("[FAQ]\r\n", kList) {
    window->ShowFindWindow();
    find = window->FindWindow();
  }
  template <class W>
  W* Part(const char* name) const {
    // Looks the widget up by object name and type; a wrong name gives null, which the callers do
    // not check.
    return find->findChild<W*>(name);
  }
  // Uses the button, so the search follows the option that is chosen. Enter in the box behaves
  // differently and has its own test.
  void Search(const QString& text) {
    Part<QLineEdit>("txtSearchText")->setText(text);
    QTest::mouseClick(Part<QPushButton>("cmdSearch"), Qt::LeftButton);
  }
  // Joins the two labels: "1 of 3" on the first of three matches, "0 of 0" after a search without
  // any, "- of -" when there is no search to show.
  QString Shown() const {
    return Part<QLabel>("lblMatchNumber")->text() + " of " + Part<QLabel>("lblMatchCount")->text();
  }
  bool NextOn() const { return Part<QPushButton>("cmdNext")->isEnabled(); }
  bool PreviousOn() const { return Part<QPushButton>("cmdPrevious")->isEnabled(); }
  // An invalid index has row -1, so this gives -1 when nothing is selected.
  int Selected() const { return List()->currentIndex().row(); }

  // Not owned here, and no longer valid once the find window has been closed; the closing test
  // watches it through a QPointer for that reason.
  frmSearch* find = nullptr;
};

class FindWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensBelowTheMainWindowReadyForQuestions() {
    FindFixture f;
    QVERIFY(f.find);
    QCOMPARE(f.find->windowTitle(), QString("Find"));
    QVERIFY(f.Part<QRadioButton>("optQuestions")->isChecked());
    QCOMPARE(f.Shown(), QString("- of -"));
    QVERIFY(!f.NextOn());
    QVERIFY(!f.PreviousOn());
    const QRect main = f.window->frameGeometry();
    // The top plus the height is the first pixel row under the main window. QRect's bottom() would
    // be one less.
    QCOMPARE(f.find->frameGeometry().topLeft(), QPoint(main.left(), main.top() + main.height()));

    QTest::mouseClick(f.Part<QRadioButton>("optAnswers"), Qt::LeftButton);
    QCOMPARE(f.find->windowTitle(), QString("Find in Answers"));
    QTest::mouseClick(f.Part<QRadioButton>("optFAQNumber"), Qt::LeftButton);
    QCOMPARE(f.find->windowTitle(), QString("Find FAQ number"));
    // The window opens with the plain title "Find" although this option is already checked; the
    // longer title comes only with a click on an option.
    QTest::mouseClick(f.Part<QRadioButton>("optQuestions"), Qt::LeftButton);
    QCOMPARE(f.find->windowTitle(), QString("Find in Questions"));
  }

  // Headings are searched along with questions, whatever the letter case, so "order" matches rows
  // 0, 1 and 2. The first match is selected at once, and Next and Previous are switched off at
  // their ends.
  void questionsAreSteppedThroughWithNextAndPrevious() {
    FindFixture f;
    f.Search("order");
    QCOMPARE(f.Shown(), QString("1 of 3"));
    QCOMPARE(f.Selected(), 0);
    QVERIFY(f.NextOn());
    QVERIFY(!f.PreviousOn());
    QTest::mouseClick(f.Part<QPushButton>("cmdNext"), Qt::LeftButton);
    QTest::mouseClick(f.Part<QPushButton>("cmdNext"), Qt::LeftButton);
    QCOMPARE(f.Shown(), QString("3 of 3"));
    QCOMPARE(f.Selected(), 2);
    QVERIFY(!f.NextOn());
    QVERIFY(f.PreviousOn());
    QTest::mouseClick(f.Part<QPushButton>("cmdPrevious"), Qt::LeftButton);
    QCOMPARE(f.Selected(), 1);
    QTest::mouseClick(f.Part<QPushButton>("cmdPrevious"), Qt::LeftButton);
    QCOMPARE(f.Shown(), QString("1 of 3"));
    QVERIFY(!f.PreviousOn());
    QVERIFY(f.NextOn());

    f.Search("parcel");
    QCOMPARE(f.Shown(), QString("1 of 1"));
    QCOMPARE(f.Selected(), 4);
    QVERIFY(!f.NextOn());

    f.Search("no such words");
    QCOMPARE(f.Shown(), QString("0 of 0"));
    // A search without a match clears the selection that "parcel" left on row 4.
    QCOMPARE(f.Selected(), -1);
    // One beep for each of the three searches, found or not; stepping adds none.
    QCOMPARE(f.t.host.Texts(HostCall::Kind::Beep).size(), std::size_t{3});
  }

  // The option is still Questions, and no question contains "12", so row 4 can only come from its
  // file number FAQ00012.
  void enterInTheSearchBoxFindsANumberWhateverTheOption() {
    FindFixture f;
    auto* box = f.Part<QLineEdit>("txtSearchText");
    box->setText("12");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.Shown(), QString("1 of 1"));
    QCOMPARE(f.Selected(), 4);
  }

  // A search of the questions for "ship" would give rows 3 and 5. Rows 2 and 5 show that the text
  // of the files is what is searched, again without regard to case.
  void answersAreSearchedInTheAnswerFiles() {
    FindFixture f;
    WriteBytes(f.folder + "FAQ/FAQ00002.TXT", "Orders can change until they ship.\r\n");
    WriteBytes(f.folder + "FAQ/FAQ00013.TXT", "We ship to most countries.\r\n");
    QTest::mouseClick(f.Part<QRadioButton>("optAnswers"), Qt::LeftButton);
    f.Search("SHIP");
    QCOMPARE(f.Shown(), QString("1 of 2"));
    QCOMPARE(f.Selected(), 2);
    QTest::mouseClick(f.Part<QPushButton>("cmdNext"), Qt::LeftButton);
    QCOMPARE(f.Selected(), 5);
  }

  // The first search leaves "1 of 3" behind, so "- of -" shows that the old matches were dropped.
  // It also differs from "0 of 0", which stands for a real search with no match.
  void aNumberSearchWithoutDigitsEmptiesTheBox() {
    FindFixture f;
    f.Search("order");
    QTest::mouseClick(f.Part<QRadioButton>("optFAQNumber"), Qt::LeftButton);
    f.Search("none");
    QCOMPARE(f.Part<QLineEdit>("txtSearchText")->text(), QString());
    QCOMPARE(f.Shown(), QString("- of -"));
    QVERIFY(!f.NextOn());
    QCOMPARE(f.t.host.Texts(HostCall::Kind::Beep).size(), std::size_t{2});
  }

  void closeStoresThePlaceAndEndsTheWindow() {
    FindFixture f;
    QPointer<frmSearch> find = f.find;
    QTest::mouseClick(f.Part<QPushButton>("cmdClose"), Qt::LeftButton);
    // The window is destroyed some time after the click, so this keeps running events until the
    // pointer turns null.
    QTRY_VERIFY(find.isNull());
    QVERIFY(!ProjectString(*f.t.app, "frmSearch", "Top").empty());
    QVERIFY(f.window->FindWindow() == nullptr);

    // Closing does not use the window up: it can be shown again, and Escape ends it just as the
    // button does.
    f.window->ShowFindWindow();
    QVERIFY(f.window->FindWindow());
    QTest::keyClick(f.window->FindWindow(), Qt::Key_Escape);
    QTRY_VERIFY(f.window->FindWindow() == nullptr);
  }
};

}  // namespace
}  // namespace tavrik

// Runs the tests of this class as a program of its own.
TAVRIK_QTEST_MAIN(tavrik::FindWindowTest)
#include "find_window_qtest.moc"
