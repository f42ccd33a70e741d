// QtHost on real widgets: message boxes, input boxes, file and colour dialogs, the
// progress window and the desktop services; and the one-instance lock.
#include "ui/qt_host.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "editor/form_services.h"
#include "support/qt_test_main.h"
#include "support/window_test.h"
#include "ui/creating_html_window.h"
#include "ui/single_instance.h"

namespace tavrik {
namespace {

using testing::WhenModal;

// Catches what the desktop would be asked to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  // Kept in the order received, so a test can compare the whole list.
  QList<QUrl> urls;

 public slots:
  // Qt finds this by the name given to setUrlHandler, so it has to stay a slot taking one QUrl; a
  // new name must be changed in those strings too.
  void Open(const QUrl& url) { urls << url; }
};

// A copy of what a message box showed, taken while it is open, because the box is closed by the
// time the host call returns.
struct Box {
  QString title;
  QString text;
  QStringList buttons;
};

Box Read(QWidget* modal) {
  Box b;
  // The cast gives null for no window as well as for a window of another kind. Both come back as
  // an empty Box, so the comparisons after the call fail without a crash.
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (!box) return b;
  b.title = box->windowTitle();
  b.text = box->text();
  // The & marks the shortcut letter and is not part of the caption. The sort that follows removes
  // the platform's button order, so OK and Cancel are compared as Cancel, OK.
  for (QAbstractButton* button : box->buttons()) b.buttons << button->text().remove('&');
  b.buttons.sort();
  return b;
}

// Does nothing if there is no message box. The button must be one the box has, as button() gives
// null for others.
void Press(QWidget* modal, QMessageBox::StandardButton which) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(which)->click();
}

class QtHostTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesShowTheirTitleTextAndButtons() {
    QtHost host;
    Box seen;
    // The callback is set up before the host call, which returns only after the box is closed, so
    // the copy is filled when the checks run.
    WhenModal([&](QWidget* m) {
      seen = Read(m);
      Press(m, QMessageBox::Ok);
    });
    host.ShowMessage("WARNING:\r\n\r\nMain template file missing:\r\nMAIN.TPL");
    QCOMPARE(seen.title, QString("Tavrik"));
    // Each CR LF of the message reaches the box as one line feed.
    QCOMPARE(seen.text, QString("WARNING:\n\nMain template file missing:\nMAIN.TPL"));
    QCOMPARE(seen.buttons, QStringList({"OK"}));

    WhenModal([&](QWidget* m) {
      seen = Read(m);
      Press(m, QMessageBox::No);
    });
    // The text comes first and the title second; the title check below would catch a swap.
    QCOMPARE(host.Ask("OK to delete x", "Delete Answer file?", Buttons::YesNo), Answer::No);
    QCOMPARE(seen.title, QString("Delete Answer file?"));
    QCOMPARE(seen.buttons, QStringList({"No", "Yes"}));

    WhenModal([&](QWidget* m) {
      seen = Read(m);
      // Escape counts as the Cancel button, and the host reports it as that answer.
      if (m) QTest::keyClick(m, Qt::Key_Escape);
    });
    QCOMPARE(host.Ask("Create HTML from your entire FAQ?", "Create HTML?", Buttons::OKCancel),
             Answer::Cancel);
    QCOMPARE(seen.buttons, QStringList({"Cancel", "OK"}));

    WhenModal([&](QWidget* m) { Press(m, QMessageBox::Yes); });
    QCOMPARE(host.Ask("Save?", "Tavrik", Buttons::YesNoCancel), Answer::Yes);
  }

  void aMaskedInputBoxHidesWhatIsTyped() {
    QtHost host;
    bool masked = false;
    QString label;
    WhenModal([&](QWidget* m) {
      if (!m) return;
      // Found by class alone, since the box has one line to type in. Return then accepts the box
      // with the text just set.
      auto* edit = m->findChild<QLineEdit*>();
      masked = edit->echoMode() == QLineEdit::Password;
      label = m->windowTitle();
      edit->setText("s3cret");
      QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(host.InputBox("Password:", "Upload", "", true), std::optional<std::string>("s3cret"));
    QVERIFY(masked);
    QCOMPARE(label, QString("Upload"));

    WhenModal([&](QWidget* m) {
      if (m) QTest::keyClick(m, Qt::Key_Escape);
    });
    // Escape gives no value at all, not the default x, so a caller can tell a cancelled box from
    // an accepted one.
    QCOMPARE(host.InputBox("Name:", "Tavrik", "x", false), std::nullopt);
  }

  void fileDialogsAreBuiltFromTheRequest() {
    QTemporaryDir dir;
    QtHost host;
    FileDialogSpec request;
    request.title = "Select the folder and TAVRIK.TQA file for your FAQ";
    // Captions and patterns alternate between the bars, so this makes two Qt filters. The first
    // pattern gets a lower-case twin, giving *.TQA *.tqa in the brackets, while *.* stays single
    // and is added to a caption that had no brackets.
    request.filter = "Tavrik files (*.TQA)|*.TQA|All files|*.*";
    request.defaultExt = "TQA";
    request.fileName = "TAVRIK.TQA";
    request.initialDir = dir.path().toStdString();
    request.fileMustExist = true;
    // Starts as AnyFile, so the ExistingFile expected below can only come from the dialog.
    QFileDialog::FileMode mode{};
    QStringList filters;
    QString title, suffix, directory;
    WhenModal([&](QWidget* m) {
      auto* dialog = qobject_cast<QFileDialog*>(m);
      if (!dialog) return;
      mode = dialog->fileMode();
      filters = dialog->nameFilters();
      title = dialog->windowTitle();
      suffix = dialog->defaultSuffix();
      directory = dialog->directory().path();
      dialog->reject();
    });
    QCOMPARE(host.ChooseFile(request), std::nullopt);
    QCOMPARE(title, QString::fromStdString(request.title));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(filters, QStringList({"Tavrik files (*.TQA *.tqa)", "All files (*.*)"}));
    QCOMPARE(suffix, QString("TQA"));
    QCOMPARE(directory, dir.path());
  }

  void theColourDialogStartsOnTheColourWithBlankCustomColours() {
    QWidget owner;
    owner.show();
    QtHost host;
    host.SetOwner(&owner);
    struct Seen {
      QColor start;
      QWidget* parent = nullptr;
      QColor custom;
      // Starts true, so the check that alpha is off passes only after the callback has read the
      // dialog.
      bool alpha = true;
    } seen;
    // A custom colour made in an earlier dialog.
    QColorDialog::setCustomColor(3, QColor(0x12, 0x34, 0x56));
    WhenModal([&](QWidget* m) {
      auto* dialog = qobject_cast<QColorDialog*>(m);
      if (!dialog) return;
      seen = {dialog->currentColor(), dialog->parentWidget(), QColorDialog::customColor(3),
              dialog->testOption(QColorDialog::ShowAlphaChannel)};
      // Three different channels would reveal a wrong order: red 0x30 goes to the high byte, green
      // 0x20 to the middle and blue 0x10 to the low one, giving 0x302010. The other way round,
      // 0xFF0000 opens as pure red.
      dialog->setCurrentColor(QColor(0x30, 0x20, 0x10));
      dialog->accept();
    });
    QCOMPARE(host.ChooseColor(0xFF0000), std::optional<std::uint32_t>(0x302010));
    QCOMPARE(seen.start, QColor(0xFF, 0, 0));
    QCOMPARE(seen.parent, &owner);
    // Qt keeps custom colours for the whole process, so slot 3 would still hold 0x123456 if the
    // host did not blank it before the dialog opens.
    QCOMPARE(seen.custom, QColor(Qt::black));
    QVERIFY(!seen.alpha);

    WhenModal([&](QWidget* m) {
      if (m) QTest::keyClick(m, Qt::Key_Escape);
    });
    // Zero is black, a valid choice, so cancelling has to be a missing value.
    QCOMPARE(host.ChooseColor(0), std::nullopt);
  }

  void theProgressWindowShowsItsLabelAndOptionalCancel() {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    QtHost host;
    host.SetOwner(&owner);
    // Unlike the dialogs, this returns while the window is still up, so the test can look at it
    // directly without WhenModal.
    host.ShowProgress();
    frmCreatingHTML* progress = host.ProgressWindow();
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QString("Tavrik - HTML progress"));
    auto* label = progress->findChild<QLabel*>("lblProgress");
    QCOMPARE(label->text(), QString("Progress"));
    auto* cancel = progress->findChild<QPushButton*>("cmdCancel");
    QCOMPARE(cancel->text(), QString("Cancel"));
    QVERIFY(!cancel->isVisible());
    QVERIFY(!progress->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Finding a centre halves whole pixels and rounds, hence the tolerance of one.
    QVERIFY(qAbs(progress->frameGeometry().center().x() - owner.frameGeometry().center().x()) <= 1);

    // Generation hides the main window while the progress window shows.
    owner.hide();
    QVERIFY(progress->isVisible());
    host.SetProgress("Reading templates");
    QCOMPARE(label->text(), QString("Reading templates"));
    host.ShowCancelButton(true);
    QVERIFY(cancel->isVisible());
    QVERIFY(!host.CancelRequested());
    // The click is recorded for CancelRequested to report. HideProgress then removes both the
    // window and the record.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(host.CancelRequested());
    host.HideProgress();
    QVERIFY(host.ProgressWindow() == nullptr);
    QVERIFY(!host.CancelRequested());
  }

  void anUploadNamesTheProgressWindowAndOffersCancelAfresh() {
    QtHost host;
    host.ShowProgress();
    host.SetProgressCaption("Uploading your FAQ");
    QCOMPARE(host.ProgressWindow()->windowTitle(), QString("Uploading your FAQ"));
    host.ShowCancelButton(true);
    QTest::mouseClick(host.ProgressWindow()->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    QVERIFY(host.CancelRequested());
    // Switching the button off and on again drops the earlier click, so an old cancel does not
    // count against the new offer.
    host.ShowCancelButton(false);
    host.ShowCancelButton(true);
    QVERIFY(!host.CancelRequested());
    host.HideProgress();
  }

  void theUploadingWindowFitsItsMessageAndOnlyTheUploadClosesIt() {
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    QtHost host;
    host.SetOwner(&owner);
    host.ShowUploadingWindow("Uploading your FAQ to faq at ftp.example.org");
    frmUploadingFAQ* window = host.UploadingWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QString("Uploading FAQ"));
    QVERIFY(window->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    auto* label = window->findChild<QLabel*>("lblUploadingMsg");
    QCOMPARE(label->text(), QString("Uploading your FAQ to faq at ftp.example.org"));
    QCOMPARE(window->height(), TwipsToPixels(435));
    // The width follows the label, so a longer message gives a wider window, with 400 twips added
    // to the label's own width.
    QCOMPARE(window->width(), label->width() + TwipsToPixels(400));
    QVERIFY(qAbs(window->frameGeometry().center().x() - owner.frameGeometry().center().x()) <= 2);
    // A close request is refused and the window stays; CloseUploadingWindow is what ends it.
    window->close();
    QVERIFY(window->isVisible());
    host.CloseUploadingWindow();
    QVERIFY(host.UploadingWindow() == nullptr);
  }

  void documentsAndAddressesGoToTheDesktop() {
    UrlCatcher catcher;
    // Handlers are registered for the whole process. They keep the test from opening real
    // programs, and are unset again before the catcher goes out of scope.
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    QtHost host;
    QTemporaryDir dir;
    const std::string page = dir.filePath("my page.html").toStdString();
    QVERIFY(host.OpenDocument(page));
    QVERIFY(host.OpenDocument("https://example.org/faq.html"));
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl::fromLocalFile(QString::fromStdString(page)),
                                        QUrl("https://example.org/faq.html")}));
    QVERIFY(!host.OpenDocument(""));
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");

    // An unfinished quote and an empty line both count as failures to start. The last command does
    // start: true ignores its arguments and ends at once.
    QVERIFY(!host.StartProgram("\"unclosed quote", WindowMode::Normal));
    QVERIFY(!host.StartProgram("", WindowMode::Normal));
    QVERIFY(host.StartProgram("true --ignored 'two words'", WindowMode::Normal));
  }

  void onlyTheFirstInstanceTakesTheLock() {
    QTemporaryDir dir;
    {
      // Both objects end with the inner scope, which frees the lock, so a later instance on the
      // same folder counts as the first again.
      SingleInstance first(dir.path());
      QVERIFY(!first.AnotherInstanceRunning());
      // ServerName is a path in the file system that exists while the first instance holds its
      // place.
      QVERIFY(QFile::exists(first.ServerName()));
      SingleInstance second(dir.path());
      QVERIFY(second.AnotherInstanceRunning());
    }
    SingleInstance later(dir.path());
    QVERIFY(!later.AnotherInstanceRunning());
  }

  void aLaterStartHandsItsProjectToTheFirst() {
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    QVERIFY(!first.AnotherInstanceRunning());
    std::vector<std::string> received;
    first.OnHandOver([&](const std::string& projectFile) { received.push_back(projectFile); });
    // One start with a project and one without. The accented letter checks that the path arrives
    // unchanged, and the empty string must arrive as a hand-over of its own.
    for (const std::string& projectFile :
         {std::string("/home/me/FAQ é/TAVRIK.TQA"), std::string()}) {
      SingleInstance later(dir.path());
      QVERIFY(later.AnotherInstanceRunning());
      later.HandOver(projectFile);
    }
    // Sender and receiver share this thread, so the hand-overs may be delivered only while events
    // run; QTRY_COMPARE runs them until both have arrived or its time is up.
    QTRY_COMPARE(received.size(), std::size_t{2});
    QCOMPARE(received[0], std::string("/home/me/FAQ é/TAVRIK.TQA"));
    QCOMPARE(received[1], std::string());

    // With nobody listening a later start ends all the same.
    SingleInstance alone(QTemporaryDir().path());
    alone.HandOver("/x/TAVRIK.TQA");
  }
};

}  // namespace
}  // namespace tavrik

// The test class is defined in a source file and not in a header, so its moc output has to be
// included after it for Qt to find the slots.
TAVRIK_QTEST_MAIN(tavrik::QtHostTest)
#include "qt_host_qtest.moc"
