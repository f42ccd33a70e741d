// The state of one running program: the host, the open project and the
// process-wide switches. There are no hidden globals: every procedure takes
// the AppState it works on, and every test builds its own.
#pragma once

#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/date_time.h"
#include "core/faq_entry.h"
#include "core/host.h"
#include "core/ini_file.h"
#include "core/main_view.h"
#include "core/project_context.h"
#include "core/tag_tables.h"

namespace tavrik {

struct AppState {
  AppState(Host& hostRef, AppPaths appPaths);
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // Infrastructure.
  Host& host;
  AppPaths paths;
  IniCache ini;
  Clock clock;  // "now"; CurrentDateTime unless a test fixes it
  // The main window; points at `headlessView` until a window takes over.
  MainView* view;
  MainViewState headlessView;

  // The open project.
  ProjectContext Context;
  HtmlTagTable HtmlTags;
  std::vector<std::string> KnownPlaceholders;

  // The main window's question list and its selection (-1: none).
  EntryList List;
  int ListIndex = -1;
  int HeldQuestionCount = 0;
  int ReleasedQuestionCount = 0;
  // The question entries in list order, refreshed before generation and
  // editing.
  std::vector<QuestionRow> QuestionTable;

  // Process-wide switches and shared texts.
  std::string CommandLine;
  std::string EditMode;
  std::string EditAnyPath;
  std::string CurrentAnswerName;
  std::string CurrentAnswerPath;
  bool UploadAllFiles = false;
  bool CancelRequested = false;
  // The find window as a long operation (generation) found it; it is given
  // back in that state when the operation ends.
  bool FindWasVisible = false;
  bool FindWasEnabled = true;
  std::string FindText;
  std::string ReplaceText;
  bool MatchCase = false;

  // The selected entry, or nullptr when nothing is selected.
  FaqEntry* SelectedEntry();
  const FaqEntry* SelectedEntry() const;
  DateTime Now() const { return clock(); }
};

}  // namespace tavrik
