// The HTML colour picker: a picked colour goes into the text box and onto
// the clipboard with a beep; a cancelled dialog empties the box; the dialog
// always starts on red; Escape does not close the window.
#include "ui/frm_html_color_picker.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/app_state.h"
#include "support/qt_test_main.h"
#include "support/window_test.h"

namespace tavrik {
namespace {

using testing::WhenModal;
using testing::WindowTestApp;

constexpr std::uint32_t kDialogRed = 0xFF0000;  // red as the colour dialog gives it

// The kinds of host calls, in order.
std::vector<HostCall::Kind> Kinds(const ScriptedHost& host) {
  std::vector<HostCall::Kind> kinds;
  for (const HostCall& call : host.calls) kinds.push_back(call.kind);
  return kinds;
}

// The host is scripted: colours are queued ahead and its calls recorded, so no real colour dialog
// opens.
class ColorPickerTest : public QObject {
  Q_OBJECT

 private slots:
  // One window goes through all four steps, so a colour remembered from the step before would show
  // up as a wrong start colour.
  void eachPickStartsOnRedAndShowsCopiesAndBeepsOrEmpties() {
    WindowTestApp t;
    frmHTMLColorPicker picker(*t.app, nullptr);
    picker.show();
    QVERIFY(QTest::qWaitForWindowActive(&picker));
    auto* box = picker.findChild<QLineEdit*>("txtHTMLColor");
    auto* pick = picker.findChild<QPushButton*>("cmdGetColor");
    QVERIFY(box && pick);

    using Kind = HostCall::Kind;
    struct Step {
      std::optional<std::uint32_t> answer;  // 0xRRGGBB, or a cancelled dialog
      const char* shown;
      // The exact order matters: the clipboard is filled before the beep, and a cancelled dialog
      // causes neither.
      std::vector<Kind> calls;
    };
    // 0x302010 has three different bytes, so swapped red and blue would give "#102030". The last
    // step picks the start colour itself, which must still count as a pick and not as a cancel.
    const Step steps[] = {
        {0x0000FF, "#0000FF", {Kind::Color, Kind::Clipboard, Kind::Beep}},
        {0x302010, "#302010", {Kind::Color, Kind::Clipboard, Kind::Beep}},
        {std::nullopt, "", {Kind::Color}},
        {0xFF0000, "#FF0000", {Kind::Color, Kind::Clipboard, Kind::Beep}},
    };
    std::string clipboard;
    for (const Step& step : steps) {
      // Drops the calls of the step before, so each step is compared with its own calls alone.
      t.host.Clear();
      t.host.QueueColor(step.answer);
      pick->click();
      QCOMPARE(box->text(), QString(step.shown));
      QCOMPARE(Kinds(t.host), step.calls);
      // The start colour is recorded as decimal text, so red appears as "16711680".
      QCOMPARE(t.host.Texts(Kind::Color), std::vector<std::string>{std::to_string(kDialogRed)});
      // Only a pick changes the expected clipboard. After the cancelled step the box is empty, but
      // the clipboard still holds "#302010".
      if (step.answer) clipboard = step.shown;
      QCOMPARE(t.host.clipboard, clipboard);
    }
    QVERIFY(box->isReadOnly());
    QVERIFY(t.unexpected.empty());
  }

  // Escape is sent to the text box and to the window, and neither may close it. The click on
  // Cancel then has to, or ShowColorPicker would not return.
  void itShowsAsDesignedAndOnlyCancelOrClosingEndsIt() {
    WindowTestApp t;
    QWidget owner;
    owner.show();
    struct Seen {
      QString title;
      QWidget* parent = nullptr;
      bool fixed = false;
      bool openAfterEscape = false;
    } seen;
    WhenModal([&](QWidget* m) {
      if (!m) return;
      seen.title = m->windowTitle();
      seen.parent = m->parentWidget();
      // Equal limits rule out resizing, and the size is checked in pixels.
      seen.fixed = m->minimumSize() == m->maximumSize() && m->size() == QSize(393, 44);
      QTest::keyClick(m->findChild<QLineEdit*>("txtHTMLColor"), Qt::Key_Escape);
      QTest::keyClick(m, Qt::Key_Escape);
      seen.openAfterEscape = m->isVisible();
      m->findChild<QPushButton*>("cmdCancel")->click();
    });
    ShowColorPicker(*t.app, &owner);
    QCOMPARE(seen.title, QString("HTML Color Picker"));
    QCOMPARE(seen.parent, &owner);
    QVERIFY(seen.fixed);
    QVERIFY(seen.openAfterEscape);

    // Stays false if no dialog came up or if it refused to close.
    bool closed = false;
    WhenModal([&](QWidget* m) {
      if (m) closed = m->close();
    });
    ShowColorPicker(*t.app, &owner);
    QVERIFY(closed);
    // Covers both showings: opening and leaving the window without a pick asks nothing of the
    // host.
    QVERIFY(t.host.calls.empty());
  }
};

}  // namespace
}  // namespace tavrik

// Runs the tests of this class as a program of its own.
TAVRIK_QTEST_MAIN(tavrik::ColorPickerTest)
#include "frm_html_color_picker_qtest.moc"
