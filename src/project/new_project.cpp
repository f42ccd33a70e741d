#include "project/new_project.h"

#include <cerrno>

#include "content/question_list.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/project_settings.h"
#include "core/tag_tables.h"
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

// Writes the default files into the folder and opens the project there, as
// a project opens: its settings loaded (which makes the HTML folder) and its
// list read.
void WriteAndOpen(AppState& app, const std::string& folder) {
  if (!CreateFolders(folder)) {
    const int failure = errno;
    throw ErrnoError(failure != 0 ? failure : EIO, folder);
  }
  ProjectContext& c = app.Context;
  c.ProjectDir = folder;
  c.FaqDir = FaqFolderOf(folder);
  c.QuestionListPath = c.FaqDir + kQuestionListName;
  WriteDefaultProjectFile(app);
  WriteStarterFiles(app);
  ValidateSpecialFormats(app);
  ReadINI(app);
  QfileToList(app);
  app.ListIndex = app.List.empty() ? -1 : 0;
  c.FaqLoaded = true;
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
  return RunReported(app, "MakeNewFAQ", [&] { WriteAndOpen(app, folder); });
}

}  // namespace tavrik
