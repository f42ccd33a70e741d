// The state of one running program, in pieces: the services every procedure
// may use, the open project, the question list with its selection, the
// editor's session, the find window's memory, the upload's session and the
// wizard's opening screen. A procedure takes the piece it works on; AppState
// is all of them, so it can be passed wherever one piece is asked for.
// There are no hidden globals: every test builds its own AppState.
#pragma once

#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/date_time.h"
#include "core/edit_mode.h"
#include "core/faq_entry.h"
#include "core/host.h"
#include "core/ini_file.h"
#include "core/main_view.h"
#include "core/project_context.h"
#include "core/tag_tables.h"

namespace tavrik {

// The platform, the program's own files, the settings-file cache, the clock
// and the main window.
struct AppServices {
  AppServices(Host& hostRef, AppPaths appPaths);
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  Host& host;
  AppPaths paths;
  IniCache ini;
  Clock clock;  // "now"; CurrentDateTime unless a test fixes it
  // The main window; points at `headlessView` until a window takes over.
  MainView* view;
  MainViewState headlessView;

  DateTime Now() const { return clock(); }
};

// The open project: its paths and switches, its custom tags and the
// placeholder names its templates are normalised to.
struct ProjectState {
  ProjectContext Context;
  HtmlTagTable HtmlTags;
  std::vector<std::string> KnownPlaceholders;
  // The command line the program was started with: the project to open.
  std::string CommandLine;
};

// The main window's question list and its selection.
struct ListState {
  EntryList List;
  int ListIndex = -1;  // -1: nothing selected
  int HeldQuestionCount = 0;
  int ReleasedQuestionCount = 0;
  // The question entries in list order, refreshed before generation and
  // editing.
  std::vector<QuestionRow> QuestionTable;

  // The selected entry, or nullptr when nothing is selected.
  FaqEntry* SelectedEntry();
  const FaqEntry* SelectedEntry() const;
};

// What the answer editor or the heading and command dialog is open for.
struct EditSession {
  tavrik::EditMode EditMode = tavrik::EditMode::None;
  std::string EditAnyPath;  // the side file of EditMode::EditAny
  std::string CurrentAnswerName;
  std::string CurrentAnswerPath;
};

// The find window's texts, and its state as a long operation found it (it
// is given back in that state when the operation ends).
struct FindMemory {
  std::string FindText;
  std::string ReplaceText;
  bool MatchCase = false;
  bool FindWasVisible = false;
  bool FindWasEnabled = true;
};

// What one upload leaves for the next, for the life of the process.
struct UploadSession {
  // On: an upload sends every file, changed or not. Only the Upload button
  // sets it (Ctrl on, no key off); the menu command and the single-entry
  // upload keep what it last set.
  bool UploadAllFiles = false;
};

// Which screen the new-FAQ wizard opens at; the main window sets it before
// it opens the wizard. 0: the introduction; 1 to 4: that step; any other
// value: the introduction.
struct WizardSession {
  int WizardMode = 0;
};

struct AppState : AppServices,
                  ProjectState,
                  ListState,
                  EditSession,
                  FindMemory,
                  UploadSession,
                  WizardSession {
  AppState(Host& hostRef, AppPaths appPaths);
};

}  // namespace tavrik
