// What the settings dialog (frmSettings) reads from the project file when it
// opens and writes back when the user saves, and its file dialogs.
//
// Rules of Save, in this order (every write removes its key when the value
// is empty); a failed step ends the save there, what was written before it
// stays, and the settings are not reloaded:
// - An HTML folder that pages may not be written into (HtmlFolderRefusal)
//   is refused with that rule's message before anything is written.
// - Title, heading, home link and its text, font; the font size as the
//   chosen item's text, or as it was stored when no item is chosen.
// - The HTML folder: a folder field with a path separator names the folder
//   (created, one level, when missing) and is stored as it stands; a bare
//   name is the folder of that name in the project folder, which is left
//   unstored when it exists, and else created and stored as a full path.
// - The two background image names, blanks removed at both ends; then a
//   reminder (OK) for each, main page first, that is not in the stored
//   HTML folder.
// - Main page name, upload site, user, the password (scrambled), the upload
//   folder, the site's public address (blanks removed at both ends, and a
//   "/" added at its end when it has none); then the publishing choices,
//   each only when it was changed.
// - The project's settings are reloaded and the site is marked out of date.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/host.h"

namespace tavrik {

struct AppState;

// Transfer security as WebSite/FTPSecurity stores it: empty, "TLS" or
// "PLAIN", letter case and blanks ignored.
enum class SecurityChoice { WhenOffered, Required, Plain, Other };
inline constexpr const char* kSecurityChoiceTexts[] = {"Use TLS when offered", "Require TLS",
                                                       "Plain FTP"};

struct SettingsFields {
  std::string Title;
  std::string Heading;
  std::string Home;
  std::string HomeLinkText;
  std::string Font;
  // Appearance/FontSize as stored; the dialog's list offers "1" to "16".
  std::string FontSize;
  std::string IndexFile;
  std::string HTMLDir;  // as stored: a bare name or a full path
  std::string FTPSite;
  std::string UserName;
  std::string Password;  // clear, the bytes unscrambling gave
  std::string UploadTo;
  std::string SiteURL;  // WebSite/SiteURL: where the site can be read
  std::string AnswerBGImage;
  std::string MainBGImage;

  // The publishing choices.
  SecurityChoice Security = SecurityChoice::WhenOffered;
  std::string CAFile;   // relative to the project folder unless absolute
  int Connections = 0;  // 1 to 8
  bool RemoveStale = false;
};

// The font size item (0-based) a stored value selects; -1 for none (a
// missing value, or one outside the list).
int FontSizeItem(std::string_view stored);
inline constexpr int kFontSizeCount = 16;

// Every field from the project file.
SettingsFields LoadSettingsFields(AppState& app);

// Writes `fields` (Save's rules above). `loaded` is what LoadSettingsFields
// gave when the dialog opened: it tells which publishing choices changed.
// Reports under "frmSettings:cmdOK_Click". True when every step was done.
bool SaveSettingsFields(AppState& app, const SettingsFields& fields, const SettingsFields& loaded);

// The folder a folder field names: a bare name or a relative path lies in
// the project folder. With trailing separator.
std::string FolderOfField(const AppState& app, std::string_view htmlDirField);

// "Change": the save-file dialog for the main page's name and folder, and
// what the chosen file puts in the two fields: its folder, with trailing
// separator, and its name.
FileDialogSpec MainFaqFileDialog(const AppState& app, std::string_view htmlDirField);
struct MainFaqFile {
  std::string folder;
  std::string name;
};
MainFaqFile MainFaqFileOf(const FileDialogResult& chosen);

enum class BackgroundImage { MainPage, AnswerPage };
FileDialogSpec BackgroundImageDialog(const AppState& app, std::string_view htmlDirField,
                                     BackgroundImage which);
// The chosen image's name for its field; the image is copied into the
// folder field's folder unless a file of its name is there already. A copy
// that fails changes nothing and is not reported.
std::string TakeBackgroundImage(const AppState& app, std::string_view htmlDirField,
                                const FileDialogResult& chosen);

// The certificate file dialog, and the value to store for the chosen file:
// relative to the project folder when it lies inside it.
FileDialogSpec CertificateFileDialog(const AppState& app, std::string_view caFile);
std::string CertificateSetting(const AppState& app, std::string_view chosenPath);

}  // namespace tavrik
