#include "project/cli_commands.h"

#include <cerrno>
#include <ostream>

#include "content/question_list.h"
#include "content/startup.h"
#include "content/status_report.h"
#include "core/app_error.h"
#include "core/app_state.h"
#include "core/case_paths.h"
#include "core/console_host.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/key_modifiers.h"
#include "core/paths.h"
#include "core/project_settings.h"
#include "core/tag_tables.h"
#include "core/text.h"
#include "generator/generation.h"
#include "generator/site_commands.h"
#include "project/default_files.h"

namespace tavrik {
namespace {

constexpr const char* kCliName = "tavrik-cli";

// Opens PROJECT as the windowed program opens a project file; a problem is
// shown as the program shows it.
bool OpenCliProject(AppState& app, const std::string& project) {
  const std::string problem = OpenProject(app, CliProjectFilePath(project));
  if (problem.empty()) return true;
  app.host.ShowMessage(problem, kProgramTitle);
  return false;
}

int NewProject(AppState& app, const std::string& target) {
  const std::string folder = WithTrailingSeparator(AbsolutePath(target));
  if (IsFileSystemRoot(folder)) {
    app.host.ShowMessage(
        std::string("Sorry, but you may not create a FAQ in the root folder of a drive.") + kCrLf +
            kCrLf + "Please create a folder to hold your FAQ.  Thank you.",
        kProgramTitle);
    return kCliStopped;
  }
  // Resetting an existing FAQ needs the questions the windowed program asks;
  // typing a command is no answer to them, so an existing FAQ is left alone.
  const std::string existingList = folder + "FAQ" + kPathSeparator + kQuestionListName;
  if (FileExists(existingList)) {
    app.host.ShowMessage(
        std::string("There's already a FAQ in this folder with existing questions and answers:") +
            kCrLf + ResolvePath(existingList) + kCrLf + kCrLf + "Tavrik has left it alone.",
        kProgramTitle);
    return kCliStopped;
  }
  const bool done = RunReported(app, "MakeNewFAQ", [&] {
    if (!CreateFolders(folder)) {
      const int failure = errno;
      throw ErrnoError(failure != 0 ? failure : EIO, folder);
    }
    ProjectContext& c = app.Context;
    c.ProjectDir = folder;
    c.FaqDir = folder + "FAQ" + kPathSeparator;
    c.QuestionListPath = c.FaqDir + kQuestionListName;
    WriteDefaultProjectFile(app);
    WriteStarterFiles(app);
    // As a new project opens: its settings loaded (which makes the HTML
    // folder) and its list read.
    ValidateSpecialFormats(app);
    ReadINI(app);
    QfileToList(app);
    app.ListIndex = app.List.empty() ? -1 : 0;
    c.FaqLoaded = true;
  });
  return done ? kCliDone : kCliStopped;
}

// The entry whose reference line is `ref`: spelled exactly so, else in
// another letter case (answer file names are matched that way); -1 if none.
int FindEntry(const EntryList& list, const std::string& ref) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].ReferenceLine == ref) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (EqualsNoCase(list[i].ReferenceLine, ref)) return static_cast<int>(i);
  }
  return -1;
}

int CreateSite(AppState& app, const CliRequest& request) {
  if (!OpenCliProject(app, request.target)) return kCliStopped;
  // Typing the command is the confirmation the Create button would ask for.
  if (!request.only)
    return MakeTemplateFAQ(app, ViewPrompt::Ask, GenerationScope::WholeSite) ? kCliDone
                                                                             : kCliStopped;

  const int index = FindEntry(app.List, *request.only);
  if (index < 0) {
    app.host.ShowMessage("There is no entry with the reference line " + *request.only + " in " +
                             app.Context.QuestionListPath,
                         kProgramTitle);
    return kCliStopped;
  }
  app.ListIndex = index;
  app.view->SelectionChanged();
  // The only-current mode is Create with Shift held, refusals included.
  KeyModifiers keys;
  keys.shift = true;
  return CreateCommand(app, keys) ? kCliDone : kCliStopped;
}

int StatusReport(AppState& app, const std::string& project) {
  if (!OpenCliProject(app, project)) return kCliStopped;
  return WriteStatusReport(app) ? kCliDone : kCliStopped;
}

}  // namespace

std::optional<CliRequest> ParseCliArguments(const std::vector<std::string>& args,
                                            std::string& problem) {
  problem.clear();
  CliRequest request;
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return request;
  }
  if (args.empty()) {
    problem = "a command is needed";
    return std::nullopt;
  }
  const std::string& command = args[0];
  if (command == "--version") {
    if (args.size() > 1) {
      problem = "--version takes no arguments";
      return std::nullopt;
    }
    request.command = CliCommand::Version;
    return request;
  }
  if (command == "new") {
    request.command = CliCommand::New;
  } else if (command == "create") {
    request.command = CliCommand::Create;
  } else if (command == "status") {
    request.command = CliCommand::Status;
  } else {
    problem = "unknown command '" + command + "'";
    return std::nullopt;
  }

  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (request.command == CliCommand::Create && arg == "--view") {
      request.view = true;
    } else if (request.command == CliCommand::Create && arg == "--only") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        problem = "--only needs the reference line of an entry";
        return std::nullopt;
      }
      request.only = args[++i];
    } else if (request.command == CliCommand::Create && arg.starts_with("--only=") &&
               arg.size() > 7) {
      request.only = arg.substr(7);
    } else {
      problem = "unknown option '" + arg + "' for " + command;
      return std::nullopt;
    }
  }
  const char* what = request.command == CliCommand::New ? "FOLDER" : "PROJECT";
  if (operands.size() != 1 || operands[0].empty()) {
    problem = command + " needs exactly one " + what;
    return std::nullopt;
  }
  request.target = operands[0];
  return request;
}

std::string CliUsage() {
  return "Usage: tavrik-cli new FOLDER\n"
         "       tavrik-cli create [--only REF] [--view] PROJECT\n"
         "       tavrik-cli status PROJECT\n"
         "       tavrik-cli --help | --version\n"
         "\n"
         "Commands:\n"
         "  new FOLDER       Make FOLDER (created when missing) a new FAQ project with the\n"
         "                   default project file, the page templates and a starter entry.\n"
         "  create PROJECT   Generate the project's web site into its HTML folder.\n"
         "    --only REF     Only the main page and the page of the entry whose reference\n"
         "                   line (answer file name without .TXT) is REF.\n"
         "    --view         Open the result in the browser when done.\n"
         "  status PROJECT   Write FAQ/Q-REPORT.TXT, which tells for every entry whether\n"
         "                   its page is up to date, and print it.\n"
         "\n"
         "PROJECT is a project folder or the path of its TAVRIK.TQA file.\n"
         "Messages are printed to standard error as \"Title: text\"; questions are\n"
         "answered No (or Cancel).\n"
         "\n"
         "Exit status: 0 when the command ran to its end, 1 when it stopped early with\n"
         "a message or an error report, 2 on a usage error.\n";
}

std::string CliProjectFilePath(std::string_view project) {
  if (FolderExists(project)) return JoinPath(project, kProjectFileName);
  return std::string(project);
}

int RunCliCommand(AppState& app, const CliRequest& request) {
  switch (request.command) {
    case CliCommand::New:
      return NewProject(app, request.target);
    case CliCommand::Create:
      return CreateSite(app, request);
    case CliCommand::Status:
      return StatusReport(app, request.target);
    case CliCommand::Help:
    case CliCommand::Version:
      break;
  }
  return kCliUsageError;
}

int TavrikCliMain(const std::vector<std::string>& args, std::string_view version, std::ostream& out,
                  std::ostream& err) {
  std::string problem;
  const std::optional<CliRequest> request = ParseCliArguments(args, problem);
  if (!request) {
    err << kCliName << ": " << problem << "\n\n" << CliUsage();
    return kCliUsageError;
  }
  if (request->command == CliCommand::Help) {
    out << CliUsage();
    return kCliDone;
  }
  if (request->command == CliCommand::Version) {
    out << kCliName << ' ' << version << '\n';
    return kCliDone;
  }
  ConsoleHost host(out, err);
  // The question at the end of a generation; everything else is answered No.
  if (request->view) host.SetAnswer("Done generating HTML", Answer::Yes);
  AppState app(host, AppPaths::ForThisProcess());
  return RunCliCommand(app, *request);
}

}  // namespace tavrik
