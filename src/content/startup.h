// Start-up and opening a project.
#pragma once

#include <string>

namespace tavrik {

struct AppState;

// Tells whether another instance of the program is already running, and
// hands a later start over to it.
class InstanceDetector {
 public:
  virtual ~InstanceDetector() = default;
  virtual bool AnotherInstanceRunning() = 0;
  // Asks the running instance to bring its window to the front and, when
  // `projectFile` is not empty, to open that project. Failures are silent:
  // the later start ends either way.
  virtual void HandOver(const std::string& projectFile) = 0;
};

// What start-up leaves to the windows: the main window, the main window
// with the new-FAQ wizard over it, or nothing (the program ends).
enum class StartupOutcome { ShowMainWindow, ShowNewFaqWizard, Exit };

// Asked when start-up found no project to open (Yes: the wizard starts).
extern const char* const kFirstTimeQuestion;

// The start-up sequence: switches from the application settings file, the
// single-instance rule, choosing and opening the project (command line,
// current folder, last project), the template and output folder warnings.
// Returns what is to be shown. A start that the
// single-instance rule ends is handed over to the running instance with the
// project its command line names. Reports under "Main".
StartupOutcome Main(AppState& app, InstanceDetector& instances, const std::string& commandLine);

// The project file a command line names, as a full path: a project folder's
// TAVRIK.TQA, or a path that contains ".TQA" (letter case ignored). Empty
// when it names neither.
std::string ProjectFileOfCommandLine(const std::string& commandLine);

// Opens the project that a later start of the program named (empty: none)
// with the checks of OpenProject; a problem is shown as start-up shows it.
// Reports under "Main".
void OpenProjectOfLaterStart(AppState& app, const std::string& projectFile);

// Opens the project of a project file path: empty text on success,
// "USER_CANCELED" for an empty path, else the problem found. Nothing of the
// current state changes on failure. Makes the project folder the process's
// current folder.
std::string OpenProject(AppState& app, std::string path);
// Empty text when the path names a usable project, else the problem.
std::string CheckProjectFolder(AppState& app, const std::string& path);
// The open-file dialog for a project file; empty text on Cancel.
std::string ChooseProjectFile(AppState& app);
// The "&Open FAQ ..." command.
void OpenFaqCommand(AppState& app);

// The "Always on top" box clicked (by the user or the program): stores
// APP/AlwaysOnTop, sets AlwaysOnTop and makes the main window topmost or not.
void SetAlwaysOnTop(AppState& app, bool checked);

// "Tavrik - " + title (or ProjectDir) + " - [Q:n H:m]", shown by the view.
std::string MainCaption(AppState& app);
void SetMainCaption(AppState& app);
void EnableEditButtons(AppState& app);
void DisableEditButtons(AppState& app);

// Writes MRU/Directory = ProjectDir when a project is open; failures ignored.
void StoreLastProject(AppState& app);

}  // namespace tavrik
