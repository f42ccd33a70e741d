// The main window on its own: opening a project, caption, layout, menus,
// the list's events and closing.
#include "ui/main_window.h"

#include <unistd.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "content/startup.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "editor/form_services.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"
#include "ui/program_icon.h"

namespace tavrik {
namespace {

using testing::NoOtherInstance;
using testing::OpenWindow;
using testing::Questions;
using testing::WindowTestApp;
using testing::WriteBytes;

// A right click as the platform delivers it: the button's press and
// release, and the request for a context menu at that place.
void RightClick(QWidget* widget, QPoint at) {
  // QTest hands the press and release straight to the widget, which brings no context menu request
  // with it, so the request is sent by hand. It carries the place twice, in the widget's
  // coordinates and in the screen's.
  QTest::mouseClick(widget, Qt::RightButton, {}, at);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &request);
}

// The layout's rules, whatever the font: the window at least 3800 twips
// high and ending below its last control, the list showing whole rows, the
// controls below it in their order, none overlapping another.
void ExpectSoundLayout(const testing::OpenWindow& w) {
  // Measures the real widgets after a layout. A failed QVERIFY or QCOMPARE returns from this
  // helper alone; the failure is recorded for the running test, while the caller goes on with its
  // next line. The controls' positions are relative to the central widget, so the menu bar's
  // height is taken off the window's first.
  frmBrindo& win = *w.window;
  QWidget* client = win.centralWidget();
  const int clientHeight = win.height() - win.menuBar()->height();
  // The 690 twips are added for what lies outside the client area, so a client height of 3110
  // twips is the least that passes.
  QVERIFY(PixelsToTwips(clientHeight) + 690 >= 3800);

  QListView* list = w.List();
  // frameWidth() counts one edge, so it goes off twice, for top and bottom. What is left must
  // divide evenly by the row height: 200 pixels with rows of 20 pass, while 210 leave a remainder
  // of 10.
  const int rows = list->height() - 2 * list->frameWidth();
  QVERIFY(rows > 0);
  QCOMPARE(rows % list->sizeHintForRow(0), 0);

  const QRect listBox = list->geometry();
  const QRect add = w.Child<QGroupBox>("frmAdd")->geometry();
  for (const char* frame : {"frmAdd", "frmMove", "frmHTML"}) {
    QVERIFY2(w.Child<QGroupBox>(frame)->y() > listBox.bottom(), frame);
    QCOMPARE(w.Child<QGroupBox>(frame)->y(), add.y());
  }
  const QRect label = w.Child<QLabel>("lblFAQName")->geometry();
  const QRect search = w.Child<QPushButton>("cmdSearch")->geometry();
  const QRect help = w.Child<QPushButton>("cmdHelp")->geometry();
  const QRect exit = w.Child<QPushButton>("cmdCancel")->geometry();
  const QRect onTop = w.Child<QCheckBox>("chkOnTop")->geometry();
  QVERIFY(label.y() > listBox.bottom());
  QCOMPARE(label.x(), search.x());
  // QRect::bottom() is y + height - 1, the last line of pixels inside. A label at y 100 with
  // height 20 ends at 119, so a button at 120 touches it and still passes.
  QVERIFY(label.bottom() < search.y());
  QVERIFY(search.bottom() < help.y());
  QVERIFY(help.bottom() < exit.y());
  QVERIFY(onTop.y() > add.bottom());

  // Direct children leave out the buttons inside the frames. Their positions are relative to their
  // frame, so comparing them with the controls out here would mix two coordinate systems.
  const QList<QWidget*> controls = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < controls.size(); ++i) {
    const QRect a = controls[i]->geometry();
    QVERIFY2(client->rect().contains(a), qPrintable(controls[i]->objectName()));
    for (int j = i + 1; j < controls.size(); ++j) {
      QVERIFY2(!a.intersects(controls[j]->geometry()),
               qPrintable(controls[i]->objectName() + " and " + controls[j]->objectName()));
    }
  }
  // The window's height follows the list's: it is not held up by anything
  // else, such as its minimum size.
  QCOMPARE(clientHeight, onTop.y() + TwipsToPixels(1065 - 690));
}

// Runs `act` and returns the object name of the window that `watch`
// (WhenModal or WhenPopup) saw it open, closed again; an empty text when
// none opened within `tries` tries.
QString OpenedBy(void (*watch)(std::function<void(QWidget*)>, int), int tries,
                 const std::function<void()>& act) {
  QString opened;
  bool looked = false;
  // The watcher is set before act() runs, because a modal dialog keeps act() from returning until
  // it closes. In that case the callback runs inside act(), and its close() is what lets act() go
  // on.
  watch(
      [&](QWidget* window) {
        looked = true;
        // A null window means that the tries ran out. The flag is set before this test, so the
        // wait below ends in that case too.
        if (!window) return;
        // The name is taken first, since closing may destroy the window.
        opened = window->objectName();
        window->close();
      },
      tries);
  act();
  // A popup, or the news that nothing opened, can come after act() has returned, so the event loop
  // runs until the callback has been called.
  if (!QTest::qWaitFor([&] { return looked; })) return "(still watching)";
  return opened;
}

// Qt Test calls the private slots as tests, except the one ending in _data, which supplies rows to
// its namesake. Tests that need a window make their own, with a project of its own. Answers and
// files for the host are queued before the action that asks for them, and what the program asked,
// showed or started is read back afterwards. The program's own dialogs are real, so a WhenModal()
// watcher has to be installed before the action that opens one.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void captionCountsQuestionsAndHeldOnes() {
    // This gives a heading and twelve questions, two of them held. The list has 13 rows but the
    // caption says Q:12, as the heading is no question. A held question shows an asterisk after
    // the tab, as row 1 does and row 3 does not.
    OpenWindow w("[FAQ]\r\nTitle=Our FAQ\r\n", Questions(12, 2));
    QVERIFY(w.ok);
    QCOMPARE(w.window->windowTitle(), QString("Tavrik - Our FAQ - [Q:12 H:2]"));
    QCOMPARE(w.List()->model()->rowCount(), 13);
    QCOMPARE(w.List()->currentIndex().row(), 0);
    QCOMPARE(w.List()->model()->index(1, 0).data().toString(), QString("\t*Question 1"));
    QCOMPARE(w.List()->model()->index(3, 0).data().toString(), QString("\tQuestion 3"));
    QVERIFY(w.t.unexpected.empty());

    // Without a Title the caption falls back to the project's folder.
    OpenWindow untitled("[FAQ]\r\n");
    QCOMPARE(untitled.window->windowTitle(),
             QString::fromStdString("Tavrik - " + untitled.folder + " - [Q:3 H:1]"));
  }

  // Built in, so that it shows wherever the program runs; a size the
  // resource lacks would leave the task switcher to scale another.
  void theProgramIconIsDrawnAtEverySizeOfTheIconTheme() {
    const QIcon icon = ProgramIcon();
    // QIcon can scale a larger image down, so the size of a pixmap alone would not reveal that 24,
    // for example, is lacking. The list of sizes is therefore checked before the pixmap.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
               qPrintable(QString::number(size)));
      QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }
  }

  void withoutAProjectOnlyFileAndHelpAreOffered() {
    WindowTestApp t;
    const std::string empty = t.root.MakeFolder("empty");
    // Main() gets an empty path and the working folder holds no project, so it has to ask. The
    // queued No turns that question down, and the window comes up with nothing open.
    QVERIFY(chdir(empty.c_str()) == 0);
    frmBrindo window(*t.app);
    NoOtherInstance instances;
    t.host.QueueAnswer(Answer::No, "Tavrik");
    QCOMPARE(Main(*t.app, instances, ""), StartupOutcome::ShowMainWindow);
    // The window object exists before Main() runs, but it is loaded afterwards, when it is settled
    // whether there is a project to show.
    window.FormLoad();
    QCOMPARE(t.host.Questions().size(), std::size_t{1});
    QVERIFY(t.unexpected.empty());
    // The two spaces between the dashes are right: the title that would stand there is empty.
    QCOMPARE(window.windowTitle(), QString("Tavrik -  - [Q:0 H:0]"));
    for (const char* name : {"cmdSearch", "cmdAddSpecial", "cmdAddQ", "cmdUp", "cmdDown",
                             "cmdDelete", "cmdMakeTemplateFAQ", "cmdViewFAQ", "cmdUpload"}) {
      QVERIFY2(!window.centralWidget()->findChild<QPushButton*>(name)->isEnabled(), name);
    }
    for (const char* name : {"mnuProject", "mnuItem", "mnuTemplates"}) {
      QVERIFY2(!window.Menu(name)->menuAction()->isEnabled(), name);
    }
    // isEnabled() on an entry tells its own state, not that of the menu around it, so these
    // entries are checked themselves, apart from the menus above.
    QVERIFY(!window.Action("ConsolidateFAQ")->isEnabled());
    QVERIFY(!window.Action("CopyFAQ")->isEnabled());
    QVERIFY2(!window.Action("mnuAddQuestion")->isEnabled(), "nor may its shortcut work");
    QVERIFY(window.Action("mnuOpenFAQ")->isEnabled());
    QVERIFY(window.Action("mnuNewFAQWizard")->isEnabled());
    QVERIFY(window.Action("mnuExit")->isEnabled());
    QVERIFY(window.Menu("mnuHelp")->menuAction()->isEnabled());
    QVERIFY(window.Action("mnuTavrikHelpTopics")->isEnabled());
    QVERIFY(window.centralWidget()->findChild<QPushButton*>("cmdHelp")->isEnabled());
  }

  void controlsCarryTheirCaptionsAndTips() {
    OpenWindow w("[FAQ]\r\n");
    struct Case {
      const char* name;
      const char* caption;
      const char* tip;
    } cases[] = {
        {"cmdAddQ", "Question",
         "Add a new question (+ Shift to get a list of questions + answer file names)"},
        {"cmdAddSpecial", "Heading", "Insert Heading or other special text"},
        {"cmdUp", "\u25B2", "Move the current question UP in the list"},
        {"cmdDown", "\u25BC", "Move the current question DOWN in the list"},
        {"cmdDelete", "Del", "Delete the selected question (and its answer file)"},
        {"cmdMakeTemplateFAQ", "Create",
         "Generate HTML (+Shift to make HTML from just current question)"},
        {"cmdViewFAQ", "View",
         "View the FAQ in your default browser (+Shift to view current question)"},
        {"cmdUpload", "Upload",
         "Upload FAQ site to web server (+Shift to upload just current FAQ entry)"},
        {"cmdSearch", "F&ind", "Search for text in your FAQ"},
        {"cmdHelp", "Help", ""},
        {"cmdCancel", "E&xit", ""},
    };
    for (const Case& c : cases) {
      auto* b = w.Child<QPushButton>(c.name);
      // A missing button ends the test here with its name, before the pointer is used.
      QVERIFY2(b, c.name);
      QCOMPARE(b->text(), QString::fromUtf8(c.caption));
      QCOMPARE(b->toolTip(), QString::fromUtf8(c.tip));
    }
    QCOMPARE(w.Child<QGroupBox>("frmAdd")->title(), QString(" Insert:  "));
    QCOMPARE(w.Child<QGroupBox>("frmMove")->title(), QString(" Move:  "));
    QCOMPARE(w.Child<QGroupBox>("frmHTML")->title(), QString(" HTML:  "));
    QCOMPARE(w.Child<QCheckBox>("chkOnTop")->text(), QString("Always on top"));
    // A button moves with its parent, so those in a frame follow it and need no place of their own
    // when the window is laid out.
    QCOMPARE(w.Child<QPushButton>("cmdAddQ")->parentWidget()->objectName(), QString("frmAdd"));
    QCOMPARE(w.Child<QPushButton>("cmdUpload")->parentWidget()->objectName(), QString("frmHTML"));
    QVERIFY(w.Child<QPushButton>("cmdUpload")->isEnabled());
  }

  void menusHoldEveryEntryWithItsShortcut() {
    OpenWindow w("[FAQ]\r\n");
    // An empty key means that the entry must have no shortcut, since an empty QKeySequence equals
    // just another empty one. A double ampersand in a caption shows as one plain ampersand instead
    // of marking a key.
    struct Case {
      const char* name;
      const char* caption;
      const char* key;
    } cases[] = {
        {"mnuOpenFAQ", "&Open FAQ ...", "Ctrl+O"},
        {"mnuNewFAQWizard", "New FAQ/FAQ Formatting &Wizard ...", "Ctrl+N"},
        {"CopyFAQ", "Copy FAQ to new location", ""},
        {"ConsolidateFAQ", "Consolidate FAQ to TextFile", ""},
        {"mnuExit", "E&xit", "Ctrl+X"},
        {"mnuMakeFAQ", "&Create web site", "Ctrl+M"},
        {"mnuViewFAQ", "&View", "Ctrl+V"},
        {"mnuUploadFAQ", "&Upload FAQ to web", "Ctrl+W"},
        {"mnuSettings", "&Settings ...", "Ctrl+S"},
        {"mnuAdvancedSettings", "&Advanced settings ...", "Ctrl+A"},
        {"mnuSpecialTextFormats", "Special Text formats", ""},
        {"mnuHTMLTags", "Custom HTML tags", ""},
        {"mnuMetaKeys", "Keywords", ""},
        {"mnuMetaDescription", "Description", ""},
        {"mnuTextBefore", "Text before", ""},
        {"mnuTextAfter", "Text after", ""},
        {"mnuEditGalleryFile", "Edit Gallery file", ""},
        {"mnuSearchReplaceAll", "Search && Replace All", ""},
        {"mnuEditSearchReplaceFile", "Edit Search/Replace file", ""},
        {"mnuEditConfigFile", "Edit Config (TQA) file", ""},
        {"mnuEditSelectedItem", "&Edit selected item", "Ctrl+E"},
        {"mnuAddQuestion", "Add &Question", "Ctrl+Q"},
        {"mnuAddSection", "Add &Heading", "Ctrl+H"},
        {"mnuAddCMD", "Add &CMD", "Ctrl+C"},
        {"mnuMoveUp", "Move &Up", "Ctrl+U"},
        {"mnuMoveDown", "Move &Down", "Ctrl+D"},
        {"mnuDelete", "Delete", ""},
        {"mnuFind", "&Find", "Ctrl+F"},
        {"mnuEditMainPageTemplate", "Edit Main Page template ...", ""},
        {"mnuEditAnswerPageTemplate", "Edit Answer Page template ...", ""},
        {"mnuEditFullFAQTemplate", "Edit Full FAQ template ...", ""},
        {"mnuEditCSSFile", "Edit CSS File", ""},
        {"mnuChooseTemplates", "Choose templates", ""},
        {"mnuTavrikHelpTopics", "&Tavrik Help topics ...", "F1"},
        {"mnuHTMLColorPicker", "&HTML Color Picker", ""},
        {"mnuTavrikSite", "Tavrik Web Site", ""},
        {"mnuAboutTavrik", "&About Tavrik", ""},
    };
    for (const Case& c : cases) {
      QAction* a = w.window->Action(c.name);
      QVERIFY2(a, c.name);
      QCOMPARE(a->text(), QString::fromUtf8(c.caption));
      QCOMPARE(a->shortcut(), QKeySequence(QString::fromUtf8(c.key)));
      // The config entry shows (and so works) for power users only.
      QVERIFY2(a->isEnabled() || !a->isVisible(), c.name);
    }
    // The menus are compared from left to right. The count is checked first, so the indexes up to
    // 4 stay inside the list.
    const QList<QAction*> top = w.window->menuBar()->actions();
    QCOMPARE(top.size(), 5);
    QCOMPARE(top[0]->text(), QString("&File"));
    QCOMPARE(top[1]->text(), QString("F&AQ"));
    QCOMPARE(top[2]->text(), QString("&Item"));
    QCOMPARE(top[3]->text(), QString("&Templates"));
    QCOMPARE(top[4]->text(), QString("&Help"));
    QVERIFY(!w.window->Action("mnuEditConfigFile")->isVisible());

    // A second window with PowerUser=1 shows the other side of the rule; the first one stays open
    // and unchanged.
    OpenWindow power("[App]\r\nPowerUser=1\r\n");
    QVERIFY(power.window->Action("mnuEditConfigFile")->isVisible());
  }

  // Rules rather than pixels: the machine's fonts decide the row height.
  // With the taller rows a window at its minimum holds a row fewer than its
  // minimum needs.
  void theWidthIsFixedAndTheButtonsFollowTheList_data() {
    // Zero keeps the font that the window came with, and 12 replaces it with one of that point
    // size. The test without _data in its name runs once for each row added here.
    QTest::addColumn<int>("listPoints");
    QTest::newRow("designed font") << 0;
    QTest::newRow("taller rows") << 12;
  }

  void theWidthIsFixedAndTheButtonsFollowTheList() {
    QFETCH(int, listPoints);
    OpenWindow w("[FAQ]\r\n", Questions(30, 0));
    frmBrindo& win = *w.window;
    if (listPoints > 0) {
      // The new font changes the row height, while the list's height was still rounded to rows of
      // the old size. The layout is therefore asked for again before it is checked.
      QFont taller = w.List()->font();
      taller.setPointSize(listPoints);
      w.List()->setFont(taller);
      win.ResizeBrindo();
    }
    // Laid out before it first showed, the window already fits its controls.
    ExpectSoundLayout(w);
    const int width = win.width();
    // At 15 twips to the pixel this is a width of 383 pixels.
    QCOMPARE(PixelsToTwips(width), 5745);

    // Asks for 200 pixels too many in width and for a height of 2000 twips, below the 3800 that
    // the rules demand. ResizeBrindo() has to put the width back and raise the height.
    win.resize(width + 200, win.menuBar()->height() + TwipsToPixels(2000 - 690));
    win.ResizeBrindo();
    QCOMPARE(win.width(), width);
    ExpectSoundLayout(w);

    // These are whole window heights in pixels, menu bar included. Rounding to full rows may
    // change them, so the settled height is read back and a second layout must keep it; otherwise
    // the window would creep as it is resized again and again.
    for (int height : {300, 420, 433, 600}) {
      win.resize(width, height);
      win.ResizeBrindo();
      ExpectSoundLayout(w);
      // Laid out once more, the window stays as it is.
      const int settled = win.height();
      win.ResizeBrindo();
      QCOMPARE(win.height(), settled);
    }

    win.showMaximized();
    // The window has to leave the maximized state by itself. That can take some turns of the event
    // loop, hence the retrying form of the check.
    QTRY_VERIFY(!win.isMaximized());
  }

  void selectingAnEntryUpdatesTheAnswerLabel() {
    OpenWindow w("[FAQ]\r\n");
    // Row 0 is the heading and the questions follow, so row 2 is FAQ00002, the one that gets its
    // answer file here.
    WriteBytes(w.folder + "FAQ/FAQ00002.TXT", "Answer two\r\n");
    auto* label = w.Child<QLabel>("lblFAQName");
    w.Select(2);  // FAQ00002
    QCOMPARE(label->text(), QString("FAQ00002"));
    QCOMPARE(w.t.app->ListIndex, 2);
    w.Select(1);  // FAQ00001 has no answer file
    // The label keeps the last name it showed, so a question without an answer file does not clear
    // it. The heading below does.
    QCOMPARE(label->text(), QString("FAQ00002"));
    w.Select(0);  // the heading
    QCOMPARE(label->text(), QString());
  }

  void alwaysOnTopIsStoredAndRestoredOnActivation() {
    OpenWindow w("[APP]\r\nAlwaysOnTop=0\r\n");
    auto* chk = w.Child<QCheckBox>("chkOnTop");
    QTest::mouseClick(chk, Qt::LeftButton);
    // One click has to reach four places: the box, the project's settings, the Context and the
    // window's flag. They are checked one by one because they could disagree.
    QVERIFY(chk->isChecked());
    QCOMPARE(ProjectString(*w.t.app, "APP", "AlwaysOnTop"), std::string("1"));
    QVERIFY(w.t.app->Context.AlwaysOnTop);
    QVERIFY(w.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The setting changes here without the window being told. FormActivate() has to read it again
    // and bring the box, the Context and the flag into line. It must also leave UiReady set, as
    // the list ignores its keys without it.
    WriteProjectSetting(*w.t.app, "APP", "AlwaysOnTop", "0");
    w.window->FormActivate();
    QVERIFY(!chk->isChecked());
    QVERIFY(!w.t.app->Context.AlwaysOnTop);
    QVERIFY(!w.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(w.t.app->Context.UiReady);
  }

  void enterOnAHeadingOpensTheDialogForEditing() {
    OpenWindow w("[FAQ]\r\n");
    w.Select(0);
    QString caption;
    // The dialog runs its own event loop inside keyClick(), so the watcher has to be waiting
    // beforehand. Without the click on cmdCancel the keyClick() below would not return.
    testing::WhenModal([&](QWidget* modal) {
      if (!modal) return;
      caption = modal->windowTitle();
      modal->findChild<QPushButton*>("cmdCancel")->click();
    });
    QTest::keyClick(w.List(), Qt::Key_Return);
    QCOMPARE(caption, QString("Edit Command"));
    // Cancel does not reset EditMode, so it still tells which kind of editing was begun.
    QCOMPARE(w.t.app->EditMode, tavrik::EditMode::EditCommand);

    // Keys mean nothing until the settings and the window are ready.
    w.t.app->Context.UiReady = false;
    // EditMode is set back first, since the EditCommand left over from above would hide whether
    // the key did something.
    w.t.app->EditMode = tavrik::EditMode::None;
    QTest::keyClick(w.List(), Qt::Key_Return);
    QCOMPARE(w.t.app->EditMode, tavrik::EditMode::None);
  }

  // A message box closes as its Enter goes down, and the key comes up in
  // the list: only a key that also went down in the list acts there.
  void aKeyActsInTheListOnlyWhenItWentDownThere() {
    OpenWindow w("[FAQ]\r\n");
    w.Select(0);
    QListView* list = w.List();
    QWidget* elsewhere = w.Child<QPushButton>("cmdHelp");
    // The cases end with a key release in the list that lacks a press to go with it. In the third
    // one the press does reach the list, but the focus leaves and comes back before the release,
    // and that must cancel it.
    struct Case {
      const char* name;
      std::function<void()> keys;
    } cases[] = {
        {"Enter up alone", [&] { QTest::keyRelease(list, Qt::Key_Return); }},
        {"Enter down elsewhere",
         [&] {
           QTest::keyPress(elsewhere, Qt::Key_Return);
           QTest::keyRelease(list, Qt::Key_Return);
         }},
        {"focus lost between",
         [&] {
           list->setFocus();
           QTest::keyPress(list, Qt::Key_Return);
           elsewhere->setFocus();
           list->setFocus();
           QTest::keyRelease(list, Qt::Key_Return);
         }},
        {"Ctrl+R up alone", [&] { QTest::keyRelease(list, Qt::Key_R, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
      // Nothing should open, so the watcher uses up its tries in all four cases, and 20 keeps that
      // wait short. A window that did open is closed by OpenedBy() and named in the message.
      const QString opened = OpenedBy(testing::WhenModal, 20, c.keys);
      QVERIFY2(opened.isEmpty(), qPrintable(QString(c.name) + " opened " + opened));
      QCOMPARE(w.t.app->EditMode, tavrik::EditMode::None);
    }
  }

  void itemShortcutsWorkFromTheList() {
    OpenWindow w("[FAQ]\r\n");
    w.List()->setFocus();
    struct Case {
      Qt::Key key;
      const char* caption;
    } cases[] = {{Qt::Key_C, "Add Command"}, {Qt::Key_H, "Add Heading"}};
    // Ctrl+C is also the standard copy key of Qt's item views; here the menu entry has to win
    // while the list has the focus. Both dialogs are cancelled, so the list is unchanged for the
    // move below.
    for (const Case& c : cases) {
      QString caption;
      testing::WhenModal([&](QWidget* modal) {
        if (!modal) return;
        caption = modal->windowTitle();
        modal->findChild<QPushButton*>("cmdCancel")->click();
      });
      // As the desktop gives the focus back once a dialog has closed.
      w.window->activateWindow();
      // A shortcut works in the active window, so the key has to wait until the window is active
      // again.
      QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
      QTest::keyClick(w.List(), c.key, Qt::ControlModifier);
      QCOMPARE(caption, QString(c.caption));
    }
    w.Select(2);
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QTest::keyClick(w.List(), Qt::Key_U, Qt::ControlModifier);
    // Question 2 moves from row 2 to row 1, and the selection must go with it.
    QCOMPARE(w.List()->currentIndex().row(), 1);
  }

  void rightButtonsPopUpTheItemAndFileMenus() {
    OpenWindow w("[FAQ]\r\n");
    QWidget* client = w.window->centralWidget();
    // This point lies five pixels in from the lower left corner. The null from childAt() proves
    // that no control covers it before it is used as background.
    const QPoint background(5, client->height() - 5);
    QVERIFY(!client->childAt(background));
    struct Case {
      // The list is a scroll area, so clicks on its rows arrive at its viewport, and the first
      // case names that widget instead of the list itself.
      QWidget* widget;
      QPoint at;
      const char* menu;  // nullptr: none
    } cases[] = {
        {w.List()->viewport(), QPoint(20, 5), "mnuItem"},
        {client, background, "mnuFile"},
        // A control of the window is not its background.
        {w.Child<QPushButton>("cmdHelp"), QPoint(5, 5), nullptr},
    };
    for (const Case& c : cases) {
      // Where no menu is expected the tries are used up in full, so 20 must do. An expected menu
      // gets up to 200 to come up.
      const QString shown =
          OpenedBy(testing::WhenPopup, c.menu ? 200 : 20, [&] { RightClick(c.widget, c.at); });
      QCOMPARE(shown, QString(c.menu ? c.menu : ""));
    }
    QCOMPARE(w.t.app->ListIndex, 0);
  }

  void openFaqSwitchesToTheChosenProject() {
    OpenWindow w("[FAQ]\r\nTitle=First\r\n[APP]\r\nAlwaysOnTop=1\r\n");
    // The returned folder ends in a slash, as file names are appended to it directly. A question
    // takes two lines in the list file, its text and its file name, so this project has one
    // question, no heading and a single row.
    const std::string other =
        w.t.MakeProject("other", std::string("[FAQ]\r\nTitle=Second\r\n") + testing::kFormats,
                        "Only one\r\nFAQ00001\r\n");
    // The file dialog takes its answer from this queue, so it is filled before Ctrl+O is pressed.
    w.t.host.QueueFile(FileDialogResult{other + "TAVRIK.TQA", "TAVRIK.TQA"});
    QTest::keyClick(w.window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.t.host.fileDialogs.size(), std::size_t{1});
    QCOMPARE(w.t.host.fileDialogs[0].title,
             std::string("Select the folder and TAVRIK.TQA file for your FAQ"));
    QCOMPARE(w.window->windowTitle(), QString("Tavrik - Second - [Q:1 H:0]"));
    QCOMPARE(w.List()->model()->rowCount(), 1);
    QVERIFY(w.window->centralWidget()->isEnabled());
    // The box was cleared for the dialog and checked again afterwards, now
    // for the project that is open.
    QVERIFY(w.Child<QCheckBox>("chkOnTop")->isChecked());
    QCOMPARE(ProjectString(*w.t.app, "APP", "AlwaysOnTop"), std::string("1"));
  }

  void aProjectHandedOverOpensOnceNoDialogIsOpen() {
    OpenWindow w("[FAQ]\r\nTitle=First\r\n");
    const std::string other =
        w.t.MakeProject("other", std::string("[FAQ]\r\nTitle=Second\r\n") + testing::kFormats,
                        "Only one\r\nFAQ00001\r\n");
    // The window starts out minimized to show that a hand-over also brings it back.
    w.window->showMinimized();
    // Handed over while the heading dialog is open: the open project stays
    // until the dialog has closed.
    QString during;
    testing::WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      w.window->TakeHandOver(other + "TAVRIK.TQA");
      // The wait lets the event loop run, so a project opened too early would show in the caption
      // read next.
      QTest::qWait(400);
      during = w.window->windowTitle();
      dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    // This call returns once the watcher has cancelled the dialog; the hand-over has been made by
    // then.
    w.window->AddHeading();
    QCOMPARE(during, QString("Tavrik - First - [Q:3 H:1]"));
    QVERIFY(!w.window->isMinimized());
    // The waiting project is opened from the event loop after the dialog has closed, so the
    // caption is read repeatedly until it changes.
    QTRY_COMPARE(w.window->windowTitle(), QString("Tavrik - Second - [Q:1 H:0]"));

    // A project that cannot be opened is said so, and the open one stays.
    w.window->TakeHandOver(w.t.root / "Gone/TAVRIK.TQA");
    // With no dialog open the hand-over is dealt with before TakeHandOver() returns, so the result
    // is compared at once. In the expected text the / binds tighter than the +, so the folder is
    // joined before the words go in front.
    QCOMPARE(w.t.host.Messages(),
             std::vector<std::string>{"Missing Tavrik.TQA file in " + w.t.root / "Gone/"});
    QCOMPARE(w.window->windowTitle(), QString("Tavrik - Second - [Q:1 H:0]"));
    QVERIFY(w.t.unexpected.empty());
  }

  void helpSaysWhereItsPagesBelong() {
    OpenWindow w("[FAQ]\r\n");
    // The page is not there yet, and the message names the first data folder as its place. Once
    // the file lies in the program's folder, the menu entry finds it and opens it without a
    // further start.
    QTest::mouseClick(w.Child<QPushButton>("cmdHelp"), Qt::LeftButton);
    QCOMPARE(w.t.host.Messages(),
             std::vector<std::string>{
                 "Can't locate the help file: " + w.t.app->paths.DataDirs.front() +
                 "HELP/index.html" + "\r\nPlease reinstall it and the other HTML help files."});
    WriteBytes(w.t.programDir() + "HELP/index.html", "<html></html>");
    w.window->Action("mnuTavrikHelpTopics")->trigger();
    QCOMPARE(w.t.host.Texts(HostCall::Kind::OpenDocument),
             std::vector<std::string>{w.t.programDir() + "HELP/index.html"});
  }

  void editGalleryFileOpensTheGalleryInTheTextEditor() {
    OpenWindow w("[FAQ]\r\n");
    // The first trigger has no GalleryFile setting and falls back to Gallery.TXT in the project's
    // FAQ folder. The second passes the absolute path on as it stands, which shows that the
    // setting is read at the time of the trigger.
    w.window->Action("mnuEditGalleryFile")->trigger();
    WriteProjectSetting(*w.t.app, "FAQ", "GalleryFile", "/srv/gallery.txt");
    w.window->Action("mnuEditGalleryFile")->trigger();
    QCOMPARE(w.t.host.Texts(HostCall::Kind::TextEditor),
             (std::vector<std::string>{w.folder + "FAQ/Gallery.TXT", "/srv/gallery.txt"}));
    QVERIFY(w.t.host.Boxes().empty());
  }

  void settingsOpensTheDialogAndTheCaptionFollowsItsTitle() {
    OpenWindow w("[FAQ]\r\nTitle=Before\r\n");
    QString opened;
    // The title goes in through the field and cmdOK, as a user would do it. The window has to
    // refresh its caption once the dialog has closed, while the counts stay the same.
    testing::WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      opened = dialog->objectName();
      dialog->findChild<QLineEdit*>("txtTitle")->setText("After");
      dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(opened, QString("frmSettings"));
    QCOMPARE(w.window->windowTitle(), QString("Tavrik - After - [Q:3 H:1]"));
    QVERIFY(w.t.unexpected.empty());
  }

  void copyFaqOpensTheCopyAndShowsItsSettings() {
    OpenWindow w("[FAQ]\r\nTitle=Ours\r\nHeading=Our heading\r\n");
    const std::string target = w.t.root / "copy";
    // Both replies must be queued before the trigger, the Yes for the question and the target
    // folder for the input. The folder is given without a slash at its end; the ProjectDir
    // expected below has one.
    w.t.host.QueueAnswer(Answer::Yes, "Copy content?");
    w.t.host.QueueInput(target);
    QString shownTitle;
    std::string openWhileShown;
    testing::WhenModal([&](QWidget* dialog) {
      if (!dialog) return;
      shownTitle = dialog->findChild<QLineEdit*>("txtTitle")->text();
      // This is read while the dialog is up, to show that the copy is already the open project
      // when its settings appear.
      openWhileShown = w.t.app->Context.ProjectDir;
      dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    w.window->Action("CopyFAQ")->trigger();
    QCOMPARE(shownTitle, QString("COPY OF Ours"));
    QCOMPARE(openWhileShown, target + "/");
    QCOMPARE(w.t.host.Messages(),
             std::vector<std::string>{"Your FAQ has been copied.  Please verify the settings."});
    // The dialog was cancelled, so the new title was in place before it opened and does not depend
    // on OK.
    QCOMPARE(w.window->windowTitle(), QString("Tavrik - COPY OF Ours - [Q:3 H:1]"));
    QCOMPARE(w.List()->model()->rowCount(), 4);
    QVERIFY(w.t.unexpected.empty());
  }

  void consolidateOpensWholeFaqInTheEditorOrTheEditorSet() {
    OpenWindow w("[FAQ]\r\n");
    WriteBytes(w.folder + "FAQ/FAQ00002.TXT", "Second answer");
    QString caption;
    QString text;
    // Without an HTMLEditor setting the text opens in the program's own editor, which has to be
    // cancelled before the trigger can return.
    testing::WhenModal([&](QWidget* editor) {
      if (!editor) return;
      caption = editor->windowTitle();
      text = editor->findChild<QPlainTextEdit*>("txtAnswer")->toPlainText();
      editor->findChild<QPushButton*>("cmdCancel")->click();
    });
    w.window->Action("ConsolidateFAQ")->trigger();
    const std::string whole = w.folder + "FAQ/WholeFAQ.TXT";
    QCOMPARE(caption, QString::fromStdString("Editing " + whole));
    // toPlainText() separates lines with a line feed alone, so the expected text has no carriage
    // returns, although the answer files may. The asterisk marks the held question here as it does
    // in the list.
    QVERIFY(text.startsWith("Getting started\n*Question 1\n====="));
    QVERIFY(text.contains("Second answer"));
    QCOMPARE(w.t.app->EditAnyPath, whole);
    QVERIFY(w.window->centralWidget()->isEnabled());

    // With HTMLEditor set, that program is started instead, so no dialog opens and no watcher is
    // needed. The single quotes keep a path with a space in it together as one argument.
    OpenWindow external("[App]\r\nHTMLEditor=kate\r\n");
    external.window->Action("ConsolidateFAQ")->trigger();
    QCOMPARE(external.t.host.Texts(HostCall::Kind::StartProgram),
             std::vector<std::string>{"kate '" + external.folder + "FAQ/WholeFAQ.TXT'"});
    QVERIFY(external.t.unexpected.empty());
  }

  void exitRemembersTheProjectAndTheWindowPlace() {
    OpenWindow w("[App]\r\nRememberWindowPositions=YES\r\n");
    // The spy is connected before the click, or it would miss the signal. Closing hides the window
    // but does not destroy it, as w still holds it, so its geometry can be read below.
    QSignalSpy closed(w.window.get(), &frmBrindo::closed);
    QTest::mouseClick(w.Child<QPushButton>("cmdCancel"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!w.window->isVisible());
    // The folder goes to the program's own settings and the window's place to those of the
    // project. The width stored is that of the outer frame, converted to twips.
    QCOMPARE(AppSettingString(*w.t.app, "MRU", "Directory"), w.folder);
    QVERIFY(!ProjectString(*w.t.app, "frmBrindo", "Height").empty());
    QCOMPARE(ProjectString(*w.t.app, "frmBrindo", "Width"),
             std::to_string(PixelsToTwips(w.window->frameGeometry().width())));
  }
};

}  // namespace
}  // namespace tavrik

// The moc file is included after the class because Q_OBJECT is used in a source file here: the
// generated code needs the full class in view.
TAVRIK_QTEST_MAIN(tavrik::MainWindowTest)
#include "main_window_qtest.moc"
