/*
 * Edits the FAQ's settings in a modal dialog whose controls are laid out in twips by code.
 * FormLoad reads a SettingsFields into loaded_ and ShowFields spreads it over the controls; Save
 * collects them through Fields, which starts from a copy of loaded_, and passes both the new and
 * the loaded values to SaveSettingsFields. Since loaded_ stays unchanged in between, it serves as
 * the reference for what the user has altered. The file choosers put their results into the text
 * boxes, from where Save picks them up like typed text.
 */
#include "ui/frm_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/shell_services.h"
#include "editor/form_services.h"
#include "publish/upload_settings.h"

namespace tavrik {

namespace {

// Also the name under which GetFormPosition and SetFormPosition keep the dialog's place, so
// loading and closing must use the same one.
constexpr const char* kSection = "frmSettings";

// The dialog's design size in twips. The site's address and the publishing
// rows under the upload account make it taller than the four frames alone
// would.
constexpr int kDesignWidth = 9960;
// The upload frame ends at 1770 + 3870 = 5640 and the buttons run from 5790 to 6165, which leaves
// 120 twips at the bottom.
constexpr int kDesignHeight = 6285;

// The frames stand in two columns; inside a frame, a label and its box
// share a row.
constexpr int kLeftColumn = 120;
// This is 120 + 4800 + 120: the left column, its frame and a gap. The right frames then end at
// 9840, 120 short of the dialog's width.
constexpr int kRightColumn = 5040;
constexpr int kFrameWidth = 4800;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1140;
// A label ends at 120 + 1140 = 1260, so 60 twips separate it from its box; the box ends at 4680,
// 120 inside the frame.
constexpr int kBoxLeft = 1320;
constexpr int kBoxWidth = 3360;
constexpr int kShortBoxWidth = 900;
constexpr int kRowHeight = 315;
constexpr int kButtonHeight = 345;
// Tops of the rows inside a frame, 390 apart: a row of 315 and a gap of 75. The last row ends at
// 3735, which only the upload frame, 3870 high, has room for.
constexpr int kRow[] = {300, 690, 1080, 1470, 1860, 2250, 2640, 3030, 3420};

// The image buttons are wider than a label; their boxes start after them.
constexpr int kImageButtonWidth = 2160;
// The image button ends at 120 + 2160 = 2280. The box starts 120 further on and ends at 4680, in
// line with the ordinary boxes.
constexpr int kImageBoxLeft = 2400;
constexpr int kImageBoxWidth = 2280;

constexpr int kDialogButtonTop = 5790;
constexpr int kDialogButtonWidth = 1140;
constexpr int kDialogButtonHeight = 375;

// A field of the dialog that is a plain text box with a label in front.
struct TextRow {
  // The dialog field that receives the new box, so that one loop can fill different members.
  QLineEdit* frmSettings::*member;
  const char* name;
  const char* label;
  const char* labelName;
  const char* tip;
  // An index into kRow, not a position in twips; it must stay within 0 to 8.
  int row;
};

}  // namespace

// True means that Save succeeded. Cancel, Escape and closing the window all give false.
bool ShowSettingsDialog(AppState& app, QWidget* owner) {
  frmSettings dialog(app, owner);
  return dialog.exec() == QDialog::Accepted;
}

frmSettings::frmSettings(AppState& app, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      app_(app),
      mainWindow_(MainWindowOf(owner)) {
  setObjectName(kSection);
  setWindowTitle("Tavrik Settings");
  setFont(DesignFont());
  setFixedSize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));
  // The controls must exist before FormLoad, because ShowFields writes through pointers that are
  // null until then.
  CreateControls();
  FormLoad();
}

// ---------------------------------------------------------------------------
// Controls

QGroupBox* frmSettings::AddFrame(const char* name, const char* caption, int left, int top,
                                 int width, int height) {
  auto* frame = new QGroupBox(caption, this);
  frame->setObjectName(name);
  frame->setGeometry(DesignRect(left, top, width, height));
  return frame;
}

QLabel* frmSettings::AddLabel(QGroupBox* frame, const char* name, const char* caption, int top) {
  auto* label = new QLabel(caption, frame);
  label->setObjectName(name);
  label->setGeometry(DesignRect(kLabelLeft, top, kLabelWidth, kRowHeight));
  return label;
}

QLineEdit* frmSettings::AddTextBox(QGroupBox* frame, const char* name, const char* tip, int left,
                                   int top, int width) {
  auto* box = new QLineEdit(frame);
  box->setObjectName(name);
  // The two background image boxes pass null and so get no tip.
  if (tip) box->setToolTip(tip);
  box->setGeometry(DesignRect(left, top, width, kRowHeight));
  return box;
}

QComboBox* frmSettings::AddList(QGroupBox* frame, const char* name, const char* tip, int left,
                                int top, int width) {
  auto* list = new QComboBox(frame);
  list->setObjectName(name);
  list->setToolTip(tip);
  list->setGeometry(DesignRect(left, top, width, kRowHeight));
  return list;
}

QPushButton* frmSettings::AddButton(QWidget* parent, const char* name, const char* caption,
                                    int left, int top, int width) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Otherwise Enter typed in a text box could press a button, one that opens a file dialog for
  // instance.
  button->setAutoDefault(false);
  button->setGeometry(DesignRect(left, top, width, kButtonHeight));
  return button;
}

// Qt takes the Tab order from the order of creation, so the calls run down the left column, then
// down the right one, and end with the dialog's buttons.
void frmSettings::CreateControls() {
  CreateDescriptionFrame();
  CreateAppearanceFrame();
  CreateMainFileFrame();
  CreateUploadFrame();

  struct ButtonRow {
    const char* name;
    const char* caption;
    // Null marks Help, which needs an argument list of its own and is connected through a lambda.
    void (frmSettings::*command)();
  };
  static constexpr ButtonRow kButtons[] = {
      {"cmdHelp", "&Help", nullptr},
      {"cmdOK", "&Save", &frmSettings::Save},
      {"cmdCancel", "&Cancel", &frmSettings::Cancel},
  };
  // Right-aligns the row: 9960 - 120 - 3420 - 240 = 6180, so the buttons start at 6180, 7440 and
  // 8700 and the last ends at 9840. The 3 and the 2 are the numbers of buttons and gaps, so both
  // change if kButtons gets another row.
  int left = kDesignWidth - 120 - 3 * kDialogButtonWidth - 2 * 120;
  for (const ButtonRow& b : kButtons) {
    QPushButton* button =
        AddButton(this, b.name, b.caption, left, kDialogButtonTop, kDialogButtonWidth);
    // AddButton gives the height used inside the frames, 345; these buttons are 30 twips higher.
    button->setFixedHeight(TwipsToPixels(kDialogButtonHeight));
    if (b.command) {
      connect(button, &QPushButton::clicked, this, b.command);
    } else {
      connect(button, &QPushButton::clicked, this, [this] { ShowHelp(app_, ""); });
    }
    left += kDialogButtonWidth + 120;
  }
}

void frmSettings::CreateDescriptionFrame() {
  QGroupBox* frame =
      AddFrame("fraDescription", " FAQ Description: ", kLeftColumn, 120, kFrameWidth, 1920);
  static constexpr TextRow kRows[] = {
      {&frmSettings::txtTitle_, "txtTitle", "FAQ Title", "lblTitle", "Give your FAQ site a title",
       0},
      {&frmSettings::txtHeading_, "txtHeading", "Heading", "lblHeading",
       "Type a heading for the main FAQ page", 1},
      {&frmSettings::txtHome_, "txtHome", "Home URL", "lblHome", "Your home page URL", 2},
      {&frmSettings::txtHomeLinkText_, "txtHomeLinkText", "Link text", "lblHomeLinkText",
       "Link text for links to your home page", 3},
  };
  for (const TextRow& r : kRows) {
    AddLabel(frame, r.labelName, r.label, kRow[r.row]);
    this->*r.member = AddTextBox(frame, r.name, r.tip, kBoxLeft, kRow[r.row], kBoxWidth);
  }
}

void frmSettings::CreateAppearanceFrame() {
  QGroupBox* frame =
      AddFrame("fraAppearance", " Appearance settings: ", kLeftColumn, 2160, kFrameWidth, 1920);
  // A button is 345 high and a row 315, so starting 15 twips higher centres the button on its row.
  QPushButton* mainImage = AddButton(frame, "cmdMainFAQImage", "Main FAQ page b/g image",
                                     kLabelLeft, kRow[0] - 15, kImageButtonWidth);
  txtMainBGImage_ =
      AddTextBox(frame, "txtMainBGImage", nullptr, kImageBoxLeft, kRow[0], kImageBoxWidth);
  QPushButton* answerImage = AddButton(frame, "cmdAnswerPageImage", "Answer page b/g image",
                                       kLabelLeft, kRow[1] - 15, kImageButtonWidth);
  txtAnswerBGImage_ =
      AddTextBox(frame, "txtAnswerBGImage", nullptr, kImageBoxLeft, kRow[1], kImageBoxWidth);
  // The name has to come from ChooseImage, which passes the picked file through
  // TakeBackgroundImage; typing would go round that step.
  for (QLineEdit* box : {txtMainBGImage_, txtAnswerBGImage_}) box->setReadOnly(true);
  connect(mainImage, &QPushButton::clicked, this,
          [this] { ChooseImage(BackgroundImage::MainPage); });
  connect(answerImage, &QPushButton::clicked, this,
          [this] { ChooseImage(BackgroundImage::AnswerPage); });

  AddLabel(frame, "lblFont", "Font", kRow[2]);
  txtFont_ =
      AddTextBox(frame, "txtFont", "Default font for your FAQ site", kBoxLeft, kRow[2], kBoxWidth);
  AddLabel(frame, "lblFontSize", "Size", kRow[3]);
  cboFontSize_ = AddList(frame, "cboFontSize", "Pick a default font size for your FAQ site",
                         kBoxLeft, kRow[3], kShortBoxWidth);
  // The item texts are data as well as captions: Fields stores the text of the chosen item as the
  // font size.
  for (int n = 1; n <= kFontSizeCount; ++n) cboFontSize_->addItem(QString::number(n));
}

void frmSettings::CreateMainFileFrame() {
  QGroupBox* frame =
      AddFrame("fraMainFAQFile", " Main FAQ File ", kRightColumn, 120, kFrameWidth, 1530);
  AddLabel(frame, "lblIndexFile", "Filename:", kRow[0]);
  txtIndexFile_ =
      AddTextBox(frame, "txtIndexFile", "Name for your main FAQ page HTML file (ex. index.html)",
                 kBoxLeft, kRow[0], kBoxWidth);
  AddLabel(frame, "lblHTMLDir", "In folder:", kRow[1]);
  txtHTMLDir_ =
      AddTextBox(frame, "txtHTMLDir",
                 "Folder (below current FAQ folder) where Tavrik should store generated HTML",
                 kBoxLeft, kRow[1], kBoxWidth);
  // Folder and file name describe one file, so ChangeMainFaqFile sets them together and neither
  // can be typed alone.
  for (QLineEdit* box : {txtIndexFile_, txtHTMLDir_}) box->setReadOnly(true);
  // Aligned with the right edge of the boxes: 1320 + 3360 - 1140 = 3540.
  QPushButton* change =
      AddButton(frame, "cmdMainFAQFile", "Change", kBoxLeft + kBoxWidth - kDialogButtonWidth,
                kRow[2], kDialogButtonWidth);
  connect(change, &QPushButton::clicked, this, &frmSettings::ChangeMainFaqFile);
}

void frmSettings::CreateUploadFrame() {
  QGroupBox* frame =
      AddFrame("fraUpload", " Upload HTML to: ", kRightColumn, 1770, kFrameWidth, 3870);
  static constexpr TextRow kRows[] = {
      {&frmSettings::txtFTPSite_, "txtFTPSite", "FTP site", "lblFTPSite",
       "FTP site, e.g. ftp.example.com", 0},
      {&frmSettings::txtUserName_, "txtUserName", "User", "lblUserName",
       "Your user name on your site", 1},
      {&frmSettings::txtPassword_, "txtPassword", "Password", "lblPassword",
       "Your password on your site", 2},
      {&frmSettings::txtUploadTo_, "txtUploadTo", "Folder", "lblUploadTo",
       "Upload HTML files to this folder", 3},
      {&frmSettings::txtSiteURL_, "txtSiteURL", "Site URL", "lblSiteURL",
       "Where readers find your FAQ on the web, e.g. https://www.example.com/faq/", 4},
  };
  // Fills rows 0 to 4 of the frame; CreatePublishingRows goes on from row 5.
  for (const TextRow& r : kRows) {
    AddLabel(frame, r.labelName, r.label, kRow[r.row]);
    this->*r.member = AddTextBox(frame, r.name, r.tip, kBoxLeft, kRow[r.row], kBoxWidth);
  }
  txtPassword_->setEchoMode(QLineEdit::Password);
  // Sets the character that masks the text, given by its Unicode number; the masking itself comes
  // from the echo mode.
  txtPassword_->setStyleSheet("lineedit-password-character: 42");
  CreatePublishingRows(frame);
}

void frmSettings::CreatePublishingRows(QGroupBox* frame) {
  AddLabel(frame, "lblFTPSecurity", "Security", kRow[5]);
  cboFTPSecurity_ =
      AddList(frame, "cboFTPSecurity", "Whether the upload encrypts the connection (TLS)", kBoxLeft,
              kRow[5], kBoxWidth);
  // The texts must stand in the order of the SecurityChoice values, because ShowFields and Fields
  // cast between item index and enum. Other has no item and is shown as no choice.
  for (const char* text : kSecurityChoiceTexts) cboFTPSecurity_->addItem(text);

  constexpr int kBrowseWidth = 420;
  AddLabel(frame, "lblCAFile", "Certificate", kRow[6]);
  // The box gives up room for the browse button: it is 3360 - 420 - 60 = 2880 wide and ends at
  // 4200, and the button runs from 4260 to 4680.
  txtCAFile_ = AddTextBox(frame, "txtCAFile",
                          "A PEM file to check the server's certificate against instead of the "
                          "system's (relative to the project folder)",
                          kBoxLeft, kRow[6], kBoxWidth - kBrowseWidth - 60);
  QPushButton* browse = AddButton(frame, "cmdCAFile", "...", kBoxLeft + kBoxWidth - kBrowseWidth,
                                  kRow[6] - 15, kBrowseWidth);
  browse->setToolTip("Choose the certificate file");
  connect(browse, &QPushButton::clicked, this, &frmSettings::ChooseCertificate);

  AddLabel(frame, "lblConnections", "Connections", kRow[7]);
  cboConnections_ =
      AddList(frame, "cboConnections", "Files sent at once", kBoxLeft, kRow[7], kShortBoxWidth);
  // Item 0 reads "1", so the index is one less than the number of connections; ShowFields and
  // Fields convert between them.
  for (int n = 1; n <= kMaxConnections; ++n) cboConnections_->addItem(QString::number(n));

  chkRemoveStale_ = new QCheckBox("Remove stale pages from the server", frame);
  chkRemoveStale_->setObjectName("chkRemoveStale");
  chkRemoveStale_->setToolTip(
      "After an upload, delete on the server the files Tavrik sent that are gone from the "
      "HTML folder");
  chkRemoveStale_->setGeometry(DesignRect(kLabelLeft, kRow[8], kFrameWidth - 240, kRowHeight));
}

// ---------------------------------------------------------------------------
// Loading, activation and the fields

void frmSettings::FormLoad() {
  RunReported(app_, "frmSettings:Form_Load", [&] {
    GetFormPosition(app_, *this, kSection, WindowSizing::Fixed, mainWindow_);
    // Kept until the dialog closes, as the base that Fields copies and as the earlier values given
    // to SaveSettingsFields.
    loaded_ = LoadSettingsFields(app_);
    ShowFields(loaded_);
    // Also done on activation; here first, since changing the flag of a
    // shown window hides it, which would end its modal run.
    ApplyTopmost(app_, *this);
  });
}

void frmSettings::ShowFields(const SettingsFields& f) {
  txtTitle_->setText(ToQt(f.Title));
  txtHeading_->setText(ToQt(f.Heading));
  txtHome_->setText(ToQt(f.Home));
  txtHomeLinkText_->setText(ToQt(f.HomeLinkText));
  txtFont_->setText(ToQt(f.Font));
  cboFontSize_->setCurrentIndex(FontSizeItem(f.FontSize));
  txtIndexFile_->setText(ToQt(f.IndexFile));
  txtHTMLDir_->setText(ToQt(f.HTMLDir));
  txtFTPSite_->setText(ToQt(f.FTPSite));
  txtUserName_->setText(ToQt(f.UserName));
  // Remembers the password as the box shows it, so that Fields can tell an untouched box from an
  // edited one by comparing the same kind of text.
  shownPassword_ = ToQt(f.Password);
  txtPassword_->setText(shownPassword_);
  txtUploadTo_->setText(ToQt(f.UploadTo));
  txtSiteURL_->setText(ToQt(f.SiteURL));
  txtAnswerBGImage_->setText(ToQt(f.AnswerBGImage));
  txtMainBGImage_->setText(ToQt(f.MainBGImage));

  // Index -1 leaves the list without a choice, which Fields turns back into Other, so a setting
  // outside the offered ones is not replaced by the first item.
  cboFTPSecurity_->setCurrentIndex(
      f.Security == SecurityChoice::Other ? -1 : static_cast<int>(f.Security));
  txtCAFile_->setText(ToQt(f.CAFile));
  // A stored 4 selects item 3. The value must lie between 1 and kMaxConnections to have an item.
  cboConnections_->setCurrentIndex(f.Connections - 1);
  chkRemoveStale_->setChecked(f.RemoveStale);
}

SettingsFields frmSettings::Fields() const {
  // Starting from the loaded values lets the conditional lines below simply skip a field and so
  // keep what was stored.
  SettingsFields f = loaded_;
  f.Title = FromQt(txtTitle_->text());
  f.Heading = FromQt(txtHeading_->text());
  f.Home = FromQt(txtHome_->text());
  f.HomeLinkText = FromQt(txtHomeLinkText_->text());
  f.Font = FromQt(txtFont_->text());
  // With no item chosen the stored value stays, also one the list does not
  // offer.
  if (cboFontSize_->currentIndex() >= 0) f.FontSize = FromQt(cboFontSize_->currentText());
  f.IndexFile = FromQt(txtIndexFile_->text());
  f.HTMLDir = FromQt(txtHTMLDir_->text());
  f.FTPSite = FromQt(txtFTPSite_->text());
  f.UserName = FromQt(txtUserName_->text());
  // An untouched password keeps its loaded bytes and does not depend on surviving the conversion
  // to Qt text and back.
  if (txtPassword_->text() != shownPassword_) f.Password = FromQt(txtPassword_->text());
  f.UploadTo = FromQt(txtUploadTo_->text());
  f.SiteURL = FromQt(txtSiteURL_->text());
  f.AnswerBGImage = FromQt(txtAnswerBGImage_->text());
  f.MainBGImage = FromQt(txtMainBGImage_->text());

  const int security = cboFTPSecurity_->currentIndex();
  f.Security = security < 0 ? SecurityChoice::Other : static_cast<SecurityChoice>(security);
  // The same rule as for the password, with the comparison text converted afresh from loaded_.
  if (txtCAFile_->text() != ToQt(loaded_.CAFile)) f.CAFile = FromQt(txtCAFile_->text());
  // The reverse of ShowFields: item 3 gives 4. With no item chosen the index is -1 and the result
  // 0.
  f.Connections = cboConnections_->currentIndex() + 1;
  f.RemoveStale = chkRemoveStale_->isChecked();
  return f;
}

void frmSettings::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The event comes when the window loses activation as well as when it gains it; isActiveWindow
  // picks out the gain. The fields are not loaded again here, so unsaved edits survive a visit to
  // another window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ApplyTopmost(app_, *this);
}

// ---------------------------------------------------------------------------
// The file dialogs

void frmSettings::ChangeMainFaqFile() {
  RunReported(app_, "frmSettings:cmdMainFAQFile_Click", [&] {
    // Passes the folder now in the box, not the loaded one, so a second change builds on the first
    // even before Save.
    const auto chosen = app_.host.ChooseFile(MainFaqFileDialog(app_, FromQt(txtHTMLDir_->text())));
    // A cancelled dialog leaves both boxes as they were.
    if (!chosen) return;
    const MainFaqFile file = MainFaqFileOf(*chosen);
    txtHTMLDir_->setText(ToQt(file.folder));
    txtIndexFile_->setText(ToQt(file.name));
  });
}

// Serves both image buttons; main selects the name for error reports and the box that receives the
// result.
void frmSettings::ChooseImage(BackgroundImage which) {
  const bool main = which == BackgroundImage::MainPage;
  RunReported(
      app_, main ? "frmSettings:cmdMainFAQImage_Click" : "frmSettings:cmdAnswerPageImage_Click",
      [&] {
        // Read from the box, so a folder that was changed but not yet saved already counts for the
        // picture.
        const std::string folder = FromQt(txtHTMLDir_->text());
        const auto chosen = app_.host.ChooseFile(BackgroundImageDialog(app_, folder, which));
        if (!chosen) return;
        // This runs as soon as a file is picked, not on Save. The box gets the name it returns,
        // which need not be the path that was chosen.
        const std::string name = TakeBackgroundImage(app_, folder, *chosen);
        (main ? txtMainBGImage_ : txtAnswerBGImage_)->setText(ToQt(name));
      });
}

void frmSettings::ChooseCertificate() {
  RunReported(app_, "frmSettings:cmdCAFile_Click", [&] {
    const auto chosen =
        app_.host.ChooseFile(CertificateFileDialog(app_, FromQt(txtCAFile_->text())));
    // The box receives the form that CertificateSetting makes of the path; Fields later compares
    // this text with the loaded setting to see whether it changed.
    if (chosen) txtCAFile_->setText(ToQt(CertificateSetting(app_, chosen->fileName)));
  });
}

// ---------------------------------------------------------------------------
// Save and Cancel

void frmSettings::Save() {
  // If saving fails the dialog stays open with the user's entries, and neither the position is
  // stored nor the dialog accepted.
  if (!SaveSettingsFields(app_, Fields(), loaded_)) return;
  SetFormPosition(app_, *this, kSection);
  accept();
}

void frmSettings::Cancel() {
  SetFormPosition(app_, *this, kSection);
  // The base class must be named here: a plain reject() would reach the override below, which
  // calls Cancel again without end.
  QDialog::reject();
}

// QDialog sends Escape and the closing of the window through reject, so the dialog's place is
// stored on those ways out too.
void frmSettings::reject() { Cancel(); }

}  // namespace tavrik
