#include "project/copy_faq.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "content/project_files.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/project_context.h"
#include "core/settings.h"
#include "core/text.h"

namespace tavrik {
namespace {

constexpr const char* kCopyProcedure = "CopyFAQ";
constexpr const char* kCopyOfPrefix = "COPY OF ";
constexpr const char* kCopyHtmlFolder = "HTML";
constexpr const char* kCopyListName = "TAVRIK.TXT";

// The files of the HTML folder that a structure-only copy takes, in order.
constexpr const char* kStructurePatterns[] = {"*.GIF", "*.PNG", "*.JPG", "*.CSS", "*.TXT", "*.PDF"};
// The templates a structure-only copy takes, in order.
constexpr const char* kTemplateKeys[] = {"Answer", "Main", "FullFAQ"};

// The folders of one copy: where it reads and where it writes.
struct CopyFolders {
  std::string target;  // with trailing separator
  std::string faq;
  std::string html;
};

CopyFolders TargetFolders(const std::string& target) {
  return {target, target + "FAQ" + kPathSeparator, target + kCopyHtmlFolder + kPathSeparator};
}

// True when a folder the copy would write into is, or lies inside, one of
// the project's own folders, links followed: the copy would then write
// over the files it reads.
bool CopiesOntoItself(const ProjectContext& c, const CopyFolders& to) {
  std::vector<std::string> own;
  for (const std::string& folder : {c.ProjectDir, c.FaqDir, c.HtmlDir}) {
    if (!folder.empty()) own.push_back(WithTrailingSeparator(RealPath(folder)));
  }
  for (const std::string& folder : {to.target, to.faq, to.html}) {
    const std::string real = RealPath(folder);
    for (const std::string& source : own) {
      if (LiesIn(real, source)) return true;
    }
  }
  return false;
}

void RefuseUnmadeFolder(AppState& app, const std::string& folder) {
  app.host.ShowMessage("Unable to create " + folder + kCrLf + kCrLf +
                           "Try creating it manually, then copy the FAQ again.",
                       kProgramTitle);
}

void MakeFolder(const std::string& folder) {
  if (CreateFolder(folder)) return;
  const int failure = errno;
  throw ErrnoError(failure != 0 ? failure : EIO, folder);
}

// Takes away from the copy the permission bits its source lacks; its
// owner keeps reading and writing it.
void LimitPermissions(const std::string& copy, const std::string& source) {
  struct stat from {};
  if (::stat(ResolvePath(source).c_str(), &from) != 0) return;
  const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw ErrnoError(errno, copy);
  const mode_t allowed = (from.st_mode | S_IRUSR | S_IWUSR) & 0777;
  struct stat st {};
  int failure = 0;
  if (::fstat(fd, &st) != 0 ||
      ((st.st_mode & 0777 & ~allowed) != 0 && ::fchmod(fd, st.st_mode & allowed) != 0)) {
    failure = errno;
  }
  ::close(fd);
  if (failure != 0) throw ErrnoError(failure, copy);
}

// Copies the file at `source` into the folder under `name`.
void CopyInto(OutputFolder& folder, const std::string& source, const std::string& name) {
  folder.Write(name, ReadFileBytes(source), Durability::Synced);
  LimitPermissions(folder.PathOf(name), source);
}

// Every visible file of the folder whose name matches the pattern.
void CopyMatching(OutputFolder& to, const std::string& from, const char* pattern) {
  for (const std::string& name : ListFolder(from, pattern)) {
    if (StartsWith(name, ".")) continue;
    CopyInto(to, WithTrailingSeparator(ResolvePath(from)) + name, name);
  }
}

// The templates as site generation finds them, under their own names; an
// unset key is skipped, a template that cannot be read stops the copy.
void CopyTemplates(AppState& app, OutputFolder& to) {
  const ReadScope scope = ReadScope::ForProject(app);
  for (const char* key : kTemplateKeys) {
    const std::string name = ProjectString(app, "Templates", key);
    if (name.empty()) continue;
    const std::string path = ResolveProjectFile(app, name);
    const ReadScope::Lookup found = scope.Look(path);
    if (found.result != ReadScope::Lookup::Result::Found) {
      throw AppError::OnFile(found.result == ReadScope::Lookup::Result::Missing
                                 ? ErrorNumber::FileNotFound
                                 : ErrorNumber::PathFileAccess,
                             path, "[Templates] " + std::string(key) + ": " + found.reason);
    }
    CopyInto(to, found.path, GetNamePart(found.path));
  }
}

void WriteStarterEntry(OutputFolder& faq) {
  const std::string list = std::string(kCopyStarterQuestion) + kCrLf + kCopyStarterReference;
  faq.Write(kCopyListName, list + kCrLf, Durability::Synced);
  faq.Write(std::string(kCopyStarterReference) + ".TXT", std::string(kCopyStarterAnswer) + kCrLf,
            Durability::Synced);
}

void CopyFaqFolder(AppState& app, const std::string& to, CopyMode mode) {
  OutputFolder faq(to);
  if (mode == CopyMode::Whole) {
    CopyMatching(faq, app.Context.FaqDir, "*");
    return;
  }
  CopyTemplates(app, faq);
  WriteStarterEntry(faq);
}

void CopyHtmlFolder(AppState& app, const std::string& to, CopyMode mode) {
  OutputFolder html(to);
  if (mode == CopyMode::Whole) {
    CopyMatching(html, app.Context.HtmlDir, "*");
    return;
  }
  for (const char* pattern : kStructurePatterns) CopyMatching(html, app.Context.HtmlDir, pattern);
}

// The keys a copy changes in its project file; title and heading come
// from the project copied.
void ChangeCopiedKeys(AppState& app, const std::string& copyFile, CopyMode mode) {
  const std::string title = ProjectString(app, "FAQ", "Title");
  const std::string heading = ProjectString(app, "FAQ", "Heading");
  struct Change {
    const char* section;
    const char* key;
    std::string value;
  };
  std::vector<Change> changes = {
      {"APP", "LastDate", ""},
      {"APP", "LastUploadDate", ""},
      {"FAQ", "Title", kCopyOfPrefix + title},
      {"FAQ", "Heading", kCopyOfPrefix + heading},
      {"IO", "HTMLDir", kCopyHtmlFolder},
  };
  if (mode == CopyMode::StructureOnly) changes.push_back({"IO", "HighFAQNum", "2"});
  SettingsBatch batch(app);
  for (const Change& change : changes) {
    INIWriteSetting(app, change.section, change.key, change.value, copyFile);
  }
  batch.Commit();
}

// The hourglass is shown while the files are copied, also when one fails.
struct BusyPointer {
  explicit BusyPointer(AppState& state) : app(state) { app.host.SetBusy(true); }
  ~BusyPointer() { app.host.SetBusy(false); }
  AppState& app;
};

std::string CopyFiles(AppState& app, const CopyFolders& to, CopyMode mode) {
  BusyPointer busy(app);
  std::string copyFile;
  {
    OutputFolder top(to.target);
    CopyInto(top, app.Context.ProjectFilePath, kProjectFileName);
    copyFile = top.PathOf(kProjectFileName);
  }
  MakeFolder(to.faq);
  CopyFaqFolder(app, to.faq, mode);
  MakeFolder(to.html);
  CopyHtmlFolder(app, to.html, mode);
  ChangeCopiedKeys(app, copyFile, mode);
  return copyFile;
}

}  // namespace

std::optional<std::string> CopyProject(AppState& app, std::string_view folder, CopyMode mode) {
  const CopyFolders to = TargetFolders(WithTrailingSeparator(AbsolutePath(folder)));
  if (CopiesOntoItself(app.Context, to)) {
    app.host.ShowMessage("Can't copy a FAQ onto itself.", kProgramTitle);
    return std::nullopt;
  }
  if (!FolderExists(to.target) && !CreateFolders(to.target)) {
    RefuseUnmadeFolder(app, to.target);
    return std::nullopt;
  }
  std::string copyFile;
  if (!RunReported(app, kCopyProcedure, [&] { copyFile = CopyFiles(app, to, mode); })) {
    return std::nullopt;
  }
  return copyFile;
}

std::optional<std::string> CopyFAQ(AppState& app) {
  const Answer content =
      app.host.Ask("Copy structure AND content?", "Copy content?", Buttons::YesNoCancel);
  if (content == Answer::Cancel) return std::nullopt;
  const std::optional<std::string> folder =
      app.host.InputBox("Full path to new folder", "Copy FAQ", "", false);
  if (!folder || folder->empty()) return std::nullopt;
  const CopyMode mode = content == Answer::Yes ? CopyMode::Whole : CopyMode::StructureOnly;
  std::optional<std::string> copyFile = CopyProject(app, *folder, mode);
  if (copyFile) {
    app.host.ShowMessage("Your FAQ has been copied.  Please verify the settings.", kProgramTitle);
  }
  return copyFile;
}

}  // namespace tavrik
