#include "project/new_project.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "content/startup.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/default_files.h"

namespace tavrik {
namespace {

std::string FaqFolderOf(const std::string& folder) { return folder + "FAQ" + kPathSeparator; }

void RefuseRoot(AppState& app) {
  app.host.ShowMessage(std::string("Sorry, but you may not create a FAQ in the root folder of a "
                                   "drive.") +
                           kCrLf + kCrLf + "Please create a folder to hold your FAQ.  Thank you.",
                       kProgramTitle);
}

void RefuseExisting(AppState& app, const std::vector<std::string>& existing) {
  std::string text = std::string("These files of a new FAQ are already in this folder:") + kCrLf;
  for (const std::string& path : existing) text += path + kCrLf;
  text += std::string(kCrLf) +
          "Tavrik has left them alone and made no new FAQ. Choose another folder, or move "
          "these files away first.";
  app.host.ShowMessage(text, kProgramTitle);
}

// What becomes of a FAQ that the chosen folder already holds.
enum class Content {
  Fresh,      // the default project file and the starter files
  Keep,       // the default project file; the list, answers and templates stay
  StartOver,  // the FAQ folder's files deleted, then as Fresh
};

// Deletes the regular files of the folder itself. Its subfolders stay, and so
// do links (the files they lead to are not the folder's to delete). A folder
// that is itself a link is refused rather than entered: what it leads to is
// not this project's. A missing folder has nothing to delete.
void DeleteFilesOf(const std::string& folder) {
  std::string path = ResolvePath(folder);
  while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
  struct stat folderStat {};
  if (::lstat(path.c_str(), &folderStat) != 0) {
    const int err = errno;
    if (IsMissingError(err)) return;
    throw ErrnoError(err, folder);
  }
  if (S_ISLNK(folderStat.st_mode)) {
    throw AppError::OnFile(ErrorNumber::PathFileAccess, folder,
                           "a symbolic link; Tavrik deletes no files through it");
  }
  // No folder, no files of it; the writes that follow say what is there.
  if (!S_ISDIR(folderStat.st_mode)) return;
  // Opened without following a link, so that one put there since the look
  // above is not entered either.
  const int dirFd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) throw ErrnoError(errno, folder);
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    const int err = errno;
    ::close(dirFd);
    throw ErrnoError(err, folder);
  }
  std::vector<std::string> files;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      files.emplace_back(entry->d_name);
    }
  }
  for (const std::string& name : files) {
    const std::string file = JoinPath(path, name);
    if (::unlinkat(dirFd, name.c_str(), 0) != 0 && !IsMissingError(errno)) {
      const int err = errno;
      ::closedir(dir);
      throw ErrnoError(err, file);
    }
    NoteEntryRemoved(file);
  }
  ::closedir(dir);
}

// The default project file over any old one, with HighFAQNum above every
// file number the FAQ folder may already use.
void WriteProjectFileKeepingContent(AppState& app) {
  WriteDefaultProjectFile(app);
  const std::size_t files = ListFolder(app.Context.FaqDir, "*", true).size();
  app.ini.Write(app.Context.ProjectFilePath, "IO", "HighFAQNum",
                IntToText(static_cast<long long>(files) + 2));
}

void WriteProjectFiles(AppState& app, Content content) {
  if (content == Content::Keep) {
    WriteProjectFileKeepingContent(app);
    return;
  }
  if (content == Content::StartOver) DeleteFilesOf(app.Context.FaqDir);
  WriteDefaultProjectFile(app);
  WriteStarterFiles(app);
}

// The one procedure behind both commands: writes the project into `folder`
// (created when missing) and opens it. While it writes, the context names
// the new project; a failure on the way gives the open project its paths
// back before the error travels on.
void MakeProjectIn(AppState& app, const std::string& folder, Content content) {
  ProjectContext previous = app.Context;
  try {
    if (!CreateFolders(folder)) {
      const int failure = errno;
      throw ErrnoError(failure != 0 ? failure : EIO, folder);
    }
    ProjectContext& c = app.Context;
    c.ProjectDir = folder;
    c.FaqDir = FaqFolderOf(folder);
    c.QuestionListPath = c.FaqDir + kQuestionListName;
    WriteProjectFiles(app, content);
  } catch (...) {
    app.Context = std::move(previous);
    throw;
  }
  const std::string problem = OpenProject(app, folder + kProjectFileName);
  if (!problem.empty()) throw AppError(ErrorNumber::PathFileAccess, problem);
}

bool MakeReported(AppState& app, const std::string& folder, Content content) {
  return RunReported(app, "MakeNewFAQ", [&] { MakeProjectIn(app, folder, content); });
}

void ExplainProjectFileName(AppState& app, const std::string& folder) {
  app.host.ShowMessage(std::string("Your Tavrik project file must be named TAVRIK.TQA") + kCrLf +
                           "Tavrik will rename it for you and create your new FAQ project as" +
                           kCrLf + folder + kProjectFileName,
                       kProgramTitle);
}

// Yes keeps the FAQ the folder holds, No starts over; nothing on Cancel.
std::optional<Content> AskAboutExistingFaq(AppState& app) {
  const std::string text =
      std::string("There's already a FAQ in this folder with existing questions and answers.") +
      kCrLf + kCrLf +
      "Do you want to reset your FAQ settings and keep the existing questions and answers, or "
      "do you want to delete these too?" +
      kCrLf + kCrLf + "Click Yes to keep the existing questions and answers." + kCrLf +
      "Click No to delete them and start over." + kCrLf +
      "Click Cancel to leave your existing FAQ alone.";
  switch (app.host.Ask(text, "Use existing Questions and Answers?", Buttons::YesNoCancel)) {
    case Answer::Yes:
      return Content::Keep;
    case Answer::No:
      return Content::StartOver;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<std::string> NewProjectFiles(std::string_view folder) {
  const std::string projectDir = WithTrailingSeparator(folder);
  const std::string faqDir = FaqFolderOf(projectDir);
  std::vector<std::string> files = {projectDir + DefaultProjectFileName()};
  for (const std::string& name : StarterFileNames()) files.push_back(faqDir + name);
  return files;
}

std::vector<std::string> ExistingNewProjectFiles(std::string_view folder) {
  std::vector<std::string> existing;
  for (const std::string& path : NewProjectFiles(folder)) {
    bool exists = false;
    std::string onDisk = ResolvePath(path, exists);
    if (exists) existing.push_back(std::move(onDisk));
  }
  return existing;
}

bool MakeNewProject(AppState& app, std::string_view target) {
  const std::string folder = WithTrailingSeparator(AbsolutePath(target));
  if (IsFileSystemRoot(folder)) {
    RefuseRoot(app);
    return false;
  }
  const std::vector<std::string> existing = ExistingNewProjectFiles(folder);
  if (!existing.empty()) {
    RefuseExisting(app, existing);
    return false;
  }
  return MakeReported(app, folder, Content::Fresh);
}

FileDialogSpec NewFaqDialogSpec(const AppState& app) {
  FileDialogSpec request;
  request.open = false;
  request.title = "Select or create a folder for your new FAQ";
  request.filter = "Tavrik files (*.TQA)|*.TQA";
  request.filterIndex = 1;
  request.defaultExt = "TQA";
  request.fileName = kProjectFileName;
  request.initialDir = app.Context.ProjectDir;
  request.fileMustExist = false;
  request.hideReadOnly = true;
  request.overwritePrompt = false;
  return request;
}

NewFaqResult MakeNewFAQ(AppState& app) {
  const std::optional<FileDialogResult> chosen = app.host.ChooseFile(NewFaqDialogSpec(app));
  if (!chosen || chosen->fileName.empty()) return NewFaqResult::Unchanged;
  const std::string path = AbsolutePath(chosen->fileName);
  const std::string folder = GetPathPart(path);
  if (IsFileSystemRoot(folder)) {
    RefuseRoot(app);
    return NewFaqResult::Unchanged;
  }
  const std::string name = chosen->fileTitle.empty() ? GetNamePart(path) : chosen->fileTitle;
  if (ToUpper(name) != kProjectFileName) ExplainProjectFileName(app, folder);

  Content content = Content::Fresh;
  if (FileExists(FaqFolderOf(folder) + kQuestionListName)) {
    const std::optional<Content> answer = AskAboutExistingFaq(app);
    if (!answer) return NewFaqResult::Unchanged;
    content = *answer;
  }
  return MakeReported(app, folder, content) ? NewFaqResult::Opened : NewFaqResult::Failed;
}

}  // namespace tavrik
