#include "editing/file_commands.h"

#include <cstring>

#include "content/project_files.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/process.h"
#include "core/settings.h"
#include "core/text.h"
#include "generator/search_replace_file.h"

namespace tavrik {

namespace {

constexpr const char* kDefaultTextExtensions = "HTMLTXTASCCSS";
constexpr const char* kInsertOpening = "<!--INSERT:";
constexpr const char* kInsertClosing = ":INSERT-->";
constexpr const char* kCannotLocate = "Can't locate the file for editing.";

// The selection without the blanks and line breaks around it; for an insert
// marker, the name it inserts (with its spaces, as the marker is read when
// pages are made).
std::string SelectedFileName(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  std::string name(text.substr(first, last - first + 1));
  const std::size_t open = FindNoCase(name, kInsertOpening);
  if (open == std::string::npos) return name;
  const std::size_t start = open + std::strlen(kInsertOpening);
  const std::size_t close = FindNoCase(name, kInsertClosing, start);
  if (close == std::string::npos) return name;
  return name.substr(start, close - start);
}

// What follows the last "." of the file's name, or the whole name when it
// has none.
std::string ExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(dot + 1));
}

// Anything but a folder stands at the path, letter case ignored; a file
// whose name begins with "." counts, for the user named it.
bool FileIsThere(const std::string& path) {
  return FileExists(path) || (GetFileInfo(path).has_value() && !FolderExists(path));
}

// Where a missing file of this extension is looked for: DefaultPaths of
// the project file, else FAQ for text files and HTML for the rest.
std::string DefaultFolder(AppState& app, const std::string& ext) {
  std::string folder = ext.empty() ? std::string() : ProjectString(app, "DefaultPaths", ext);
  if (folder.empty()) folder = EqualsNoCase(ext, "TXT") ? "FAQ" : "HTML";
  return JoinPath(app.Context.ProjectDir, folder);
}

// Editors/<ext> of the application settings with the file as its last
// word, else the desktop's own program for the file.
void OpenForEditing(AppState& app, const std::string& path, const std::string& ext) {
  const std::string editor = ext.empty() ? std::string() : AppSettingString(app, "Editors", ext);
  if (editor.empty()) {
    app.host.OpenDocument(path);
    return;
  }
  const std::string commandLine = editor + " " + QuoteCommandWord(path);
  if (!app.host.StartProgram(commandLine, WindowMode::Normal)) {
    app.host.ShowMessage("Can't start the editor: " + commandLine, kProgramTitle);
  }
}

// A selection can name any place; new files are only made in the project.
bool InsideProject(const AppState& app, const std::string& path) {
  return LiesIn(RealPath(path), WithTrailingSeparator(RealPath(app.Context.ProjectDir)));
}

// Asks, then writes the file with its own name as its one line and opens it
// in the text editor.
void OfferToCreate(AppState& app, const std::string& path) {
  if (!InsideProject(app, path)) {
    app.host.ShowMessage("Can't locate: " + path + kCrLf + kCrLf +
                             "A new file can only be created inside the project folder " +
                             app.Context.ProjectDir,
                         "Edit file ...");
    return;
  }
  const std::string question =
      "Can't locate: " + path + kCrLf + kCrLf + "Would you like to create it?";
  if (app.host.Ask(question, "Edit file ...", Buttons::YesNo) != Answer::Yes) return;
  CreateFolders(GetPathPart(path));
  WriteTextFile(path, path);
  app.host.OpenInTextEditor(path);
}

void EditNamedFile(AppState& app, std::string_view text) {
  std::string textExtensions = AppSettingString(app, "Editors", "TextExtensions");
  if (textExtensions.empty()) textExtensions = kDefaultTextExtensions;

  const std::string name = SelectedFileName(text);
  const std::string fileName = GetNamePart(name);
  if (fileName.empty()) {
    app.host.ShowMessage(kCannotLocate, kProgramTitle);
    return;
  }
  const std::string ext = ExtensionOf(fileName);
  // Relative names count from the project folder.
  std::string path = name.front() == kPathSeparator ? name : JoinPath(app.Context.ProjectDir, name);
  if (!FileIsThere(path)) path = JoinPath(DefaultFolder(app, ext), fileName);

  if (FileIsThere(path)) {
    OpenForEditing(app, ResolvePath(path), ext);
  } else if (!ContainsNoCase(textExtensions, ext)) {
    app.host.ShowMessage(kCannotLocate, kProgramTitle);
  } else {
    OfferToCreate(app, ResolvePath(path));
  }
}

}  // namespace

void EditFileFromSelection(AppState& app, std::string_view text) {
  RunReported(app, "EditFileFromSelection", [&] { EditNamedFile(app, text); });
}

void OpenGalleryFile(AppState& app) {
  RunReported(app, "OpenGalleryFile", [&] {
    const std::string setting = ProjectString(app, "FAQ", "GalleryFile");
    std::string path;
    if (setting.empty()) {
      path = app.Context.FaqDir + "Gallery.TXT";
    } else if (setting.front() == kPathSeparator) {
      path = setting;
    } else {
      // A relative name is read from the project folder.
      path = JoinPath(app.Context.ProjectDir, setting);
    }
    app.host.OpenInTextEditor(ResolvePath(path));
  });
}

std::string PickFileName(AppState& app, std::string_view extension, std::string_view startFolder,
                         std::string_view title) {
  std::string picked;
  RunReported(app, "PickFileName", [&] {
    const std::string ext(extension);
    FileDialogSpec request;
    request.open = true;
    request.defaultExt = ext;
    request.initialDir = startFolder;
    if (request.initialDir.empty()) request.initialDir = ProjectString(app, "App", "LastDir");
    if (request.initialDir.empty()) request.initialDir = std::string(1, kPathSeparator);
    request.title = title.empty() ? std::string("Select a file") : std::string(title);
    request.filter = ext + " files (*." + ext + ")|*." + ext;
    request.filterIndex = 1;
    request.fileMustExist = true;
    request.hideReadOnly = true;
    const auto chosen = app.host.ChooseFile(request);
    if (!chosen || chosen->fileName.empty()) return;
    picked = chosen->fileName;
    WriteProjectSetting(app, "App", "LastDir", GetPathPart(picked));
  });
  return picked;
}

std::optional<std::string> ApplyEditorSearchReplace(AppState& app, std::string_view text) {
  std::optional<std::string> replaced;
  RunReported(app, "ApplyEditorSearchReplace", [&] {
    const std::optional<std::string> rules = SearchReplaceFilePath(app);
    if (rules) replaced = ApplySearchReplaceFile(text, *rules);
  });
  return replaced;
}

}  // namespace tavrik
