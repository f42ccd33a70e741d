// The new-FAQ wizard: how the main window opens it (its two menu entries
// and the first start without a FAQ), its screens and arrows, the template
// list with its previews, and how Done gives the main window back.
#include <unistd.h>

#include <filesystem>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "core/settings.h"
#include "editor/form_services.h"
#include "support/main_window_fixture.h"
#include "support/qt_test_main.h"
#include "ui/frm_new_faq_wizard.h"
#include "ui/new_faq_wizard_screens.h"

namespace tavrik {
namespace {

using testing::NoOtherInstance;
using testing::OpenWindow;
using testing::ReadBytes;
using testing::WhenModal;
using testing::WindowTestApp;
using testing::WriteBytes;

// The smallest GIF picture: one transparent pixel.
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01"
    "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    43);

// Compared as a whole with the text box in the introduction test, so each space and line break
// counts. The adjacent literals join into one string, and there is no line break after the last
// sentence.
constexpr const char* kIntroduction =
    "It takes only 4 simple steps to create a new FAQ:\n\n"
    "1 - Choose a folder for your new FAQ\n"
    "    (Skip this step if you're choosing options for an existing FAQ)\n"
    "2 - Pick a template to change the look of your FAQ\n"
    "3 - Personalize your FAQ\n"
    "4 - Preview the results\n\n"
    "Use the forward and back arrow buttons to skip a step or to change choices you've already "
    "made.\n\n"
    "Click the forward arrow button to move to the next step, choosing a folder for your FAQ";

// The walk over the screens checks this with startsWith on screen 99, so the window's text must
// match through the last character here, including the closing blank line and single space. Text
// after that would still pass.
constexpr const char* kDoneText =
    "Congratulations!\n\nYou now have a new FAQ.  Well, almost ...\n"
    "Without some questions and answers, a FAQ -- Frequently Asked Questions -- list isn't much "
    "use.  So that's your next task.  Start entering questions and answers.\n\n"
    "Click Done then click Add Q to begin.\n\n ";

// A main window with a project open, and the wizard it opened.
struct WizardWindow : OpenWindow {
  // The base class is built with the given TQA text before the body runs. The wizard is fetched
  // straight after the trigger, with no wait for events, so the menu entry has to create it before
  // trigger returns; otherwise the pointer is null.
  explicit WizardWindow(const char* menuEntry = "mnuNewFAQWizard",
                        const std::string& tqa = "[FAQ]\r\n")
      : OpenWindow(tqa) {
    window->Action(menuEntry)->trigger();
    wizard = window->Wizard();
  }
  // Finds a control of the wizard by object name and widget class together; a mismatch in either
  // gives null. The wizard must still exist, so use it before Done has ended the wizard.
  template <class W>
  W* Control(const char* name) const {
    return wizard->findChild<W*>(name);
  }
  QPushButton* Button(const char* name) const { return Control<QPushButton>(name); }
  QString Explanation() const { return Control<QPlainTextEdit>("txtExplanation")->toPlainText(); }
  QListWidget* Templates() const { return Control<QListWidget>("lstTemplates"); }
  // Steps forward until the wanted screen shows. The numbers run 0, 1, 2, 3, 4, 99, so Go(99) from
  // the introduction takes five steps and Go(3) takes three. The target must be the current screen
  // or a later one, as nothing here steps back.
  void Go(int screen) {
    while (wizard->CurrentScreen() != screen) wizard->cmdNextClick();
    // Leaving the folder step without a new FAQ records a note. Clearing the calls leaves a test
    // with just those made after Go returns.
    t.host.Clear();
  }
  // A template set in the program's own TEMPLATE folder.
  std::string MakeSet(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& files) {
    // The folder's path ends in a slash, so a file name is simply appended, and the returned path
    // can be compared with the wizard's TemplateDir.
    const std::string dir = t.root.MakeFolder("program/TEMPLATE/" + name);
    for (const auto& [file, bytes] : files) WriteBytes(dir + file, bytes);
    return dir;
  }
  // The wizard on its explanation again, its buttons usable.
  bool OnNormalView() const {
    // Both arrows and the action button must be enabled, which holds on screens 1 to 4 but not on
    // 0 (no way back, no action) or 99 (no way forward), so this check suits the middle steps. A
    // child widget counts as visible only while its window is shown, so the first condition also
    // fails for a hidden wizard.
    return Control<QPlainTextEdit>("txtExplanation")->isVisible() && !Templates()->isVisible() &&
           !Button("cmdTemplateOK")->isVisible() && !Button("cmdTemplateCancel")->isVisible() &&
           !Control<QPlainTextEdit>("txtPreview")->isVisible() &&
           !Control<QLabel>("imgPreview")->isVisible() && Button("cmdCancel")->isEnabled() &&
           Button("cmdACTION")->isEnabled() && Button("cmdBack")->isEnabled() &&
           Button("cmdNext")->isEnabled();
  }
  // Opening the wizard hides the main window and also disables its central widget, so being
  // visible is not enough: the contents and the menu bar must accept input again too.
  bool MainWindowBack() const {
    return window->isVisible() && window->centralWidget()->isEnabled() &&
           window->menuBar()->isEnabled();
  }

  // Becomes null by itself when the wizard is destroyed, which is how the tests see that Done has
  // ended it. A plain pointer would dangle.
  QPointer<frmNewFAQWizard> wizard;
};

// Qt Test runs each private slot as a test, apart from the _data slot, which supplies rows to the
// slot of the same name. Each test builds its own main window and wizard, so these are not carried
// over to the next.
class NewFaqWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void theWizardMenuOpensTheIntroductionInPlaceOfTheMainWindow() {
    // The HTMLDir entry is here for the HtmlDir check further down: Site must come out as the
    // project folder plus Site/, with the slash added.
    WizardWindow w("mnuNewFAQWizard", "[FAQ]\r\n[IO]\r\nHTMLDir=Site\r\n");
    QVERIFY(w.wizard);
    QVERIFY(w.wizard->isVisible());
    // Not being modal, the wizard does not block the main window, which is instead kept out of use
    // by being hidden and having its contents disabled.
    QVERIFY(!w.wizard->isModal());
    QVERIFY(!w.window->isVisible());
    QVERIFY(!w.window->centralWidget()->isEnabled());
    QCOMPARE(w.wizard->windowTitle(), QString("Create a new FAQ - Introduction"));
    QCOMPARE(w.wizard->CurrentScreen(), 0);
    QCOMPARE(w.wizard->Steps(), std::string("4"));
    QCOMPARE(w.wizard->MainCaption(), std::string("Create a new FAQ"));
    QCOMPARE(w.wizard->InitialFAQ(), w.folder);
    QCOMPARE(w.Explanation(), QString(kIntroduction));
    QCOMPARE(w.window->Action("mnuNewFAQWizard")->shortcut(), QKeySequence("Ctrl+N"));
    // The settings were read again once the wizard showed.
    QCOMPARE(w.t.app->Context.HtmlDir, w.folder + "Site/");

    QCOMPARE(w.wizard->size(), QSize(TwipsToPixels(5205), TwipsToPixels(3915)));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.wizard->minimumSize(), w.wizard->maximumSize());
    QCOMPARE(w.Control<QLabel>("imgPreview")->size(),
             QSize(TwipsToPixels(2400), TwipsToPixels(1800)));
    // With scaled contents a picture of another size is fitted to the fixed label, even the
    // one-pixel GIF used in these tests.
    QVERIFY(w.Control<QLabel>("imgPreview")->hasScaledContents());
    struct Caption {
      const char* name;
      // The button named cmdCancel reads Done: it ends the wizard, while cmdTemplateCancel just
      // leaves the template list.
      const char* text;
    } captions[] = {{"cmdCancel", "Done"},
                    {"cmdBack", "\u25C0"},
                    {"cmdNext", "\u25B6"},
                    {"cmdTemplateOK", "OK"},
                    {"cmdTemplateCancel", "Cancel"}};
    for (const Caption& c : captions) {
      // A missing button stops the test here with its name, before the next line would use a null
      // pointer.
      QVERIFY2(w.Button(c.name), c.name);
      QCOMPARE(w.Button(c.name)->text(), QString::fromUtf8(c.text));
    }
    QVERIFY(w.Control<QPlainTextEdit>("txtExplanation")->isVisible());
    QVERIFY(!w.Templates()->isVisible());
    QVERIFY(w.t.unexpected.empty());
  }

  void eachScreenHasItsCaptionButtonsAndText() {
    WizardWindow w;
    // The rows stand in the order the forward arrow visits them. The walk below depends on that
    // order.
    struct Screen {
      int number;
      const char* caption;
      bool back;
      bool next;
      const char* action;  // nullptr: hidden and disabled
      const char* starts;  // the explanation's first line
    } screens[] = {
        {0, "Create a new FAQ - Introduction", false, true, nullptr, "It takes only 4 simple"},
        {1, "Choose a folder", true, true, "Choose Folder",
         "You can create and maintain as many different FAQs as you like so long as you keep "
         "each FAQ in its own folder.\n\n"},
        {2, "Choose a template", true, true, "Choose Template",
         "Templates create an overall look for your FAQ.\n"},
        {3, "Personalize your FAQ", true, true, "Personalize",
         "Templates set the overall look of your FAQ, but you can personalize your FAQ with "
         "your own title, headings, font choices and even background images.\n"},
        {4, "Preview your FAQ", true, true, "Preview",
         "Click Preview to see what your FAQ looks like with your chosen template and "
         "personalization settings.\n\n"},
        {99, "Done!", true, false, "Done", kDoneText},
    };
    // Forward through every screen, then back again.
    std::vector<const Screen*> walk;
    // Six screens forward, then the reverse from the last but one, so that 99 is not listed twice:
    // 0, 1, 2, 3, 4, 99, 4, 3, 2, 1, 0. The entries point into the array, which must outlive them.
    for (const Screen& s : screens) walk.push_back(&s);
    for (auto it = std::next(std::rbegin(screens)); it != std::rend(screens); ++it) {
      walk.push_back(&*it);
    }
    for (std::size_t i = 0; i < walk.size(); ++i) {
      const Screen& s = *walk[i];
      // The first entry is the screen the wizard opens on, so nothing is clicked for it. Entries 1
      // to 5 are reached with the forward arrow, entry 5 being screen 99; from entry 6 on, which
      // is screen 4 again, the back arrow is used.
      if (i > 0) {
        QPushButton* arrow = w.Button(i < std::size(screens) ? "cmdNext" : "cmdBack");
        // A click on a disabled button does nothing, so checking first makes the test fail at the
        // cause and not at the screen number.
        QVERIFY(arrow->isEnabled());
        QTest::mouseClick(arrow, Qt::LeftButton);
      }
      QCOMPARE(w.wizard->CurrentScreen(), s.number);
      QCOMPARE(w.wizard->windowTitle(), QString(s.caption));
      QCOMPARE(w.Button("cmdBack")->isEnabled(), s.back);
      QCOMPARE(w.Button("cmdNext")->isEnabled(), s.next);
      QPushButton* action = w.Button("cmdACTION");
      QCOMPARE(action->isVisible(), s.action != nullptr);
      QCOMPARE(action->isEnabled(), s.action != nullptr);
      // On the introduction the button is hidden yet carries the caption of the folder step, both
      // at the start and after coming back from screen 1.
      QCOMPARE(action->text(), QString(s.action ? s.action : "Choose Folder"));
      QVERIFY2(w.Explanation().startsWith(s.starts), s.caption);
    }
    QVERIFY(w.t.unexpected.empty());
  }

  void forwardFromTheFolderStepNotesThatNoNewFaqWasMade() {
    WizardWindow w;
    w.Go(1);
    w.wizard->cmdNextClick();
    // No folder was chosen on this screen, so the project is still the one the wizard opened with,
    // and the step points that out before moving on.
    QCOMPARE(w.t.host.Messages(), std::vector<std::string>{kNoNewFaqNote});
    QCOMPARE(w.wizard->windowTitle(), QString("Choose a template"));

    // Once a new FAQ is made there, forward says nothing.
    w.wizard->cmdBackClick();
    const std::string fresh = w.t.root.MakeFolder("fresh");
    // The file dialog's answer is queued first and must outlast Clear, which drops the note
    // recorded in the first half of the test. The empty message list below depends on that
    // clearing.
    w.t.host.QueueFile(FileDialogResult{fresh + "TAVRIK.TQA", "TAVRIK.TQA"});
    w.t.host.Clear();
    w.wizard->cmdActionClick();
    QCOMPARE(w.t.app->Context.ProjectDir, fresh);
    // The wizard keeps the folder it started from even after the project has moved to the new one.
    QCOMPARE(w.wizard->InitialFAQ(), w.folder);
    // Activation arrives through the event loop, so it is waited for and not read at once.
    QVERIFY(QTest::qWaitFor([&] { return w.wizard->isActiveWindow(); }));
    w.wizard->cmdNextClick();
    QVERIFY(w.t.host.Messages().empty());
    QCOMPARE(w.wizard->CurrentScreen(), 2);
    QVERIFY(w.t.unexpected.empty());
  }

  void chooseTemplatesOpensAtTheTemplateStep() {
    // This entry starts at screen 2, so the folder step has not been passed; stepping back must
    // still lead to it.
    WizardWindow w("mnuChooseTemplates");
    QVERIFY(w.wizard);
    QVERIFY(!w.window->isVisible());
    QCOMPARE(w.wizard->windowTitle(), QString("Choose a template"));
    QVERIFY(w.Button("cmdBack")->isEnabled());
    w.wizard->cmdBackClick();
    QCOMPARE(w.wizard->windowTitle(), QString("Choose a folder"));
  }

  void withoutATemplateFolderTheListSaysSoAndStepsBack() {
    WizardWindow w("mnuChooseTemplates");
    w.wizard->cmdActionClick();
    // No template set was made, so there is nothing to list. Two messages are expected in this
    // order: first why the list is empty, then the note that no template was chosen. The path has
    // no closing slash, as /Template is added to it.
    const std::string home = w.t.root / "share/tavrik";
    QCOMPARE(w.t.host.Messages(),
             (std::vector<std::string>{"No subfolders in " + home +
                                           "/Template\r\nor no "
                                           "/Template folder in " +
                                           home +
                                           "\r\n\r\nPlease reinstall Tavrik or correct the "
                                           "problem manually.",
                                       kNoTemplateChosen}));
    QVERIFY(w.OnNormalView());
  }

  void choosingASetShowsItsPreviewTextAndPicture() {
    WizardWindow w("mnuChooseTemplates");
    // Beta is made first, and the list must still show Alpha at the top. Only Alpha has a picture,
    // which the switch between the rows below relies on.
    w.MakeSet("Beta", {{"PREVIEW.TXT", "Plain and quiet.\r\nNo picture."}});
    w.MakeSet("Alpha", {{"PREVIEW.TXT", "Bold colours."}, {"PREVIEW.GIF", kGif}});
    w.wizard->cmdActionClick();
    QListWidget* list = w.Templates();
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QString("Alpha"));
    QCOMPARE(list->item(1)->text(), QString("Beta"));
    // While a template is being picked the wizard's own buttons are off, so the screen cannot be
    // changed with them under the open list.
    for (const char* name : {"cmdCancel", "cmdACTION", "cmdBack", "cmdNext"}) {
      QVERIFY2(!w.Button(name)->isEnabled(), name);
    }
    QVERIFY(!w.Control<QPlainTextEdit>("txtExplanation")->isVisible());
    auto* picture = w.Control<QLabel>("imgPreview");
    auto* text = w.Control<QPlainTextEdit>("txtPreview");
    QVERIFY(text->isVisible());

    // Changing the current row is enough to load the preview; neither a click nor OK is needed.
    list->setCurrentRow(0);
    QCOMPARE(text->toPlainText(), QString("Bold colours."));
    QVERIFY(picture->isVisible());
    QVERIFY(!picture->pixmap().isNull());
    // Beta has no PREVIEW.GIF, so Alpha's picture has to be removed and not left standing beside
    // Beta's text.
    list->setCurrentRow(1);
    QCOMPARE(text->toPlainText(), QString("Plain and quiet.\nNo picture."));
    QVERIFY(picture->pixmap().isNull());

    QTest::mouseClick(w.Button("cmdTemplateCancel"), Qt::LeftButton);
    QCOMPARE(w.t.host.Messages(), std::vector<std::string>{kNoTemplateChosen});
    QVERIFY(w.OnNormalView());
    QVERIFY(w.t.unexpected.empty());
  }

  // The test body runs once for each row, with a window of its own, and both ways of choosing must
  // give the same result.
  void aSetIsAppliedWithOkOrByDoubleClickingIt_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("OK") << false;
    QTest::newRow("double-click") << true;
  }
  void aSetIsAppliedWithOkOrByDoubleClickingIt() {
    QFETCH(bool, doubleClick);
    WizardWindow w("mnuChooseTemplates");
    const std::string set =
        w.MakeSet("Sunny", {{"main.tpl", "<html><START>:question:<END></html>\r\n"},
                            {"NOTES.TXT", "Mind the colours."}});
    const std::string faq = w.t.app->Context.FaqDir;
    // An older template under the same name, so that applying the set has something to keep as
    // main.bak.
    WriteBytes(faq + "main.tpl", "old main");
    w.wizard->cmdActionClick();
    QListWidget* list = w.Templates();
    list->setCurrentRow(0);
    if (doubleClick) {
      // The rectangle is in the coordinates of the list's viewport, so the mouse events go to the
      // viewport and not to the list itself.
      const QRect row = list->visualItemRect(list->item(0));
      // Qt Test sends the double-click event alone; the platform sends the
      // second press before it, and the list acts only on a pressed entry.
      QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    } else {
      QTest::mouseClick(w.Button("cmdTemplateOK"), Qt::LeftButton);
    }
    QCOMPARE(ReadBytes(faq + "main.tpl"), std::string("<html><START>:question:<END></html>\r\n"));
    QCOMPARE(ReadBytes(faq + "main.bak"), std::string("old main"));
    // The project names the copy in its FAQ folder, not the file in the set. The notes, in
    // contrast, are opened from the set's own folder.
    QCOMPARE(ProjectString(*w.t.app, "Templates", "Main"), faq + "main.tpl");
    QCOMPARE(w.t.host.Texts(HostCall::Kind::TextEditor),
             std::vector<std::string>{set + "NOTES.TXT"});
    QCOMPARE(w.wizard->TemplateDir(), set);
    QVERIFY(w.OnNormalView());
    QVERIFY(w.t.host.Messages().empty());
    QVERIFY(w.t.unexpected.empty());
  }

  void personalizeShowsTheSettingsOverTheDisabledWizard() {
    WizardWindow w;
    w.Go(3);
    bool looked = false;
    bool shown = false;
    bool wizardDisabled = false;
    // Registered before the action, because a modal dialog can hold cmdActionClick until something
    // closes it.
    WhenModal(
        [&](QWidget* dialog) {
          // Set before the null check, so that the wait below ends whether or not a dialog came.
          looked = true;
          if (!dialog) return;
          shown = true;
          // Read while the dialog is open, since the buttons are usable again once it has closed.
          wizardDisabled = !w.Button("cmdNext")->isEnabled() && !w.Button("cmdCancel")->isEnabled();
          dialog->close();
        },
        50);
    w.wizard->cmdActionClick();
    QVERIFY(QTest::qWaitFor([&] { return looked; }));
    QVERIFY(!shown || wizardDisabled);
    QVERIFY(w.Button("cmdNext")->isEnabled());
    QCOMPARE(w.wizard->CurrentScreen(), 3);
  }

  void previewBuildsTheSiteAndOpensItsMainPageWithoutAsking() {
    WizardWindow w;
    const std::string fresh = w.t.root.MakeFolder("fresh");
    w.Go(1);
    // Queued after Go has cleared the host and before the action asks for a file. The project then
    // lies in the new folder, so the preview is built there and not where the wizard opened.
    w.t.host.QueueFile(FileDialogResult{fresh + "TAVRIK.TQA", "TAVRIK.TQA"});
    w.wizard->cmdActionClick();
    QCOMPARE(w.t.app->Context.ProjectDir, fresh);
    w.Go(4);
    w.wizard->cmdActionClick();
    QVERIFY(w.t.root.Exists("fresh/HTML/index.html"));
    // Go(4) cleared the earlier calls, so the list holds just what Preview opened: one document.
    QCOMPARE(w.t.host.Texts(HostCall::Kind::OpenDocument),
             std::vector<std::string>{fresh + "HTML/index.html"});
    QVERIFY(w.t.host.Questions().empty());
    // The run gives the main window back; the wizard stays in front of it.
    QVERIFY(w.MainWindowBack());
    QVERIFY(w.wizard->isVisible());
    QVERIFY(w.Button("cmdNext")->isEnabled());
    QVERIFY(w.t.unexpected.empty());
  }

  void doneOnTheLastScreenReloadsTheSettingsAndGivesTheMainWindowBack() {
    WizardWindow w;
    w.Go(99);
    // Written while the loaded context still has the old folder. HtmlDir becomes Elsewhere/ only
    // if Done reads the settings again.
    WriteProjectSetting(*w.t.app, "IO", "HTMLDir", "Elsewhere");
    QTest::mouseClick(w.Button("cmdACTION"), Qt::LeftButton);
    QCOMPARE(w.t.app->Context.HtmlDir, w.folder + "Elsewhere/");
    // The wizard may be destroyed only when events run, some time after the click, so the pointer
    // is polled.
    QVERIFY(QTest::qWaitFor([&] { return w.wizard.isNull(); }));
    QVERIFY(w.MainWindowBack());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QVERIFY(w.window->Wizard() == nullptr);

    // Done on any screen gives the window back too; the menu opens a new
    // wizard afterwards.
    w.window->Action("mnuNewFAQWizard")->trigger();
    // The helper's constructor stored the first wizard, which is gone; the new one must be fetched
    // for the button and the wait below to refer to it.
    w.wizard = w.window->Wizard();
    QVERIFY(w.wizard);
    QTest::mouseClick(w.Button("cmdCancel"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return w.wizard.isNull(); }));
    QVERIFY(w.MainWindowBack());
  }

  void aFirstStartWithoutAFaqLeadsIntoTheWizard() {
    WindowTestApp t;
    const std::string empty = t.root.MakeFolder("empty");
    // Main is given no project file, and an empty current folder leaves it no FAQ to find there.
    // The change of folder applies to the whole process.
    QVERIFY(chdir(empty.c_str()) == 0);
    frmBrindo window(*t.app);
    NoOtherInstance instances;
    // The answer must be waiting before Main runs, as the question comes during startup.
    t.host.QueueAnswer(Answer::Yes, "Tavrik");
    const StartupOutcome outcome = Main(*t.app, instances, "");
    QCOMPARE(outcome, StartupOutcome::ShowNewFaqWizard);
    window.ShowAfterStartup(outcome);
    QPointer<frmNewFAQWizard> wizard = window.Wizard();
    QVERIFY(wizard);
    QVERIFY(wizard->isVisible());
    QVERIFY(!window.isVisible());
    QCOMPARE(wizard->CurrentScreen(), 0);
    QCOMPARE(wizard->InitialFAQ(), std::string());
    // Nothing was read or made for a FAQ that is not there.
    QVERIFY(std::filesystem::is_empty(empty));

    // The steps that work on a FAQ say there is none yet.
    wizard->cmdNextClick();
    // Two steps forward reach screen 2. What they recorded is then cleared, so the loop, which
    // goes on to 3 and 4, leaves exactly its own two messages.
    wizard->cmdNextClick();
    t.host.Clear();
    for (int screen : {3, 4}) {
      wizard->cmdNextClick();
      QCOMPARE(wizard->CurrentScreen(), screen);
      wizard->cmdActionClick();
    }
    QCOMPARE(t.host.Messages(), (std::vector<std::string>{kWizardNoFaq, kWizardNoFaq}));
    QVERIFY(std::filesystem::is_empty(empty));
    QVERIFY(t.unexpected.empty());
  }
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::NewFaqWizardTest)
#include "new_faq_wizard_qtest.moc"
