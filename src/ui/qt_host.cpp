/*
 * Carries out a program's requests to its user and desktop with Qt: message and input boxes, file
 * and colour choice, opening documents, starting programs, and progress display. The modal dialogs
 * block until answered, and each takes its parent from Owner so that it opens above whatever is in
 * front. The progress and uploading windows are made on first show and kept until hidden or
 * closed; in between, the calls that update the progress window do nothing when there is none.
 * SetBusy tracks the one wait cursor this object may have set, which the destructor takes back.
 */
#include "ui/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

#include "core/process.h"
#include "editor/form_services.h"
#include "ui/creating_html_window.h"
#include "ui/spelling_dialog.h"
#include "ui/text_editor_launcher.h"

namespace tavrik {

namespace {

// Qt's file dialog matches its patterns letter case sensitively on this
// platform; projects made on Windows spell "TAVRIK.TQA" any way they like.
QString BothCases(const QString& patterns) {
  // Gives each pattern as written, in upper and in lower case, without repeats: "*.tqa;*.Txt"
  // becomes "*.tqa *.TQA *.Txt *.TXT *.txt", and "*.*" stays single.
  QStringList out;
  for (const QString& p : patterns.split(QRegularExpression("[; ]+"), Qt::SkipEmptyParts)) {
    for (const QString& variant : {p, p.toUpper(), p.toLower()}) {
      if (!out.contains(variant)) out << variant;
    }
  }
  return out.join(' ');
}

// "Tavrik files (*.TQA)|*.TQA|All files|*.*" into Qt's name filters.
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = ToQt(filter).split('|');
  QStringList filters;
  // Descriptions and patterns alternate, so the loop goes by twos and drops a last description
  // that has no patterns. The example's first pair comes out as "Tavrik files (*.TQA *.tqa)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    const QString patterns = BothCases(parts[i + 1]);
    // Qt reads the patterns from the last parenthesised group of a filter;
    // descriptions often name them there already, for the user to read.
    const qsizetype open = description.lastIndexOf('(');
    if (open >= 0 && description.endsWith(')')) description = description.left(open).trimmed();
    filters << description + " (" + patterns + ")";
  }
  return filters;
}

bool IsAddress(const std::string& target) {
  const QUrl url(ToQt(target));
  // A scheme of one letter is taken for a drive, as in "C:\faq", not for an address. An existing
  // file wins even if its name reads like a URL.
  return url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(ToQt(target));
}

QUrl LocalFileUrl(const std::string& path) {
  return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
}

}  // namespace

QString BoxText(const std::string& text) {
  QString t = ToQt(text);
  // The pairs must go first; otherwise the second replacement would turn each "\r\n" into two line
  // breaks.
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  return t;
}

QtHost::QtHost() = default;

QtHost::~QtHost() {
  // The override cursor belongs to the whole application and would outlast this object.
  if (busy_) QApplication::restoreOverrideCursor();
  delete progress_.data();
}

// A modal dialog comes first, because it blocks input to the windows beneath it and a new box must
// open above it. Next come the progress window and the main owner, each only while visible, and
// last whatever window is active, which may be none.
QWidget* QtHost::Owner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (progress_ && progress_->isVisible()) return progress_;
  if (owner_ && owner_->isVisible()) return owner_;
  return QApplication::activeWindow();
}

void QtHost::ShowMessage(const std::string& text, const std::string& title) {
  Ask(text, title, Buttons::OK);
}

Answer QtHost::Ask(const std::string& text, const std::string& title, Buttons buttons) {
  QMessageBox box(Owner());
  box.setObjectName("MessageBox");
  box.setWindowTitle(ToQt(title));
  box.setText(BoxText(text));
  // Without this Qt guesses the format, and a message that quotes HTML tags could be rendered
  // instead of shown.
  box.setTextFormat(Qt::PlainText);
  box.setIcon(QMessageBox::NoIcon);
  QMessageBox::StandardButtons standard;
  // The button that Escape or closing the box stands for; each case picks its most cautious
  // answer.
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  switch (buttons) {
    case Buttons::OK:
      standard = QMessageBox::Ok;
      escape = QMessageBox::Ok;
      break;
    case Buttons::OKCancel:
      standard = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case Buttons::YesNo:
      standard = QMessageBox::Yes | QMessageBox::No;
      escape = QMessageBox::No;
      break;
    case Buttons::YesNoCancel:
      standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
  }
  box.setStandardButtons(standard);
  box.setEscapeButton(escape);
  switch (box.exec()) {
    case QMessageBox::Ok:
      return Answer::OK;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      // A Yes/No question thus never yields Cancel, so its callers have two answers to handle.
      return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
}

std::optional<std::string> QtHost::InputBox(const std::string& prompt, const std::string& title,
                                            const std::string& initial, bool masked) {
  QInputDialog dialog(Owner());
  dialog.setObjectName("InputBox");
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(ToQt(title));
  dialog.setLabelText(BoxText(prompt));
  dialog.setTextValue(ToQt(initial));
  // A masked box holds a password: shown as dots, and kept out of the
  // clipboard by the password echo mode.
  dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  // No value means the box was cancelled; an accepted but empty box gives an empty string, and
  // callers can tell the two apart.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQt(dialog.textValue());
}

SpellingAnswer QtHost::AskSpelling(const SpellingQuestion& question) {
  return frmSpelling::Ask(question, Owner());
}

std::optional<FileDialogResult> QtHost::ChooseFile(const FileDialogSpec& request) {
  QFileDialog dialog(Owner(), ToQt(request.title), ToQt(request.initialDir));
  dialog.setObjectName("FileDialog");
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Only an open request that insists on an existing file is restricted; otherwise a new name may
  // be typed.
  dialog.setFileMode(request.open && request.fileMustExist ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExt));
  const QStringList filters = NameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The request counts filters from 1 and Qt's list from 0. An index of 0 or one past the end
    // leaves the dialog's own choice.
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  if (!request.open && !request.overwritePrompt)
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  FileDialogResult result;
  result.fileName = FromQt(chosen.front());
  // The title is the name without its folder but with its extension, such as "TAVRIK.TQA".
  result.fileTitle = FromQt(QFileInfo(chosen.front()).fileName());
  return result;
}

std::optional<std::uint32_t> QtHost::ChooseColor(std::uint32_t initial) {
  // Every dialog starts with its custom colours all black: Qt keeps them for
  // the whole run (and in its own settings between runs) otherwise.
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    QColorDialog::setCustomColor(i, QColor(Qt::black));
  }
  // Solid colours only: the alpha channel stays hidden.
  QColorDialog dialog(QColor::fromRgb(initial & 0xFFFFFFu), Owner());
  dialog.setObjectName("ColorDialog");
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Qt returns the colour with its alpha in the top byte; the mask drops it, so 0xFF336699 becomes
  // 0x336699, the same red, green, blue order that initial uses.
  return static_cast<std::uint32_t>(dialog.selectedColor().rgb() & 0xFFFFFFu);
}

// True means that the desktop accepted the request, not that the document was shown.
bool QtHost::OpenDocument(const std::string& pathOrUrl) {
  if (pathOrUrl.empty()) return false;
  const QUrl url = IsAddress(pathOrUrl) ? QUrl(ToQt(pathOrUrl)) : LocalFileUrl(pathOrUrl);
  return QDesktopServices::openUrl(url);
}

bool QtHost::StartProgram(const std::string& commandLine, WindowMode mode) {
  // Programs are started as their own process; there is no window of ours
  // to show them in, so the mode has no say on this desktop.
  (void)mode;
  auto argv = SplitCommandLine(commandLine);
  // A command line that cannot be split, or holds no words, starts nothing.
  if (!argv || argv->empty()) return false;
  return StartDetached(*argv);
}

bool QtHost::OpenInTextEditor(const std::string& path) {
  if (LaunchDefaultTextEditor(path)) return true;
  return QDesktopServices::openUrl(LocalFileUrl(path));
}

void QtHost::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQt(text));
}

void QtHost::Beep() { QApplication::beep(); }

void QtHost::ShowProgress() {
  // A window still up from an earlier call is reused, with its label and cancel button set back.
  if (!progress_) progress_ = new frmCreatingHTML(owner_);
  progress_->SetLabel("Progress");
  progress_->ShowCancelButton(false);
  progress_->ShowCentred();
  // Lets the window paint before the caller goes on with work that may not return to the event
  // loop soon.
  QCoreApplication::processEvents();
}

void QtHost::HideProgress() {
  if (!progress_) return;
  progress_->hide();
  // Deletion waits for the event loop, as this may be called while one of the window's own events
  // is being handled. Clearing the pointer makes the next ShowProgress build a fresh window.
  progress_->deleteLater();
  progress_ = nullptr;
}

void QtHost::SetProgressCaption(const std::string& caption) {
  if (progress_) progress_->setWindowTitle(ToQt(caption));
}

void QtHost::SetProgress(const std::string& label) {
  if (progress_) progress_->SetLabel(ToQt(label));
}

void QtHost::ShowCancelButton(bool visible) {
  if (progress_) progress_->ShowCancelButton(visible);
}

bool QtHost::CancelRequested() { return progress_ && progress_->CancelRequested(); }

// Long work calls this so that windows repaint and a click on the cancel button gets through.
// Other handlers can run before it returns, so callers must expect state to change across it.
void QtHost::PumpEvents() { QCoreApplication::processEvents(); }

void QtHost::ShowUploadingWindow(const std::string& label) {
  // Further calls only change the message and centre the same window again.
  if (!uploading_) uploading_ = new frmUploadingFAQ(owner_);
  uploading_->SetMessage(ToQt(label));
  uploading_->ShowCentred();
}

void QtHost::CloseUploadingWindow() {
  if (!uploading_) return;
  uploading_->Finish();
  uploading_->deleteLater();
  uploading_ = nullptr;
}

void QtHost::SetBusy(bool busy) {
  // Qt stacks override cursors, so a repeated call must not push a second one. Calls are not
  // counted: after two with true, a single false ends the busy state.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace tavrik
