#include "content/startup.h"

#include <unistd.h>

#include "content/project_files.h"
#include "content/question_list.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/project_settings.h"
#include "core/settings.h"
#include "core/tag_tables.h"
#include "core/text.h"

namespace tavrik {

namespace {

void WarnIfTemplateMissing(AppState& app, const char* key, const char* line, bool onlyWhenSet) {
  const std::string value = ProjectString(app, "Templates", key);
  if (onlyWhenSet && value.empty()) return;
  if (ProjectFileExists(app, value)) return;
  app.host.ShowMessage(std::string("WARNING:") + kCrLf + kCrLf + line + kCrLf + value,
                       kProgramTitle);
}

void CheckOpenProjectFiles(AppState& app) {
  WarnIfTemplateMissing(app, "Main", "Main template file missing:", false);
  WarnIfTemplateMissing(app, "Answer", "Answer template file missing:", false);
  WarnIfTemplateMissing(app, "FullFAQ", "Full FAQ template file missing:", true);
  const std::string htmlDir = ProjectString(app, "IO", "HTMLDir");
  if (!htmlDir.empty() && !FolderExists(app.Context.HtmlDir)) {
    app.host.ShowMessage(
        std::string("WARNING:") + kCrLf + kCrLf + "HTML folder missing:" + kCrLf + htmlDir,
        kProgramTitle);
  }
}

// The single-instance rule for a start while another instance runs: true
// when this one is to run all the same (power-user mode, and the user says
// so).
bool LaunchAnotherInstance(AppState& app) {
  if (!app.Context.PowerUser) {
    app.host.ShowMessage(std::string("You may only start one instance of Tavrik unless you set "
                                     "Tavrik up for Pro Mode.") +
                             kCrLf + kCrLf +
                             "Please see the documentation for further instructions.",
                         kProgramTitle);
    return false;
  }
  return app.host.Ask(
             "Tavrik is already running.  Are you certain you want to launch another "
             "instance?",
             "Launch multiple copies of Tavrik?", Buttons::YesNo) == Answer::Yes;
}

// Opens the project file a command line named (empty: none); a problem is
// shown as it stands.
void OpenNamedProject(AppState& app, const std::string& projectFile) {
  if (projectFile.empty()) return;
  const std::string problem = OpenProject(app, projectFile);
  if (!problem.empty()) app.host.ShowMessage(problem, kProgramTitle);
}

// Nothing could be opened: a first-time user is offered the wizard that
// makes a FAQ. True when the answer is to start it.
bool AskFirstTime(AppState& app) {
  return app.host.Ask(kFirstTimeQuestion, kProgramTitle, Buttons::YesNo) == Answer::Yes;
}

}  // namespace

const char* const kFirstTimeQuestion =
    "If this is your first time using Tavrik, choose File, New FAQ Wizard and follow the steps "
    "from there to create your first FAQ.\r\n\r\nStart the New FAQ Wizard now?";

StartupOutcome Main(AppState& app, InstanceDetector& instances, const std::string& commandLine) {
  ProjectContext& c = app.Context;
  bool exitNow = false;
  bool startWizard = false;
  RunReported(app, "Main", [&] {
    c.FaqLoaded = false;
    c.DebugMode = false;
    const std::string debugging = AppSettingString(app, "App", "Debugging");
    if (debugging == "1") {
      c.DebugMode = true;
      app.host.ShowMessage("Debugging enabled", kProgramTitle);
    } else if (debugging == "0") {
      c.DebugMode = false;
    }
    c.PowerUser = false;
    const std::string power = AppSettingString(app, "App", "PowerUser");
    if (power == "1") c.PowerUser = true;

    if (instances.AnotherInstanceRunning() && !LaunchAnotherInstance(app)) {
      // The running one comes to the front, with the project this start
      // was given.
      instances.HandOver(ProjectFileOfCommandLine(commandLine));
      exitNow = true;
      return;
    }

    app.CommandLine = commandLine;
    DebugMessage(app, "Command line: " + app.CommandLine + kCrLf + "Current directory: " +
                          CurrentFolder() + kCrLf + "Project file: " + kProjectBaseName + ".TQA");

    if (!app.CommandLine.empty()) {
      OpenNamedProject(app, ProjectFileOfCommandLine(app.CommandLine));
    } else {
      OpenProject(app, CurrentFolder() + kProjectBaseName + ".TQA");
      const std::string last = AppSettingString(app, "MRU", "Directory");
      if (!c.FaqLoaded && !last.empty()) {
        const std::string problem =
            OpenProject(app, WithTrailingSeparator(last) + kProjectFileName);
        if (!problem.empty()) {
          app.host.ShowMessage(problem, kProgramTitle);
          WriteAppSetting(app, "MRU", "Directory", "");
        }
      }
      if (!c.FaqLoaded) startWizard = AskFirstTime(app);
    }

    if (c.FaqLoaded) CheckOpenProjectFiles(app);

    if (!c.FaqLoaded) {
      DisableEditButtons(app);
      app.view->SetProjectMenusEnabled(false);
      WriteLog(app, "No FAQ loaded on startup");
    }
  });
  if (exitNow) return StartupOutcome::Exit;
  return startWizard ? StartupOutcome::ShowNewFaqWizard : StartupOutcome::ShowMainWindow;
}

std::string ProjectFileOfCommandLine(const std::string& commandLine) {
  if (commandLine.empty()) return {};
  // A folder is taken as the project it holds, as tavrik-cli takes one.
  if (FolderExists(commandLine)) return JoinPath(AbsolutePath(commandLine), kProjectFileName);
  if (ContainsNoCase(commandLine, ".TQA")) return AbsolutePath(commandLine);
  return {};
}

void OpenProjectOfLaterStart(AppState& app, const std::string& projectFile) {
  RunReported(app, "Main", [&] { OpenNamedProject(app, projectFile); });
}

std::string CheckProjectFolder(AppState& app, const std::string& path) {
  const std::string folder = GetPathPart(path);
  if (!app.paths.ProgramDir.empty() &&
      EqualsNoCase(WithTrailingSeparator(AbsolutePath(folder)),
                   WithTrailingSeparator(AbsolutePath(app.paths.ProgramDir)))) {
    return "Can't open FAQ in same folder as Tavrik itself";
  }
  if (IsFileSystemRoot(folder)) return "FAQs aren't permitted in the root folder of a drive.";
  const bool projectFile = FileExists(path);
  if (projectFile && !FileExists(folder + "FAQ" + kPathSeparator + kProjectBaseName + ".TXT")) {
    return std::string("Missing ") + kProjectBaseName + ".TXT" + " file in " + folder + "FAQ" +
           kPathSeparator;
  }
  if (!projectFile)
    return std::string("Missing ") + kProjectBaseName + ".TQA" + " file in " + folder;
  return {};
}

namespace {

// Writes cut short by a crash or a kill leave hidden temporary files beside
// their targets; an hour on, no write of any copy of the program is still
// busy with one.
constexpr long long kStaleTemporaryAge = 60LL * 60;

void RemoveStaleTemporaryFiles(const ProjectContext& c) {
  for (const std::string* folder : {&c.ProjectDir, &c.FaqDir, &c.HtmlDir}) {
    if (!folder->empty()) RemoveStaleTemporaries(*folder, kStaleTemporaryAge);
  }
}

}  // namespace

std::string OpenProject(AppState& app, std::string path) {
  if (path.empty()) return "USER_CANCELED";
  // A relative path names a file of the current folder; the checks below
  // compare folders, so they see it in full.
  path = AbsolutePath(path);
  if (!EqualsNoCase(GetNamePart(path), kProjectFileName)) {
    app.host.ShowMessage(std::string("This is not a TAVRIK.TQA file") + kCrLf +
                             "Your Tavrik project file must be named TAVRIK.TQA",
                         kProgramTitle);
    path = GetPathPart(path) + kProjectFileName;
  }
  std::string problem = CheckProjectFolder(app, path);
  if (!problem.empty()) return problem;

  ProjectContext& c = app.Context;
  c.ProjectDir = GetPathPart(path);
  c.FaqDir = c.ProjectDir + "FAQ" + kPathSeparator;
  c.QuestionListPath = c.FaqDir + kProjectBaseName + ".TXT";
  c.ProjectFilePath = c.ProjectDir + kProjectBaseName + ".TQA";
  // Names "relative to the current folder" (templates, inserts) then mean
  // the project's own files.
  if (chdir(c.ProjectDir.c_str()) != 0) {
    // The folder passed its checks a moment ago; a failure here only means
    // relative names resolve against the old folder.
  }

  ValidateSpecialFormats(app);
  ReadINI(app);
  RemoveStaleTemporaryFiles(c);
  QfileToList(app);
  app.ListIndex = app.List.empty() ? -1 : 0;
  app.view->SelectionChanged();
  EnableEditButtons(app);
  app.view->SetProjectMenusEnabled(true);
  c.FaqLoaded = true;
  CountQuestions(app);
  SetMainCaption(app);
  return {};
}

std::string ChooseProjectFile(AppState& app) {
  FileDialogSpec request;
  request.open = true;
  request.defaultExt = "TQA";
  request.initialDir = app.Context.ProjectDir;
  request.fileName = kProjectFileName;
  request.title = "Select the folder and TAVRIK.TQA file for your FAQ";
  request.filter = "Tavrik files (*.TQA)|*.TQA";
  request.fileMustExist = true;
  request.hideReadOnly = true;
  auto chosen = app.host.ChooseFile(request);
  return chosen ? chosen->fileName : std::string();
}

void OpenFaqCommand(AppState& app) {
  app.view->SetMainWindowState(true, false);
  const bool wasOnTop = app.Context.AlwaysOnTop;
  if (wasOnTop) {
    app.view->SetOnTopChecked(false);
    SetAlwaysOnTop(app, false);
  }
  OpenProject(app, ChooseProjectFile(app));
  if (wasOnTop) {
    app.view->SetOnTopChecked(true);
    SetAlwaysOnTop(app, true);
  }
  app.view->SetMainWindowState(true, true);
}

void SetAlwaysOnTop(AppState& app, bool checked) {
  RunReported(app, "frmMain:chkOnTop_Click", [&] {
    // Without an open project there is no project file to keep the choice in.
    if (app.Context.FaqLoaded) WriteProjectSetting(app, "APP", "AlwaysOnTop", checked ? "1" : "0");
    app.Context.AlwaysOnTop = checked;
    app.view->ApplyTopmost(checked);
  });
}

std::string MainCaption(AppState& app) {
  std::string title;
  if (!app.Context.ProjectFilePath.empty()) title = ProjectString(app, "FAQ", "Title");
  if (title.empty()) title = app.Context.ProjectDir;
  return std::string(kProgramTitle) + " - " + title +
         " - [Q:" + std::to_string(app.HeldQuestionCount + app.ReleasedQuestionCount) +
         " H:" + std::to_string(app.HeldQuestionCount) + "]";
}

void SetMainCaption(AppState& app) {
  RunReported(app, "frmMAIN:SetMainCaption", [&] { app.view->SetCaption(MainCaption(app)); });
}

void EnableEditButtons(AppState& app) {
  RunReported(app, "frmMAIN:EnableEditButtons", [&] { app.view->SetEditButtonsEnabled(true); });
}

void DisableEditButtons(AppState& app) {
  RunReported(app, "frmMAIN:DisableEditButtons", [&] { app.view->SetEditButtonsEnabled(false); });
}

void StoreLastProject(AppState& app) {
  if (!app.Context.FaqLoaded) return;
  try {
    const std::string folder = app.paths.SettingsDir();
    if (!folder.empty() && !FolderExists(folder)) CreateFolders(folder);
    app.ini.Write(app.paths.AppSettingsPath, "MRU", "Directory",
                  EncodeSettingValue(app.Context.ProjectDir));
  } catch (...) {
    // The last project is a convenience; failing to remember it is not
    // worth a message on the way out.
  }
}

}  // namespace tavrik
