/*
 * Turns the words of a command line into one run of the program without its windows. TavrikCliMain
 * has ParseCliArguments build a request from them, answers help and version by itself, and for the
 * rest sets up a console host and an AppState and passes the request to RunCliCommand. The command
 * functions share that AppState: the project is opened into it first, and the later steps read its
 * context, entry list and selection. Their outcome is an exit status and a text, often a path,
 * which goes to standard output when the run succeeded.
 */
#include "project/cli_commands.h"

#include <ostream>

#include "content/startup.h"
#include "content/status_report.h"
#include "core/app_state.h"
#include "core/console_host.h"
#include "core/faq_entry.h"
#include "core/files.h"
#include "core/key_modifiers.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/generation.h"
#include "generator/site_commands.h"
#include "project/consolidate_faq.h"
#include "project/copy_faq.h"
#include "project/new_project.h"
#include "publish/upload.h"
#include "publish/upload_settings.h"

namespace tavrik {
namespace {

// Used for the prefix of usage errors and for the --version line; CliUsage spells the name out
// itself, so a change has to be made in both places.
constexpr const char* kCliName = "tavrik-cli";

// Opens PROJECT as the windowed program opens a project file; a problem is
// shown as the program shows it.
bool OpenCliProject(AppState& app, const std::string& project) {
  // An empty text from OpenProject means success; any other text is the message to show. The
  // caller must stop on false, as the steps after it work on the opened project.
  const std::string problem = OpenProject(app, CliProjectFilePath(project));
  if (problem.empty()) return true;
  app.host.ShowMessage(problem, kProgramTitle);
  return false;
}

// The path is read from the context after MakeNewProject has succeeded, so what gets printed is
// the project file as the program recorded it, not the folder as it was typed.
CliOutcome NewProject(AppState& app, const std::string& target) {
  if (!MakeNewProject(app, target)) return {kCliStopped, {}};
  return {kCliDone, app.Context.ProjectFilePath};
}

// The entry whose reference line is `ref`: spelled exactly so, else in
// another letter case (answer file names are matched that way); -1 if none.
int FindEntry(const EntryList& list, const std::string& ref) {
  // The exact spelling is looked for through the whole list before letter case is ignored. With
  // entries "Faq1" and "FAQ1" in that order, "FAQ1" finds the second one and "faq1" the first.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].ReferenceLine == ref) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (EqualsNoCase(list[i].ReferenceLine, ref)) return static_cast<int>(i);
  }
  return -1;
}

// Names the question list of the opened project, so it belongs after OpenCliProject.
void NoSuchEntry(AppState& app, const std::string& ref) {
  app.host.ShowMessage(
      "There is no entry with the reference line " + ref + " in " + app.Context.QuestionListPath,
      kProgramTitle);
}

// The whole site, or with --only the main page and that entry's page. True
// when the generation ran to its end.
bool Generate(AppState& app, const CliRequest& request) {
  // Typing the command is the confirmation the Create button would ask for.
  if (!request.only) return MakeTemplateFAQ(app, ViewPrompt::Ask, GenerationScope::WholeSite);

  // The search runs before the selection is touched: with no such entry the function returns with
  // ListIndex as it was, and nothing is generated.
  const int index = FindEntry(app.List, *request.only);
  if (index < 0) {
    NoSuchEntry(app, *request.only);
    return false;
  }
  // CreateCommand is given no entry; it works from the program's selection. The index is therefore
  // set first and the view told of it, as if the user had picked the entry in the list.
  app.ListIndex = index;
  app.view->SelectionChanged();
  // The only-current mode is Create with Shift held, refusals included.
  KeyModifiers keys;
  keys.shift = true;
  return CreateCommand(app, keys);
}

// The short circuit keeps Generate from running on a project that did not open. Either failure
// ends with an empty text, so no path is printed.
CliOutcome CreateSite(AppState& app, const CliRequest& request) {
  if (!OpenCliProject(app, request.target) || !Generate(app, request)) return {kCliStopped, {}};
  return {kCliDone, app.Context.IndexPath};
}

// The whole site's changed files (every file with --all), or with --only
// the page of that entry, as Upload with Shift sends it.
CliOutcome UploadSite(AppState& app, const CliRequest& request, const TransferFactory& transfers) {
  if (!OpenCliProject(app, request.target)) return {kCliStopped, {}};
  // Typing the command is the confirmation the Upload button would ask for.
  app.UploadAllFiles = request.all;
  // Stays Stopped when the reference line names no entry, because that branch assigns nothing; the
  // command then ends with kCliStopped.
  UploadEnd end = UploadEnd::Stopped;
  if (!request.only) {
    // Without --prune the choice is left to the AsSet mode. The branches for --only need not look
    // at prune, since TakeOptions refuses the two together.
    end = UploadAll(app, transfers, request.prune ? StaleFiles::Remove : StaleFiles::AsSet);
  } else if (const int index = FindEntry(app.List, *request.only); index < 0) {
    NoSuchEntry(app, *request.only);
  } else {
    // Same order as in Generate: the index, then the notice to the view, then the button's handler
    // with Shift held.
    app.ListIndex = index;
    app.view->SelectionChanged();
    KeyModifiers keys;
    keys.shift = true;
    end = UploadButtonMouseUp(app, keys, transfers);
  }
  // The text stays empty even on success, so an upload adds no path to standard output.
  return {end == UploadEnd::Done ? kCliDone : kCliStopped, {}};
}

CliOutcome StatusReport(AppState& app, const std::string& project) {
  if (!OpenCliProject(app, project) || !WriteStatusReport(app)) return {kCliStopped, {}};
  // The report itself is what the command prints.
  return {kCliDone, {}};
}

// Copies PROJECT into FOLDER; no question is asked: --structure chooses
// the copy without the content.
CliOutcome CopyProjectTo(AppState& app, const CliRequest& request) {
  if (!OpenCliProject(app, request.target)) return {kCliStopped, {}};
  // An empty optional means that the copy was not made; otherwise it holds the path to print.
  const std::optional<std::string> copy = CopyProject(
      app, request.destination, request.structure ? CopyMode::StructureOnly : CopyMode::Whole);
  if (!copy) return {kCliStopped, {}};
  return {kCliDone, *copy};
}

// Writes FAQ/WholeFAQ.TXT; the command line opens nothing.
CliOutcome Consolidate(AppState& app, const std::string& project) {
  if (!OpenCliProject(app, project)) return {kCliStopped, {}};
  const std::optional<Consolidated> done = ConsolidateProject(app);
  if (!done) return {kCliStopped, {}};
  return {kCliDone, done->path};
}

}  // namespace

namespace {

// Read by CommandNamed to find a command and by TakeOperands to name it in a message. Help and
// Version have no row because ParseCliArguments recognizes them by their dashes before it looks
// here; a bare "version" is an unknown command.
constexpr CliCommandName kCommandNames[] = {
    {"new", CliCommand::New},       {"create", CliCommand::Create},
    {"status", CliCommand::Status}, {"upload", CliCommand::Upload},
    {"copy", CliCommand::Copy},     {"consolidate", CliCommand::Consolidate},
};

// One row for each pair of command and option, so --only stands here twice. A row with a member
// pointer is a switch that sets that member to true. A null pointer marks an option with a value,
// which TakeOptions hands to TakeOnly; that function knows just the spelling "--only", so another
// option with a value needs handling of its own.
constexpr CliOption kOptions[] = {
    {CliCommand::Create, "--only", nullptr},
    {CliCommand::Create, "--view", &CliRequest::view},
    {CliCommand::Upload, "--all", &CliRequest::all},
    {CliCommand::Upload, "--only", nullptr},
    {CliCommand::Upload, "--trust-new-host", &CliRequest::trustNewHost},
    {CliCommand::Upload, "--prune", &CliRequest::prune},
    {CliCommand::Copy, "--structure", &CliRequest::structure},
};

// The comparison heeds letter case: "create" is found, "Create" is not.
std::optional<CliCommand> CommandNamed(const std::string& name) {
  for (const CliCommandName& c : kCommandNames) {
    if (name == c.name) return c.command;
  }
  return std::nullopt;
}

// The option of the request's command that `arg` gives ("--only=REF"
// included); nullptr when it is none of them.
const CliOption* OptionOf(const CliRequest& request, const std::string& arg) {
  for (const CliOption& o : kOptions) {
    // An option of another command is passed over and so ends as unknown: "--all" is accepted
    // after upload but not after create.
    if (o.command != request.command) continue;
    if (arg == o.name) return &o;
    // The form with "=" is for options with a value. A switch must match as a whole, so "--all=1"
    // matches no row.
    if (!o.flag && arg.starts_with(std::string(o.name) + "=")) return &o;
  }
  return nullptr;
}

// "--only REF" or "--only=REF" of create and upload, at args[i]; moves `i`
// past a separate value.
bool TakeOnly(CliRequest& request, const std::vector<std::string>& args, std::size_t& i,
              std::string& problem) {
  if (request.only) {
    problem = "--only may be given once";
    return false;
  }
  const std::string& arg = args[i];
  // "--only" alone takes the next argument, whatever it looks like, and moves the caller's index
  // so that the loop does not read it again; as the last argument it gives an empty value, refused
  // below. In the other form the 7 characters of "--only=" are cut off: "--only=FAQ1" gives
  // "FAQ1", and "--only=" gives the empty value too.
  std::string ref = arg == "--only" ? (i + 1 < args.size() ? args[++i] : "") : arg.substr(7);
  if (ref.empty()) {
    problem = "--only needs the reference line of an entry";
    return false;
  }
  request.only = std::move(ref);
  return true;
}

// The options after the command, and its operands in order.
bool TakeOptions(CliRequest& request, const std::vector<std::string>& args,
                 std::vector<std::string>& operands, std::string& problem) {
  bool optionsEnded = false;
  // Starts at 1 because args[0] is the command. Options and operands may then come in any order.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as operands; the empty one is refused later by
    // TakeOperands. After "--" everything is an operand, so "create -- -site" names a project
    // "-site".
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (const CliOption* option = OptionOf(request, arg); option && option->flag) {
      request.*(option->flag) = true;
    } else if (option) {
      if (!TakeOnly(request, args, i, problem)) return false;
    } else {
      problem = "unknown option '";
      problem.append(arg).append("' for ").append(args[0]);
      return false;
    }
  }
  // Checked after the loop, so that the pair is refused whichever of the two came first.
  if (request.prune && request.only) {
    problem = "--prune deletes what the whole site no longer has; it does not go with --only";
    return false;
  }
  return true;
}

bool TakeOperands(CliRequest& request, const std::vector<std::string>& operands,
                  std::string& problem) {
  // Copy is the one command with two operands, the project and then the destination. The others
  // share the check below and differ just in the word their message uses.
  if (request.command == CliCommand::Copy) {
    if (operands.size() != 2 || operands[0].empty() || operands[1].empty()) {
      problem = "copy needs a PROJECT and a FOLDER";
      return false;
    }
    request.target = operands[0];
    request.destination = operands[1];
    return true;
  }
  if (operands.size() != 1 || operands[0].empty()) {
    const char* what = request.command == CliCommand::New ? "FOLDER" : "PROJECT";
    for (const CliCommandName& c : kCommandNames) {
      if (c.command == request.command)
        problem = std::string(c.name) + " needs exactly one " + what;
    }
    return false;
  }
  request.target = operands[0];
  return true;
}

}  // namespace

// The span points at a constant table that lasts as long as the program, so callers may keep it.
std::span<const CliCommandName> CliCommandNames() { return kCommandNames; }

std::span<const CliOption> CliOptions() { return kOptions; }

// A request comes back with `problem` empty; nullopt comes back with `problem` saying why. Nothing
// is opened or written here, so a usage error leaves the disk as it was.
std::optional<CliRequest> ParseCliArguments(const std::vector<std::string>& args,
                                            std::string& problem) {
  problem.clear();
  // The help branch returns this request unchanged, so it relies on Help being the command a new
  // CliRequest starts with.
  CliRequest request;
  // Runs before any other check, so help wins over errors elsewhere in the line, and also over
  // "--" and over a value: "create --only -h" asks for help.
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
  const std::optional<CliCommand> named = CommandNamed(command);
  if (!named) {
    problem = "unknown command '" + command + "'";
    return std::nullopt;
  }
  // Must be set before the options are read, because OptionOf compares the rows of its table with
  // it.
  request.command = *named;
  std::vector<std::string> operands;
  if (!TakeOptions(request, args, operands, problem)) return std::nullopt;
  if (!TakeOperands(request, operands, problem)) return std::nullopt;
  return request;
}

// Printed on standard output for --help and after the problem on a usage error. The text is not
// built from kCommandNames and kOptions: a new row there needs its lines here.
std::string CliUsage() {
  return "Usage: tavrik-cli new FOLDER\n"
         "       tavrik-cli create [--only REF] [--view] PROJECT\n"
         "       tavrik-cli status PROJECT\n"
         "       tavrik-cli upload [--all] [--only REF] [--trust-new-host] [--prune] PROJECT\n"
         "       tavrik-cli copy [--structure] PROJECT FOLDER\n"
         "       tavrik-cli consolidate PROJECT\n"
         "       tavrik-cli --help | --version\n"
         "\n"
         "Commands:\n"
         "  new FOLDER       Make FOLDER (created when missing) a new FAQ project with the\n"
         "                   default project file, the page templates and a starter entry,\n"
         "                   and print the path of the project file. Where any of these\n"
         "                   files is already there, nothing is written.\n"
         "  create PROJECT   Generate the project's web site into its HTML folder and print\n"
         "                   the path of the main page.\n"
         "    --only REF     Only the main page and the page of the entry whose reference\n"
         "                   line (answer file name without .TXT) is REF.\n"
         "    --view         Open the result in the browser when done.\n"
         "  status PROJECT   Write FAQ/Q-REPORT.TXT, which tells for every entry whether\n"
         "                   its page is up to date, and print it.\n"
         "  upload PROJECT   Send the files of the HTML folder whose bytes changed since\n"
         "                   they were last sent to the server the project names\n"
         "                   (WebSite/FTPSite), printing each file on standard error.\n"
         "    --all          Every file, changed or not.\n"
         "    --only REF     Only the page of the entry whose reference line is REF.\n"
         "    --trust-new-host  Trust an SFTP server whose key is not known yet and\n"
         "                   record its key (without it, such a server is refused).\n"
         "    --prune        Then delete on the server the files Tavrik sent that are\n"
         "                   no longer in the HTML folder.\n"
         "  copy PROJECT FOLDER  Copy the project into FOLDER (created when missing): the\n"
         "                   project file and the files of its FAQ and HTML folders. The\n"
         "                   copy's title and heading begin with \"COPY OF \", its web\n"
         "                   pages go to its own HTML folder, and it has never been\n"
         "                   generated or uploaded. Prints the path of the copy's project\n"
         "                   file. FOLDER may not be the project's own folder or lie\n"
         "                   inside it.\n"
         "    --structure    Copy only the settings, the page templates and the pictures,\n"
         "                   style sheets, text and PDF files of the HTML folder; the copy\n"
         "                   gets one sample question instead of the content.\n"
         "  consolidate PROJECT  Write every question and answer into FAQ/WholeFAQ.TXT and\n"
         "                   print its path.\n"
         "  --help, -h       Print this text and exit (wherever it stands in the command\n"
         "                   line).\n"
         "  --version        Print the program's version and exit.\n"
         "\n"
         "PROJECT is a project folder or the path of its TAVRIK.TQA file.\n"
         "Messages are printed to standard error as \"Title: text\"; questions are\n"
         "printed so too, followed by the answer taken: \" [No]\" (or \" [Cancel]\").\n"
         "\n"
         "Exit status: 0 when the command ran to its end, 1 when it stopped early with\n"
         "a message or showed an error report, 2 on a usage error.\n";
}

// An existing folder stands for the project file inside it. Anything else, a path that does not
// exist included, is returned as given and left for OpenProject to judge.
std::string CliProjectFilePath(std::string_view project) {
  if (FolderExists(project)) return JoinPath(project, kProjectFileName);
  return std::string(project);
}

CliOutcome RunCliCommand(AppState& app, const CliRequest& request,
                         const TransferFactory& transfers) {
  switch (request.command) {
    case CliCommand::New:
      return NewProject(app, request.target);
    case CliCommand::Create:
      return CreateSite(app, request);
    case CliCommand::Status:
      return StatusReport(app, request.target);
    case CliCommand::Upload:
      return UploadSite(app, request, transfers);
    case CliCommand::Copy:
      return CopyProjectTo(app, request);
    case CliCommand::Consolidate:
      return Consolidate(app, request.target);
    // TavrikCliMain answers these two before it gets here; a direct caller that passes them gets
    // the usage error status.
    case CliCommand::Help:
    case CliCommand::Version:
      break;
  }
  return {kCliUsageError, {}};
}

int TavrikCliMain(const std::vector<std::string>& args, std::string_view version, std::ostream& out,
                  std::ostream& err, const TransferFactory& transfers) {
  std::string problem;
  const std::optional<CliRequest> request = ParseCliArguments(args, problem);
  if (!request) {
    err << kCliName << ": " << problem << "\n\n" << CliUsage();
    return kCliUsageError;
  }
  // Help and version are answered before a host or an AppState exists, so they need no project.
  if (request->command == CliCommand::Help) {
    out << CliUsage();
    return kCliDone;
  }
  if (request->command == CliCommand::Version) {
    out << kCliName << ' ' << version << '\n';
    return kCliDone;
  }
  // Declared before `app`, which is built on it, and so destroyed after it. The answers have to be
  // set before RunCliCommand, as the questions come up while the command runs.
  ConsoleHost host(out, err);
  // The question at the end of a generation; everything else is answered No.
  if (request->view) host.SetAnswer("Done generating HTML", Answer::Yes);
  if (request->trustNewHost) host.SetAnswer(kUnknownHostKeyTitle, Answer::Yes);
  host.ShowProgressLines(request->command == CliCommand::Upload);
  AppState app(host, AppPaths::ForThisProcess());
  CliOutcome outcome = RunCliCommand(app, *request, transfers);
  // An error report means that something the command was asked to do did
  // not get done, whichever step it came from and whether or not that step
  // went on afterwards.
  if (outcome.status == kCliDone && host.errorReports() > 0) outcome.status = kCliStopped;
  // Comes after the status may have been lowered: a create that ran to its end but showed one
  // error report returns kCliStopped and prints no path. A script can thus take a printed path as
  // a sign of success.
  if (outcome.status == kCliDone && !outcome.made.empty()) {
    out << outcome.made << '\n';
    out.flush();
  }
  return outcome.status;
}

}  // namespace tavrik
