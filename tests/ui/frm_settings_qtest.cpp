// The settings dialog: its fields and their keys, the file dialogs, the
// HTML folder rules of Save, the background image copy and reminder, the
// password, the publishing choices, and Cancel.
#include "ui/frm_settings.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/app_state.h"
#include "core/settings.h"
#include "publish/scramble.h"
#include "support/qt_test_main.h"
#include "support/test_app.h"
#include "support/window_test.h"

namespace tavrik {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// A project with its FAQ folder, the paths set as opening sets them.
class Project {
 public:
  // The handler is set before the project is made and opened, so a host call the test did not
  // script is reported even when it comes from opening. qFail records the failure and returns; the
  // code that made the call then runs on.
  explicit Project(const std::string& tqa) {
    t.host.onUnexpected = [](const std::string& what) {
      QTest::qFail(("unexpected host call: " + what).c_str(), __FILE__, __LINE__);
    };
    // The folder comes back with its closing slash. The tests rely on that, since they append
    // names such as "TAVRIK.TQA" or "HTML/" to it directly.
    folder = t.MakeProject("p", tqa, "");
    t.UseProject(folder);
  }
  AppState& app() { return *t.app; }
  // Reads the file from disk at the moment of the call, so a test that compares before and after
  // must take its first copy before it clicks Save.
  std::string Tqa() const { return ReadBytes(folder + "TAVRIK.TQA"); }
  // An absent key reads as "", so a test that must know whether the key is in the file at all
  // searches the text of Tqa() instead.
  std::string Key(const char* section, const char* key) {
    return ProjectString(app(), section, key);
  }
  // The dialog shown non-modally and active, as the user first sees it.
  std::unique_ptr<frmSettings> Open() {
    // The caller owns the dialog, which has no parent. It outlives its own closing, so a test can
    // still read isVisible() and result() after Save or Cancel.
    auto w = std::make_unique<frmSettings>(app(), nullptr);
    w->show();
    w->activateWindow();
    // If the window does not become active in time, the dialog is destroyed here and the caller
    // gets null. That is why the tests check the pointer before they touch a field.
    if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
    return w;
  }

  testing::TestApp t;
  std::string folder;
};

// The search goes below the widget at any depth and wants both the object name and the type to
// match: a combo box asked for as a line edit counts as missing. The name goes into the failure
// text, so the report says which widget it was.
template <class T>
T* Get(QWidget& w, const char* name) {
  T* child = w.findChild<T*>(name);
  if (!child) QTest::qFail(name, __FILE__, __LINE__);
  return child;
}
QLineEdit* Box(QWidget& w, const char* name) { return Get<QLineEdit>(w, name); }
QComboBox* List(QWidget& w, const char* name) { return Get<QComboBox>(w, name); }
// Press and release go to the middle of the button, and its handler runs before the call returns.
// An answer for a file dialog must therefore be queued before the click that opens the dialog.
void Click(QWidget& w, const char* name) {
  QTest::mouseClick(Get<QPushButton>(w, name), Qt::LeftButton);
}
// The user's choice of a file in the next file dialog.
void QueueFile(Project& p, const std::string& path) {
  // The second value is the name without its folder: "/r/pictures/sky.gif" gives "sky.gif".
  // Without a slash, rfind returns npos, and npos + 1 wraps to 0, so the whole text is taken as
  // the name.
  p.t.host.QueueFile(FileDialogResult{path, path.substr(path.rfind('/') + 1)});
}

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table for the
// slot named without that ending, which then runs once per row and reads its columns with QFETCH.
class SettingsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsCarryTheirCaptionsTipsAndValues() {
    Project p(
        "[FAQ]\r\nTitle=Our FAQ\r\nHeading=Questions\r\nHome=https://example.org/\r\n"
        "HomeLinkText=Home\r\n[Appearance]\r\nFont=Verdana\r\nFontSize=3\r\n"
        "MainBGImage=m.gif\r\nAnswerBGImage=a.gif\r\n[IO]\r\nIndexFile=faq.html\r\n"
        "HTMLDir=HTML\r\n[WebSite]\r\nFTPSite=ftp.example.org\r\nUserName=ann\r\n"
        "UploadTo=/www\r\nSiteURL=https://example.org/faq/\r\n");
    auto w = p.Open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Tavrik Settings"));
    // One row per text box: its object name, the caption beside it, its tip, and the value it must
    // show from the project text above. The empty value of txtPassword matches the missing
    // Password key.
    struct Case {
      const char* name;
      const char* label;
      const char* tip;
      const char* value;
    } cases[] = {
        {"txtTitle", "FAQ Title", "Give your FAQ site a title", "Our FAQ"},
        {"txtHeading", "Heading", "Type a heading for the main FAQ page", "Questions"},
        {"txtHome", "Home URL", "Your home page URL", "https://example.org/"},
        {"txtHomeLinkText", "Link text", "Link text for links to your home page", "Home"},
        {"txtMainBGImage", "Main FAQ page b/g image", "", "m.gif"},
        {"txtAnswerBGImage", "Answer page b/g image", "", "a.gif"},
        {"txtFont", "Font", "Default font for your FAQ site", "Verdana"},
        {"txtIndexFile", "Filename:", "Name for your main FAQ page HTML file (ex. index.html)",
         "faq.html"},
        {"txtHTMLDir", "In folder:",
         "Folder (below current FAQ folder) where Tavrik should store generated HTML", "HTML"},
        {"txtFTPSite", "FTP site", "FTP site, e.g. ftp.example.com", "ftp.example.org"},
        {"txtUserName", "User", "Your user name on your site", "ann"},
        {"txtPassword", "Password", "Your password on your site", ""},
        {"txtUploadTo", "Folder", "Upload HTML files to this folder", "/www"},
        {"txtSiteURL", "Site URL",
         "Where readers find your FAQ on the web, e.g. https://www.example.com/faq/",
         "https://example.org/faq/"},
    };
    for (const Case& c : cases) {
      QLineEdit* box = Box(*w, c.name);
      QCOMPARE(box->toolTip(), QString(c.tip));
      QCOMPARE(box->text(), QString(c.value));
      // Each box has its caption beside it in its frame: a label or the
      // button that sets it.
      bool captioned = false;
      // The search also returns the box itself and other widgets that are neither label nor
      // button. Their text stays a null QString, which equals none of the captions in the table.
      for (QWidget* sibling : box->parentWidget()->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(sibling);
        const auto* button = qobject_cast<QPushButton*>(sibling);
        const QString text = label ? label->text() : button ? button->text() : QString();
        // Both positions are compared as heights within the frame, with up to 4 pixels of play: a
        // label at y 44 belongs to a box at 40, one at 45 does not. The text must match as well,
        // so a neighbouring caption in the same row does no harm.
        if (text == c.label && qAbs(sibling->y() - box->y()) < 5) captioned = true;
      }
      QVERIFY2(captioned, c.name);
    }
    for (const char* name : {"txtMainBGImage", "txtAnswerBGImage", "txtIndexFile", "txtHTMLDir"}) {
      QVERIFY2(Box(*w, name)->isReadOnly(), name);
    }
    QCOMPARE(Box(*w, "txtPassword")->echoMode(), QLineEdit::Password);
    QComboBox* sizes = List(*w, "cboFontSize");
    QCOMPARE(sizes->toolTip(), QString("Pick a default font size for your FAQ site"));
    QCOMPARE(sizes->count(), 16);
    // Item i holds size i + 1, so the stored size 3 is item 2. Later tests that select by index
    // depend on this.
    QCOMPARE(sizes->itemText(0), QString("1"));
    QCOMPARE(sizes->itemText(15), QString("16"));
    QCOMPARE(sizes->currentText(), QString("3"));

    struct Frame {
      const char* name;
      const char* caption;
      std::vector<const char*> holds;
    } frames[] = {
        {"fraDescription", " FAQ Description: ", {"txtTitle", "txtHomeLinkText"}},
        {"fraAppearance", " Appearance settings: ", {"txtFont", "cboFontSize"}},
        {"fraMainFAQFile", " Main FAQ File ", {"txtIndexFile", "cmdMainFAQFile"}},
        {"fraUpload",
         " Upload HTML to: ",
         {"txtFTPSite", "txtSiteURL", "cboFTPSecurity", "chkRemoveStale"}},
    };
    for (const Frame& f : frames) {
      QGroupBox* frame = Get<QGroupBox>(*w, f.name);
      QCOMPARE(frame->title(), QString(f.caption));
      // rect() is in the dialog's own coordinates and geometry() in those of the frame's parent,
      // so the two can be compared for a frame that lies directly on the dialog. A frame that
      // reaches past the dialog's edge fails.
      QVERIFY2(w->rect().contains(frame->geometry()), f.name);
      // The search starts at the frame, not at the dialog, so a field that exists but has moved to
      // another frame fails here.
      for (const char* child : f.holds) QVERIFY2(frame->findChild<QWidget*>(child), child);
    }
    const std::pair<const char*, const char*> buttons[] = {{"cmdHelp", "&Help"},
                                                           {"cmdOK", "&Save"},
                                                           {"cmdCancel", "&Cancel"},
                                                           {"cmdMainFAQFile", "Change"}};
    for (const auto& [name, caption] : buttons) {
      QCOMPARE(Get<QPushButton>(*w, name)->text(), QString(caption));
    }
    QCOMPARE(List(*w, "cboFTPSecurity")->count(), 3);
    QCOMPARE(List(*w, "cboFTPSecurity")->itemText(2), QString("Plain FTP"));
    QCOMPARE(List(*w, "cboConnections")->count(), 8);
  }

  void saveWritesTheFieldsReloadsAndMarksThePagesOutOfDate() {
    Project p("[FAQ]\r\nTitle=Old\r\n[IO]\r\nHTMLDir=HTML\r\n[APP]\r\nOldHTML=0\r\n");
    // With the folder in place, Save has nothing to create for the bare name "HTML", and this test
    // is about the other fields.
    p.t.root.MakeFolder("p/HTML");
    auto w = p.Open();
    QVERIFY(w);
    Box(*w, "txtTitle")->setText("New title");
    Box(*w, "txtHeading")->setText("");
    // Index 11 is the item "12", the value expected in the file below.
    List(*w, "cboFontSize")->setCurrentIndex(11);
    Box(*w, "txtUploadTo")->setText("/pub");
    Box(*w, "txtSiteURL")->setText(" https://example.org/faq ");
    Click(*w, "cmdOK");
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(p.Key("FAQ", "Title"), std::string("New title"));
    // Key() would give "" for an absent key, so the file text is searched: an empty heading must
    // leave no Heading line behind.
    QVERIFY(!ContainsKey(p.Tqa(), "Heading="));
    QCOMPARE(p.Key("Appearance", "FontSize"), std::string("12"));
    QCOMPARE(p.Key("WebSite", "UploadTo"), std::string("/pub"));
    QCOMPARE(p.Key("WebSite", "SiteURL"), std::string("https://example.org/faq/"));
    // The file started with OldHTML=0; Save has to turn it into 1, which marks the generated pages
    // as out of date.
    QCOMPARE(p.Key("APP", "OldHTML"), std::string("1"));
    // Emptied, the address goes; the key is not written as "/".
    w = p.Open();
    QVERIFY(w);
    QCOMPARE(Box(*w, "txtSiteURL")->text(), QString("https://example.org/faq/"));
    Box(*w, "txtSiteURL")->setText("");
    Click(*w, "cmdOK");
    QVERIFY(!ContainsKey(p.Tqa(), "SiteURL="));
  }

  void fontSizeSelectsItsItemAndNoneKeepsTheStoredValue_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("item");
    // An index of -1 means that no item is selected.
    QTest::newRow("missing") << "" << -1;
    QTest::newRow("5") << "5" << 4;
    QTest::newRow("16") << "16" << 15;
    // The list ends at 16 and starts at 1, so 20 and 0 have no item. They must select nothing
    // rather than the nearest size.
    QTest::newRow("beyond the list") << "20" << -1;
    QTest::newRow("zero") << "0" << -1;
  }
  void fontSizeSelectsItsItemAndNoneKeepsTheStoredValue() {
    QFETCH(QString, stored);
    QFETCH(int, item);
    // For the row without a size the whole line is left out, so the test covers an absent key, not
    // a key with an empty value.
    const std::string line = stored.isEmpty() ? "" : "FontSize=" + stored.toStdString() + "\r\n";
    Project p("[Appearance]\r\n" + line + "Font=Arial\r\n");
    auto w = p.Open();
    QVERIFY(w);
    QCOMPARE(List(*w, "cboFontSize")->currentIndex(), item);
    Click(*w, "cmdOK");
    // With nothing selected, Save must leave the key alone: a stored "20" is still "20"
    // afterwards, though the list cannot show it.
    QCOMPARE(p.Key("Appearance", "FontSize"), stored.toStdString());
    // Comparing values alone would miss a FontSize line written with nothing after the equals
    // sign, so the line itself must be absent when none was stored.
    QCOMPARE(ContainsKey(p.Tqa(), "FontSize="), !stored.isEmpty());
  }

  // A bare name is the project's folder of that name: kept when it exists,
  // else created and stored in full. A path (from Change) is stored as
  // chosen, its folder created when missing.
  void theHtmlFolderIsKeptCreatedOrStored_data() {
    QTest::addColumn<QString>("stored");
    // Tells whether p/HTML is there before the dialog opens; it says nothing about the folder of
    // the chosen file.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("chosen");    // relative to the root; empty: no Change
    QTest::addColumn<QString>("expected");  // "$" stands for the project folder
    QTest::newRow("bare name, folder there") << "HTML" << true << ""
                                             << "HTML";
    QTest::newRow("bare name, folder missing") << "HTML" << false << ""
                                               << "$HTML";
    // The chosen file lies in the folder the project already uses, yet the key changes from "HTML"
    // to the full path with a closing slash, because it now comes from a chosen path.
    QTest::newRow("chosen folder there") << "HTML" << true << "p/HTML/index.html"
                                         << "$HTML/";
    // "*" stands for the test's root folder. Here p/HTML exists but site does not, so Save has to
    // create the chosen folder beside the project.
    QTest::newRow("chosen folder missing") << "HTML" << true << "site/index.html"
                                           << "*site/";
  }
  void theHtmlFolderIsKeptCreatedOrStored() {
    QFETCH(QString, stored);
    QFETCH(bool, exists);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    Project p("[IO]\r\nHTMLDir=" + stored.toStdString() + "\r\nIndexFile=index.html\r\n");
    if (exists) p.t.root.MakeFolder("p/HTML");
    auto w = p.Open();
    QVERIFY(w);
    if (!chosen.isEmpty()) {
      // The test's root is put before the relative name, so the dialog receives a full path as it
      // would from a real file dialog.
      QueueFile(p, p.t.root / chosen.toStdString());
      Click(*w, "cmdMainFAQFile");
      QCOMPARE(Box(*w, "txtIndexFile")->text(), QString("index.html"));
    }
    Click(*w, "cmdOK");
    QVERIFY(!w->isVisible());
    std::string want = expected.toStdString();
    // "$HTML" becomes the project folder followed by "HTML", without a slash at the end, while
    // "$HTML/" keeps its slash. The difference tells a created bare name from a chosen path. The
    // plain "HTML" matches neither sign and is compared as it stands.
    if (want.front() == '$') want = p.folder + want.substr(1);
    if (want.front() == '*') want = p.t.root.path() + want.substr(1);
    QCOMPARE(p.Key("IO", "HTMLDir"), want);
    QVERIFY(std::filesystem::is_directory(WithSlash(p.folder, want)));
    // The context holds the resolved folder, not the text of the key: for a stored "HTML" the key
    // stays short, while HtmlDir is the project folder plus "HTML/". A Save that wrote the key
    // without refreshing the context would fail here.
    QCOMPARE(p.app().Context.HtmlDir, WithSlash(p.folder, want));
  }

  void changeAsksForTheMainPageInTheFolderField() {
    Project p("[IO]\r\nHTMLDir=HTML\r\n");
    auto w = p.Open();
    QVERIFY(w);
    // An empty optional is the user's Cancel in the file dialog.
    p.t.host.QueueFile(std::nullopt);
    Click(*w, "cmdMainFAQFile");
    QCOMPARE(p.t.host.fileDialogs.size(), std::size_t{1});
    const FileDialogSpec& d = p.t.host.fileDialogs[0];
    QVERIFY(!d.open);
    QCOMPARE(d.title, std::string("Select or create a main FAQ file for your FAQ"));
    QCOMPARE(d.defaultExt, std::string("html"));
    // The project has no IndexFile key, so the dialog has to propose index.html by itself.
    QCOMPARE(d.fileName, std::string("index.html"));
    QCOMPARE(d.filter, std::string("HTML Files (*.html)|*.html|HTM Files (*.HTM)|*.HTM"));
    QCOMPARE(d.filterIndex, 1);
    // The bare name in the field is resolved against the project folder before it reaches the file
    // dialog.
    QCOMPARE(d.initialDir, p.folder + "HTML/");
    QVERIFY(d.fileMustExist && d.hideReadOnly);
    // Cancelled: the fields stay.
    QCOMPARE(Box(*w, "txtHTMLDir")->text(), QString("HTML"));
  }

  void aFolderThatCannotBeMadeEndsTheSaveWithTheDialogOpen() {
    Project p("[FAQ]\r\nTitle=Old\r\n[IO]\r\nHTMLDir=HTML\r\n[APP]\r\nOldHTML=0\r\n");
    auto w = p.Open();
    QVERIFY(w);
    // Two levels are missing here, "no" and "such" inside it. The row with the chosen folder
    // "site" lacks just one level, and there Save creates it; here it must fail.
    QueueFile(p, p.t.root / "no/such/index.html");
    Click(*w, "cmdMainFAQFile");
    Box(*w, "txtTitle")->setText("New");
    Click(*w, "cmdOK");
    QVERIFY(w->isVisible());
    const std::vector<std::string> boxes = p.t.host.Messages();
    QCOMPARE(boxes.size(), std::size_t{1});
    // Only the start of the message is compared, so the wording after the procedure's name may
    // change without breaking the test.
    QVERIFY2(boxes[0].starts_with("Error: 76 in: frmSettings:cmdOK_Click"), boxes[0].c_str());
    // What came before the failed step stays; nothing after it happened.
    QCOMPARE(p.Key("FAQ", "Title"), std::string("New"));
    // The title above was written and HTMLDir was not, which fixes the order inside Save: the FAQ
    // fields go first, then the folder, and OldHTML after both. Moving the folder step would
    // change what a failed Save leaves in the file.
    QCOMPARE(p.Key("IO", "HTMLDir"), std::string("HTML"));
    QCOMPARE(p.Key("APP", "OldHTML"), std::string("0"));
  }

  // Pages replace the files of their names, so the HTML folder must be one
  // of its own; Save refuses any other before it writes anything.
  void anHtmlFolderOfTheProjectsOwnIsRefused_data() {
    QTest::addColumn<QString>("chosen");  // the main page chosen, relative to the root
    QTest::addColumn<QString>("what");
    QTest::newRow("FAQ folder") << "p/FAQ/index.html"
                                << "the FAQ folder";
    QTest::newRow("inside the FAQ folder") << "p/FAQ/web/index.html"
                                           << "a folder inside the FAQ folder";
    // The file is chosen in the root itself, whose subfolder p is the project.
    QTest::newRow("above the project") << "index.html"
                                       << "a folder that holds the project folder";
  }
  void anHtmlFolderOfTheProjectsOwnIsRefused() {
    QFETCH(QString, chosen);
    QFETCH(QString, what);
    Project p("[IO]\r\nHTMLDir=HTML\r\n");
    // This makes p/FAQ/web exist, so the refusal comes from where the folder lies and not from its
    // being missing.
    p.t.root.MakeFolder("p/FAQ/web");
    const std::string before = p.Tqa();
    auto w = p.Open();
    QVERIFY(w);
    QueueFile(p, p.t.root / chosen.toStdString());
    Click(*w, "cmdMainFAQFile");
    Box(*w, "txtTitle")->setText("Changed");
    Click(*w, "cmdOK");
    QVERIFY(w->isVisible());
    // The folder is the chosen path up to and including its last slash: "p/FAQ/index.html" gives
    // "p/FAQ/". For "index.html" lastIndexOf returns -1, so the length is 0 and the root alone
    // remains.
    const std::string folder =
        p.t.root / chosen.toStdString().substr(0, chosen.lastIndexOf('/') + 1);
    QCOMPARE(p.t.host.Messages(),
             std::vector<std::string>{"Can't create web pages in " + folder +
                                      ": the setting [IO] HTMLDir makes it " + what.toStdString() +
                                      ".\r\nPlease give the web pages a folder of their own."});
    // The title was changed in the dialog too. That the file still has its old bytes shows that
    // the check runs before the first field is written.
    QCOMPARE(p.Tqa(), before);
  }

  void aChosenImageIsCopiedIntoTheHtmlFolderUnlessThere() {
    Project p("[IO]\r\nHTMLDir=HTML\r\n");
    WriteBytes(p.t.root / "pictures/sky.gif", "GIF89a sky");
    // The site already has a wall.gif with other contents than the one the user picks. The copy
    // must not replace it, since pages may already show it.
    WriteBytes(p.folder + "HTML/wall.gif", "GIF89a wall in the site");
    WriteBytes(p.t.root / "pictures/wall.gif", "GIF89a another wall");
    auto w = p.Open();
    QVERIFY(w);
    // The answers are queued one at a time, each just before the click that takes it.
    QueueFile(p, p.t.root / "pictures/sky.gif");
    Click(*w, "cmdMainFAQImage");
    QueueFile(p, p.t.root / "pictures/wall.gif");
    Click(*w, "cmdAnswerPageImage");
    // The box keeps the bare file name, because the image is expected in the HTML folder next to
    // the pages.
    QCOMPARE(Box(*w, "txtMainBGImage")->text(), QString("sky.gif"));
    QCOMPARE(Box(*w, "txtAnswerBGImage")->text(), QString("wall.gif"));
    // Save has not been clicked yet: the copy is made as soon as the image is chosen.
    QCOMPARE(ReadBytes(p.folder + "HTML/sky.gif"), std::string("GIF89a sky"));
    QCOMPARE(ReadBytes(p.folder + "HTML/wall.gif"), std::string("GIF89a wall in the site"));
    const FileDialogSpec& d = p.t.host.fileDialogs[0];
    QVERIFY(d.open && d.fileMustExist && d.hideReadOnly && d.fileName.empty());
    QCOMPARE(d.defaultExt, std::string("gif"));
    QCOMPARE(
        d.filter,
        std::string("GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg|PNG Files (*.png)|*.png"));
    QCOMPARE(d.initialDir, p.folder + "HTML/");
    QVERIFY(p.t.host.fileDialogs[1].title != d.title);
    Click(*w, "cmdOK");
    QCOMPARE(p.Key("Appearance", "MainBGImage"), std::string("sky.gif"));
    QCOMPARE(p.Key("Appearance", "AnswerBGImage"), std::string("wall.gif"));
    // Both images are in the HTML folder by now, so Save has nothing to remind of.
    QVERIFY(p.t.host.Messages().empty());
  }

  void saveRemindsOfEachImageMissingFromTheHtmlFolder() {
    // The answer image comes first in the file and has blanks around its name. The reminders must
    // still start with the main page's image, and the blanks must be gone from the message and
    // from the saved key.
    Project p(
        "[IO]\r\nHTMLDir=HTML\r\n[Appearance]\r\nAnswerBGImage=  back.gif \r\n"
        "MainBGImage=front.gif\r\n");
    // The folder exists but is empty, so both images count as missing and HTMLDir stays the bare
    // name, as the messages below show.
    p.t.root.MakeFolder("p/HTML");
    // The folder of a bare name is missing: the copy fails without a word.
    Project q("[IO]\r\nHTMLDir=HTML\r\n");
    WriteBytes(q.t.root / "sky.gif", "GIF89a");
    auto w = p.Open();
    QVERIFY(w);
    Click(*w, "cmdOK");
    QCOMPARE(p.t.host.Messages(),
             (std::vector<std::string>{"Don't forget to put a copy of front.gif in:\r\nHTML/",
                                       "Don't forget to put a copy of back.gif in:\r\nHTML/"}));
    QCOMPARE(p.Key("Appearance", "AnswerBGImage"), std::string("back.gif"));

    auto v = q.Open();
    QVERIFY(v);
    QueueFile(q, q.t.root / "sky.gif");
    Click(*v, "cmdMainFAQImage");
    // The failed copy must not bring up a message at this point; the user hears of it from the
    // reminder at Save.
    QVERIFY(q.t.host.Messages().empty());
    Click(*v, "cmdOK");
    // Save made the folder and stored it in full; the image is not in it.
    QCOMPARE(q.t.host.Messages(),
             std::vector<std::string>{"Don't forget to put a copy of sky.gif in:\r\n" + q.folder +
                                      "HTML/"});
  }

  // Stored, opened and saved untouched, a password keeps its stored bytes,
  // whatever they are; a typed one is stored so that upload reads it.
  void thePasswordRoundTripsByteForByte() {
    // The fixed cases cover a byte that is not valid UTF-8 by itself (\xE9), a valid two-byte
    // letter, blanks at both ends, quotation marks, a single character and a long text. A dialog
    // that passed them through plain text conversion or trimming would change some of them.
    std::vector<std::string> passwords = {"secret",     "caf\xE9", "p\xC3\xA4ss",       " blank ",
                                          "\"quoted\"", "a",       std::string(60, 'x')};
    // The fixed seed gives the same twelve passwords on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 12; ++i) {
      std::string bytes(1 + random() % 40, ' ');
      // The values run from 1 to 255: 254 is the largest remainder, plus 1. A zero byte is left
      // out; the lengths above run from 1 to 40.
      for (char& c : bytes) c = static_cast<char>(1 + random() % 255);
      passwords.push_back(bytes);
    }
    for (const std::string& password : passwords) {
      Project p("[WebSite]\r\nUserName=ann\r\n");
      QVERIFY(StorePassword(p.app(), password));
      const std::string before = p.Tqa();
      auto w = p.Open();
      QVERIFY(w);
      Click(*w, "cmdOK");
      // The stored line is compared as well as the password read from it. Reading alone would not
      // notice an untouched password being stored again in another form.
      QVERIFY(PasswordLine(p.Tqa()) == PasswordLine(before));
      QVERIFY(ReadPassword(p.app()) == password);
    }
    Project p("[WebSite]\r\nUserName=ann\r\n");
    QVERIFY(StorePassword(p.app(), "old"));
    auto w = p.Open();
    QVERIFY(w);
    QCOMPARE(Box(*w, "txtPassword")->text(), QString("old"));
    // A typed password is stored as UTF-8: the letter U+00E9 is read back as the two bytes C3 A9.
    Box(*w, "txtPassword")->setText(QString::fromUtf8("n\u00e9w"));
    Click(*w, "cmdOK");
    QCOMPARE(ReadPassword(p.app()), std::string("n\xC3\xA9w"));
    // The typed text itself must not stand in the file, only its stored form.
    QVERIFY(!ContainsKey(p.Tqa(), "n\xC3\xA9w"));
  }

  void thePublishingChoicesRoundTrip() {
    Project p("[WebSite]\r\nFTPSite=ftp.example.org\r\n");
    auto w = p.Open();
    QVERIFY(w);
    // With no keys in the file the dialog shows its defaults. The loop below then makes sure that
    // showing them does not write them.
    QCOMPARE(List(*w, "cboFTPSecurity")->currentText(), QString("Use TLS when offered"));
    QCOMPARE(List(*w, "cboConnections")->currentText(), QString("2"));
    QVERIFY(!Get<QCheckBox>(*w, "chkRemoveStale")->isChecked());
    // Opened and saved untouched, none is written.
    Click(*w, "cmdOK");
    for (const char* key : {"FTPSecurity=", "CAFile=", "Connections=", "RemoveStale="}) {
      QVERIFY2(!ContainsKey(p.Tqa(), key), key);
    }

    struct Case {
      int security;
      // The cases share one project, so each starts from what the one before it saved. Index 0
      // comes last to show that going back to the default clears the stored "PLAIN".
      const char* stored;
    } cases[] = {{1, "TLS"}, {2, "PLAIN"}, {0, ""}};
    for (const Case& c : cases) {
      w = p.Open();
      QVERIFY(w);
      List(*w, "cboFTPSecurity")->setCurrentIndex(c.security);
      // The index is the security choice plus 4 and the item's text one more: security 1 selects
      // index 5, which is stored as "6". The three cases stay within the list's 8 items.
      List(*w, "cboConnections")->setCurrentIndex(c.security + 4);
      Get<QCheckBox>(*w, "chkRemoveStale")->setChecked(c.security == 1);
      QueueFile(p, p.folder + "certs/server.pem");
      Click(*w, "cmdCAFile");
      Click(*w, "cmdOK");
      QCOMPARE(p.Key("WebSite", "FTPSecurity"), std::string(c.stored));
      // The chosen file lies below the project folder, so the part of the path up to and including
      // that folder is cut off before it is stored.
      QCOMPARE(p.Key("WebSite", "CAFile"), std::string("certs/server.pem"));
      QCOMPARE(p.Key("WebSite", "Connections"), std::to_string(c.security + 5));
      // This choice lives in the Upload section, unlike the other three. Unchecked, it reads as
      // "", not as "0".
      QCOMPARE(p.Key("Upload", "RemoveStale"), std::string(c.security == 1 ? "1" : ""));
      w = p.Open();
      QVERIFY(w);
      QCOMPARE(List(*w, "cboFTPSecurity")->currentIndex(), c.security);
      QCOMPARE(List(*w, "cboConnections")->currentIndex(), c.security + 4);
      QCOMPARE(Get<QCheckBox>(*w, "chkRemoveStale")->isChecked(), c.security == 1);
      QCOMPARE(Box(*w, "txtCAFile")->text(), QString("certs/server.pem"));
      Click(*w, "cmdCancel");
    }
    // A file outside the project is stored in full; a value the list does
    // not offer stays as it is.
    WriteProjectSetting(p.app(), "WebSite", "FTPSecurity", "SSL");
    w = p.Open();
    QVERIFY(w);
    // "SSL" is not in the list, so nothing is selected. Save must take that as "leave the key
    // alone", as with the font size.
    QCOMPARE(List(*w, "cboFTPSecurity")->currentIndex(), -1);
    QueueFile(p, "/etc/ssl/ca.pem");
    Click(*w, "cmdCAFile");
    Click(*w, "cmdOK");
    QCOMPARE(p.Key("WebSite", "FTPSecurity"), std::string("SSL"));
    QCOMPARE(p.Key("WebSite", "CAFile"), std::string("/etc/ssl/ca.pem"));
  }

  // With positions remembered, Cancel stores the dialog's place and nothing
  // else.
  void cancelWritesNoSetting_data() {
    QTest::addColumn<QString>("remember");
    QTest::newRow("positions not remembered") << "NO";
    QTest::newRow("positions remembered") << "YES";
  }
  void cancelWritesNoSetting() {
    QFETCH(QString, remember);
    Project p("[FAQ]\r\nTitle=Kept\r\n[App]\r\nRememberWindowPositions=" + remember.toStdString() +
              "\r\n[WebSite]\r\nPassword=x\r\n");
    WriteBytes(p.t.root / "sky.gif", "GIF89a");
    const std::string before = p.Tqa();
    // The button and the Escape key take turns on the same project. When positions are remembered,
    // the second round opens with the place stored by the first.
    for (const bool escape : {false, true}) {
      auto w = p.Open();
      QVERIFY(w);
      Box(*w, "txtTitle")->setText("Changed");
      Box(*w, "txtPassword")->setText("typed");
      List(*w, "cboFontSize")->setCurrentIndex(3);
      List(*w, "cboFTPSecurity")->setCurrentIndex(2);
      if (escape) {
        QTest::keyClick(w.get(), Qt::Key_Escape);
      } else {
        Click(*w, "cmdCancel");
      }
      QVERIFY(!w->isVisible());
      QCOMPARE(w->result(), int(QDialog::Rejected));
      // The section with the dialog's place is taken out before the comparison; the rest of the
      // file must match byte for byte, although four fields were changed.
      QCOMPARE(WithoutSection(p.Tqa(), "[frmSettings]"), before);
    }
    // One comparison serves both rows: with "NO" the Left key must be empty, with "YES" it must
    // hold something.
    QCOMPARE(p.Key("frmSettings", "Left").empty(), remember == "NO");
  }

  // Kept above other windows with the main window, from the moment it
  // shows until a button closes it.
  void showReturnsWhetherTheSettingsWereSaved() {
    Project p("[FAQ]\r\nTitle=Old\r\n");
    p.app().Context.AlwaysOnTop = true;
    for (const char* button : {"cmdCancel", "cmdOK"}) {
      bool onTop = false;
      // ShowSettingsDialog does not return until the dialog is closed, so the code that closes it
      // has to be registered first. The captured onTop stays valid for the same reason.
      testing::WhenModal([&onTop, button](QWidget* dialog) {
        if (!dialog) return;
        onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // qWait keeps handling events, which lets the dialog finish showing before the click
        // reaches the button.
        QTest::qWait(50);
        Click(*dialog, button);
      });
      const bool saved = ShowSettingsDialog(p.app(), nullptr);
      QCOMPARE(saved, std::string(button) == "cmdOK");
      QVERIFY(onTop);
    }
  }

 private:
  // A plain search for the text, which also finds it inside a longer key: "Title=" would match
  // "SubTitle=" too.
  static bool ContainsKey(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  // The leading line break ties the key to the start of a line. The search for the end starts at +
  // 2, or it would find that same break and return nothing. If no break follows, the line runs to
  // the end of the text; without a password the result is empty.
  static std::string PasswordLine(const std::string& tqa) {
    const std::size_t at = tqa.find("\r\nPassword=");
    if (at == std::string::npos) return {};
    return tqa.substr(at, tqa.find("\r\n", at + 2) - at);
  }
  // Gives the full folder with one closing slash: "HTML" in project "/r/p/" becomes "/r/p/HTML/",
  // while "/r/site/" stays as it is. The value must not be empty, since front() is read first.
  static std::string WithSlash(const std::string& project, const std::string& value) {
    std::string folder = value.front() == '/' ? value : project + value;
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  // The text without the section's header and keys.
  static std::string WithoutSection(const std::string& text, const std::string& header) {
    const std::size_t at = text.find(header);
    if (at == std::string::npos) return text;
    // The next section begins at a line break followed by "[". Adding 2 skips the break and keeps
    // the bracket, so "[A] [frmSettings] [B]", each on its own line, leaves "[A]" and "[B]" on
    // lines of their own. If no section follows, everything from the header on is dropped.
    const std::size_t next = text.find("\r\n[", at);
    return text.substr(0, at) + (next == std::string::npos ? "" : text.substr(next + 2));
  }
};

}  // namespace
}  // namespace tavrik

TAVRIK_QTEST_MAIN(tavrik::SettingsDialogTest)
#include "frm_settings_qtest.moc"
