// The commands of tavrik-cli: reading its arguments and running new, create,
// status, upload, copy and consolidate on a project, headless.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "publish/ftp_upload.h"

namespace tavrik {

struct AppState;

enum class CliCommand { Help, Version, New, Create, Status, Upload, Copy, Consolidate };

struct CliRequest {
  CliCommand command = CliCommand::Help;
  // FOLDER of new, PROJECT of the other commands.
  std::string target;
  // copy: the FOLDER the project is copied into.
  std::string destination;
  // copy --structure: the settings, templates and pictures without the
  // content.
  bool structure = false;
  // create and upload --only REF: the reference line of the one entry to
  // generate or send.
  std::optional<std::string> only;
  // create --view: open the result when done.
  bool view = false;
  // upload --all: every file, changed or not, as Upload with Ctrl sends.
  bool all = false;
  // upload --trust-new-host: an SFTP server whose key is not known yet is
  // trusted, and its key recorded.
  bool trustNewHost = false;
  // upload --prune: files Tavrik sent that are gone here are deleted on the
  // server.
  bool prune = false;

  friend bool operator==(const CliRequest&, const CliRequest&) = default;
};

// The commands by name, in the order --help lists them. The arguments are
// read by this table, and every command in it has a line in --help.
struct CliCommandName {
  const char* name;
  CliCommand command;
};
std::span<const CliCommandName> CliCommandNames();

// The options of the commands, in the order --help lists them. A switch
// sets its `flag`; an option without one (--only) takes a value, as
// "--only REF" or "--only=REF". Every option in the table is shown in its
// command's line of --help.
struct CliOption {
  CliCommand command;
  const char* name;
  bool CliRequest::*flag;
};
std::span<const CliOption> CliOptions();

// Exit statuses of tavrik-cli.
inline constexpr int kCliDone = 0;
inline constexpr int kCliStopped = 1;  // ended early with a message or an error report
inline constexpr int kCliUsageError = 2;

// The request of the arguments (the program name not included). Nothing,
// with `problem` saying why, when they are not a valid command line.
std::optional<CliRequest> ParseCliArguments(const std::vector<std::string>& args,
                                            std::string& problem);

// The text of --help.
std::string CliUsage();

// The project file named by PROJECT: a folder's TAVRIK.TQA, or the path as
// given.
std::string CliProjectFilePath(std::string_view project);

// How a command ended: its exit status and the file it made that the
// program names on standard output when all went well (the project file of
// new and of copy's copy, the main page of create, the file consolidate
// writes; nothing for status, which prints its report).
struct CliOutcome {
  int status = kCliStopped;
  std::string made;
};

// Runs a command; every message goes through app.host.
// Upload sends through `transfers` (empty: the command-line FTP client).
CliOutcome RunCliCommand(AppState& app, const CliRequest& request,
                         const TransferFactory& transfers = {});

// The whole program: arguments to exit status, with messages and the
// upload's progress on `err` and --help, --version, reports and the file
// made on `out`. Any error report shown on the way makes the exit status
// kCliStopped.
int TavrikCliMain(const std::vector<std::string>& args, std::string_view version, std::ostream& out,
                  std::ostream& err, const TransferFactory& transfers = {});

}  // namespace tavrik
