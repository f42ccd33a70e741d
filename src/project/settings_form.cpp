/*
 * Fills the settings dialog's fields from the project file, writes them back on save and prepares
 * the dialog's file pickers. LoadSettingsFields gives the snapshot that SaveSettingsFields later
 * gets back as `loaded`, next to the edited fields, so that the publishing choices can be
 * compared. A save runs through SettingsSave, whose steps write key by key and end at the first
 * failure, with no rollback. FolderOfField turns the folder field into a real path, both for the
 * save and for the pickers.
 */
#include "project/settings_form.h"

#include <cerrno>
#include <cstring>

#include "content/numbering.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/project_settings.h"
#include "core/settings.h"
#include "core/text.h"
#include "generator/generation.h"
#include "generator/site_placeholders.h"
#include "publish/scramble.h"
#include "publish/upload_settings.h"

namespace tavrik {

namespace {

constexpr const char* kSaveProc = "frmSettings:cmdOK_Click";

// One text field and its key.
struct TextKey {
  // A pointer to member, so one loop can read or write whichever field the row names, as
  // `f.*k.field`.
  std::string SettingsFields::*field;
  const char* section;
  const char* key;
};

// Both loading and saving walk this table, so a row added here is covered in both directions.
constexpr TextKey kDescriptionKeys[] = {
    {&SettingsFields::Title, "FAQ", "Title"},
    {&SettingsFields::Heading, "FAQ", "Heading"},
    {&SettingsFields::Home, "FAQ", "Home"},
    {&SettingsFields::HomeLinkText, "FAQ", "HomeLinkText"},
    {&SettingsFields::Font, "Appearance", "Font"},
    {&SettingsFields::FontSize, "Appearance", "FontSize"},
};

// Kept apart from the description keys because Run writes the HTML folder and the images in
// between. Only saving uses this table: LoadSettingsFields reads these fields one by one, so a row
// added here needs a line there too.
constexpr TextKey kAccountKeys[] = {
    {&SettingsFields::IndexFile, "IO", "IndexFile"},
    {&SettingsFields::FTPSite, "WebSite", "FTPSite"},
    {&SettingsFields::UserName, "WebSite", "UserName"},
};

constexpr const char* kImageFilter =
    "GIF Files (*.gif)|*.gif|JPG Files (*.jpg)|*.jpg|PNG Files (*.png)|*.png";

// Text that is neither empty nor a known word becomes Other instead of a default, which lets the
// save tell it from a choice the user made. " tls " gives Required, "ssl" gives Other.
SecurityChoice SecurityOf(std::string_view stored) {
  const std::string upper = ToUpper(TrimBlanks(stored));
  if (upper.empty()) return SecurityChoice::WhenOffered;
  if (upper == "TLS") return SecurityChoice::Required;
  if (upper == "PLAIN") return SecurityChoice::Plain;
  return SecurityChoice::Other;
}

// WhenOffered and Other both give the empty string, which removes the key. An Other that was
// loaded and not changed never gets here, as WritePublishingChoices skips it.
const char* SecuritySetting(SecurityChoice choice) {
  switch (choice) {
    case SecurityChoice::Required:
      return "TLS";
    case SecurityChoice::Plain:
      return "PLAIN";
    default:
      return "";
  }
}

// Applied on load and again on save. Zero and negative numbers give the default, while numbers
// above the maximum are cut down to it.
int ConnectionsOf(int stored) {
  if (stored <= 0) return kDefaultConnections;
  return stored > kMaxConnections ? kMaxConnections : stored;
}

// The starting folder of the dialogs: the folder field's folder, else the
// project folder.
std::string StartFolder(const AppState& app, std::string_view htmlDirField) {
  return htmlDirField.empty() ? app.Context.ProjectDir : FolderOfField(app, htmlDirField);
}

bool IsFolder(const std::string& folder) {
  FileTest test = DirExists(folder);
  // A failed test is raised rather than read as "no folder", since the callers would otherwise go
  // on to create one.
  if (test.error) throw *test.error;
  return test.value;
}

void CreateFolderOrRaise(const std::string& folder) {
  // errno is read for the message straight after the failure, before another call can change it.
  if (!CreateFolder(folder)) {
    throw AppError::OnFile(ErrorNumber::PathNotFound, folder, std::strerror(errno));
  }
}

// Save's steps, each false when a write failed (the settings layer has said
// so) and the save must end there.
class SettingsSave {
 public:
  // Keeps references only, so the app and both field sets must outlive the object.
  SettingsSave(AppState& app, const SettingsFields& fields, const SettingsFields& loaded)
      : app_(app), f_(fields), loaded_(loaded) {}

  // The refusal test comes first, while nothing has been written. The `||` chains stop at the
  // first false, so their order is the order of writing. A false return is not an exception:
  // RunReported sees a normal end, and the result reaches the caller through `saved`.
  bool Run() {
    const std::string refusal = HtmlFolderRefusal(app_.Context, EffectiveHtmlFolder());
    if (!refusal.empty()) {
      app_.host.ShowMessage(refusal, kProgramTitle);
      return false;
    }
    if (!WriteTexts(kDescriptionKeys) || !WriteHtmlFolder() || !WriteImages()) return false;
    // Has to follow WriteHtmlFolder, because it looks at the HTML folder as stored by then. It
    // returns nothing: a missing image does not stop the save.
    RemindOfImages();
    if (!WriteTexts(kAccountKeys) || !StorePassword(app_, f_.Password) ||
        !Write("WebSite", "UploadTo", f_.UploadTo) ||
        !Write("WebSite", "SiteURL", SiteUrlSetting(f_.SiteURL)) || !WritePublishingChoices()) {
      return false;
    }
    ReadINI(app_);
    MarkSiteOutdated(app_);
    return true;
  }

 private:
  bool Write(const char* section, const char* key, std::string_view value) {
    return WriteProjectSetting(app_, section, key, value);
  }

  template <std::size_t N>
  bool WriteTexts(const TextKey (&keys)[N]) {
    for (const TextKey& k : keys) {
      if (!Write(k.section, k.key, f_.*k.field)) return false;
    }
    return true;
  }

  bool HasSeparator() const { return f_.HTMLDir.find(kPathSeparator) != std::string::npos; }

  // The HTML folder the project will have once the save is done.
  std::string EffectiveHtmlFolder() const {
    return HtmlFolderOf(app_.Context.ProjectDir, f_.HTMLDir);
  }

  // With project folder "/p/", the bare name "html" means "/p/html/". If that folder exists, the
  // key is not touched; if not, it is created and "/p/html" is stored. "sites/html" has a
  // separator, so it is stored unchanged, whether or not the folder had to be created.
  bool WriteHtmlFolder() {
    const std::string folder = FolderOfField(app_, f_.HTMLDir);
    if (HasSeparator()) {
      if (!IsFolder(folder)) CreateFolderOrRaise(folder);
      return Write("IO", "HTMLDir", f_.HTMLDir);
    }
    if (IsFolder(folder)) return true;
    CreateFolderOrRaise(folder);
    return Write("IO", "HTMLDir", app_.Context.ProjectDir + f_.HTMLDir);
  }

  bool WriteImages() {
    return Write("Appearance", "AnswerBGImage", TrimSpaces(f_.AnswerBGImage)) &&
           Write("Appearance", "MainBGImage", TrimSpaces(f_.MainBGImage));
  }

  void RemindOfImages() {
    // Read back from the project file rather than taken from the field, since WriteHtmlFolder may
    // have left the key as it was.
    const std::string stored = ProjectString(app_, "IO", "HTMLDir");
    const std::string shown =
        WithTrailingSeparator(stored.empty() ? EffectiveHtmlFolder() : stored);
    const std::string folder = HtmlFolderOf(app_.Context.ProjectDir, stored);
    for (const std::string& image : {TrimSpaces(f_.MainBGImage), TrimSpaces(f_.AnswerBGImage)}) {
      if (image.empty() || FileExists(folder + image)) continue;
      std::string text = "Don't forget to put a copy of " + image + " in:";
      text += kCrLf;
      text += shown;
      app_.host.ShowMessage(text, kProgramTitle);
    }
  }

  // Comparing with `loaded` leaves the stored text alone when the user changed nothing. An unknown
  // FTPSecurity word, or a connection count that loading cut to the maximum, thus survives a save.
  bool WritePublishingChoices() {
    if (f_.Security != loaded_.Security &&
        !Write("WebSite", "FTPSecurity", SecuritySetting(f_.Security))) {
      return false;
    }
    if (f_.CAFile != loaded_.CAFile && !Write("WebSite", "CAFile", TrimBlanks(f_.CAFile))) {
      return false;
    }
    if (f_.Connections != loaded_.Connections &&
        !Write("WebSite", "Connections", IntToText(ConnectionsOf(f_.Connections)))) {
      return false;
    }
    return f_.RemoveStale == loaded_.RemoveStale ||
           Write("Upload", "RemoveStale", f_.RemoveStale ? "1" : "");
  }

  AppState& app_;
  const SettingsFields& f_;
  const SettingsFields& loaded_;
};

}  // namespace

int FontSizeItem(std::string_view stored) {
  bool ok = true;
  const int n = ParseSettingInteger(stored, ok);
  // The list holds sizes from 1, its items count from 0: "16" gives item 15, while "0" and "17"
  // give -1.
  if (!ok || n < 1 || n > kFontSizeCount) return -1;
  return n - 1;
}

SettingsFields LoadSettingsFields(AppState& app) {
  SettingsFields f;
  for (const TextKey& k : kDescriptionKeys) f.*k.field = ProjectString(app, k.section, k.key);
  f.IndexFile = ProjectString(app, "IO", "IndexFile");
  f.HTMLDir = ProjectString(app, "IO", "HTMLDir");
  f.FTPSite = ProjectString(app, "WebSite", "FTPSite");
  f.UserName = ProjectString(app, "WebSite", "UserName");
  f.Password = ReadPassword(app);
  f.UploadTo = ProjectString(app, "WebSite", "UploadTo");
  f.SiteURL = ProjectString(app, "WebSite", "SiteURL");
  f.AnswerBGImage = ProjectString(app, "Appearance", "AnswerBGImage");
  f.MainBGImage = ProjectString(app, "Appearance", "MainBGImage");

  f.Security = SecurityOf(ProjectString(app, "WebSite", "FTPSecurity"));
  f.CAFile = ProjectString(app, "WebSite", "CAFile");
  f.Connections = ConnectionsOf(ProjectInteger(app, "WebSite", "Connections"));
  // Exactly "1" switches it on; other text loads as false.
  f.RemoveStale = ProjectString(app, "Upload", "RemoveStale") == "1";
  return f;
}

bool SaveSettingsFields(AppState& app, const SettingsFields& fields, const SettingsFields& loaded) {
  // Stays false when Run throws, as the assignment is then never reached.
  bool saved = false;
  RunReported(app, kSaveProc, [&] { saved = SettingsSave(app, fields, loaded).Run(); });
  return saved;
}

// A leading separator marks an absolute path, which is used without the project folder. An empty
// field gives the project folder itself.
std::string FolderOfField(const AppState& app, std::string_view htmlDirField) {
  if (!htmlDirField.empty() && htmlDirField.front() == kPathSeparator) {
    return WithTrailingSeparator(htmlDirField);
  }
  return WithTrailingSeparator(app.Context.ProjectDir + std::string(htmlDirField));
}

FileDialogSpec MainFaqFileDialog(const AppState& app, std::string_view htmlDirField) {
  FileDialogSpec d;
  d.open = false;
  d.title = "Select or create a main FAQ file for your FAQ";
  d.defaultExt = "html";
  d.fileName = "index.html";
  d.filter = "HTML Files (*.html)|*.html|HTM Files (*.HTM)|*.HTM";
  d.filterIndex = 1;
  d.initialDir = StartFolder(app, htmlDirField);
  d.fileMustExist = true;
  d.hideReadOnly = true;
  return d;
}

MainFaqFile MainFaqFileOf(const FileDialogResult& chosen) {
  return {GetPathPart(chosen.fileName), GetNamePart(chosen.fileName)};
}

FileDialogSpec BackgroundImageDialog(const AppState& app, std::string_view htmlDirField,
                                     BackgroundImage which) {
  FileDialogSpec d;
  d.open = true;
  d.title = which == BackgroundImage::MainPage ? "Select the background image of the main FAQ page"
                                               : "Select the background image of the answer pages";
  d.defaultExt = "gif";
  d.filter = kImageFilter;
  d.filterIndex = 1;
  d.initialDir = StartFolder(app, htmlDirField);
  d.fileMustExist = true;
  d.hideReadOnly = true;
  return d;
}

// The name is returned even when the copy fails, so the field is filled either way. Errors other
// than AppError still reach the caller.
std::string TakeBackgroundImage(const AppState& app, std::string_view htmlDirField,
                                const FileDialogResult& chosen) {
  std::string name = GetNamePart(chosen.fileName);
  const std::string target = FolderOfField(app, htmlDirField) + name;
  if (!FileExists(target)) {
    try {
      CopyFileTo(chosen.fileName, target);
    } catch (const AppError&) {
      // The user is reminded at Save when the image is still missing there.
    }
  }
  return name;
}

FileDialogSpec CertificateFileDialog(const AppState& app, std::string_view caFile) {
  FileDialogSpec d;
  d.open = true;
  d.title = "Select the certificate file to check the FTP server against";
  d.defaultExt = "pem";
  d.filter = "Certificate Files (*.pem)|*.pem|All Files (*)|*";
  d.filterIndex = 1;
  // A relative value is resolved against the project folder first, so that "certs/ca.pem" opens
  // the dialog in that subfolder with "ca.pem" proposed.
  const std::string current = caFile.empty() || caFile.front() == kPathSeparator
                                  ? std::string(caFile)
                                  : app.Context.ProjectDir + std::string(caFile);
  d.initialDir = current.empty() ? app.Context.ProjectDir : GetPathPart(current);
  d.fileName = GetNamePart(current);
  d.fileMustExist = true;
  d.hideReadOnly = true;
  return d;
}

std::string CertificateSetting(const AppState& app, std::string_view chosenPath) {
  const std::string& project = app.Context.ProjectDir;
  // A plain text comparison, which relies on ProjectDir ending in a separator: "/p/" turns
  // "/p/certs/ca.pem" into "certs/ca.pem", whereas "/p" would also match "/pages/ca.pem". The size
  // test keeps the remainder from being empty.
  if (!project.empty() && chosenPath.size() > project.size() && chosenPath.starts_with(project)) {
    return std::string(chosenPath.substr(project.size()));
  }
  return std::string(chosenPath);
}

}  // namespace tavrik
