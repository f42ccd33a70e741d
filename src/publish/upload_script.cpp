/*
 * Uploads the whole site by feeding a command script to the system's FTP client. UploadWithClient
 * asks its questions first, then has UploadScript build the lines twice: masked for the copy
 * KeepScriptCopy may keep, and clear for RunClient, which waits until the client exits. The client
 * takes its login answers and its commands from the same input, so the order of the lines matters.
 */
#include "publish/upload_script.h"

#include <cctype>
#include <chrono>
#include <thread>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/files.h"
#include "core/process.h"
#include "core/settings.h"
#include "core/text.h"
#include "publish/ftp_upload.h"
#include "publish/upload_list.h"

namespace tavrik {

namespace {

constexpr const char* kPasswordMask = "********";

// One word of a client command: blanks, quotation marks and backslashes
// are escaped so that the client takes them as part of it.
std::string ClientWord(std::string_view text) {
  std::string word;
  word.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '\\') word.push_back('\\');
    word.push_back(c);
  }
  return word;
}

// "*." + the type, each letter matching either case: the client's own
// wildcards follow the file system's letter case, the listing of the
// upload does not.
std::string AnyCasePattern(std::string_view type) {
  // "htm" becomes "*.[Hh][Tt][Mm]"; digits are added unchanged.
  std::string pattern = "*.";
  for (char c : type) {
    // The character functions are undefined for negative values, which a plain char above 127 can
    // have.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      pattern += '[';
      pattern += static_cast<char>(std::toupper(u));
      pattern += static_cast<char>(std::tolower(u));
      pattern += ']';
    } else {
      pattern += ClientWord(std::string_view(&c, 1));
    }
  }
  return pattern;
}

std::string OpenLine(const UploadSettings& settings) {
  const ServerAddress address = ParseServerAddress(settings.FTPSite);
  std::string line = "open " + address.host;
  // Port 0 means that FTPSite names none, and the client then uses its own default.
  // "ftp.example.org:2121" gives "open ftp.example.org 2121".
  if (address.port != 0) line += " " + std::to_string(address.port);
  return line;
}

// "mkdir" for each level of the server folder: the client goes on after a
// failed "cd", and would put the files of a new site in the wrong folder.
// A level that exists is only a refusal the client prints.
void MakeFolderLines(std::vector<std::string>& lines, std::string_view uploadTo) {
  // "/a//b/" gives "mkdir /a" and "mkdir /a/b"; "a/b" gives "mkdir a" and "mkdir a/b". The leading
  // slash is kept because it decides whether the path starts at the top or in the login folder.
  std::string path = uploadTo.starts_with('/') ? "/" : "";
  std::size_t start = 0;
  while (start < uploadTo.size()) {
    std::size_t end = uploadTo.find('/', start);
    if (end == std::string_view::npos) end = uploadTo.size();
    // Leading, doubled and trailing slashes make empty levels, which get no line.
    if (end > start) {
      if (!path.empty() && path.back() != '/') path += '/';
      path += uploadTo.substr(start, end - start);
      lines.push_back("mkdir " + ClientWord(path));
    }
    start = end + 1;
  }
}

bool ConfirmConnected(AppState& app) {
  if (ProjectString(app, "Upload", "ConnectWarning") != "1") return true;
  const std::string text = std::string("You must have a live internet connection to upload.") +
                           kCrLf + "If you've already established a connection, click OK." + kCrLf +
                           "Or establish a connection, then click OK." + kCrLf +
                           "Or click Cancel, then click U/L again after establishing a connection.";
  return app.host.Ask(text, "Are you connected?", Buttons::OKCancel) == Answer::OK;
}

// tnftp, else whatever "ftp" is; tnftp is kept from a ~/.netrc login, which
// would make the script's login lines commands.
std::vector<std::string> ClientCommand() {
  if (std::optional<std::string> tnftp = FindOnPath("tnftp")) return {*tnftp, "-N", "/dev/null"};
  if (std::optional<std::string> ftp = FindOnPath("ftp")) return {*ftp};
  throw AppError(ErrorNumber::FileNotFound,
                 "No command-line FTP client was found: install tnftp (or an \"ftp\" program)");
}

void KeepScriptCopy(AppState& app, const std::vector<std::string>& maskedLines) {
  const std::string copy = app.Context.ProjectDir + kScriptCopyName;
  if (ProjectInteger(app, "App", "DebugUpload") == 1) {
    WriteFileAtomic(copy, ScriptText(maskedLines));
  } else if (FileExists(copy)) {
    // With the setting off, a copy left by an earlier debug run is removed as well.
    RemoveFile(copy);
  }
}

void RunClient(AppState& app, const UploadSettings& settings, std::string script) {
  // The client starts before any window changes, so an AppError from ClientCommand leaves the
  // windows as they were.
  FedProcess client(ClientCommand(), std::move(script));
  app.host.PumpEvents();
  // Remembered so that a find window that was closed before the upload is not opened by it
  // afterwards.
  const bool findWasVisible = app.view->FindWindowVisible();
  app.view->SetMainWindowState(false, false);
  app.view->SetFindWindowState(false, false);
  app.host.ShowUploadingWindow("Uploading your FAQ to " + settings.UploadTo + " at " +
                               settings.FTPSite);
  app.host.PumpEvents();
  // Polling with short sleeps instead of a blocking wait lets the uploading window repaint while
  // the client works.
  while (!client.Poll()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    app.host.PumpEvents();
  }
  app.host.CloseUploadingWindow();
  app.view->SetMainWindowState(true, true);
  app.view->SetFindWindowState(findWasVisible, true);
  app.host.PumpEvents();
}

}  // namespace

std::vector<std::string> UploadScript(const UploadSettings& settings, const std::string& htmlDir,
                                      const std::vector<std::string>& types, bool deleteFirst,
                                      PasswordLine password) {
  // The user name and password answer the client's login prompts and are not command words, so
  // they go in without ClientWord's escaping. They must follow "open" directly, in this order.
  std::vector<std::string> lines = {
      OpenLine(settings),
      settings.UserName,
      password == PasswordLine::Clear ? settings.Password : kPasswordMask,
  };
  MakeFolderLines(lines, settings.UploadTo);
  // "binary" stops the client from converting line ends, which would damage images. "prompt"
  // switches off the question for each file; left on, "mdel" and "mput" would take the following
  // script lines as answers.
  lines.insert(lines.end(), {"cd " + ClientWord(settings.UploadTo), "binary", "prompt"});
  // Deleting comes before the first "mput", since afterwards it would remove the files just sent.
  if (deleteFirst) {
    for (const std::string& type : types) {
      lines.push_back("mdel *." + ToUpper(type));
      lines.push_back("mdel *." + FoldCase(type));
    }
  }
  // The "mput" patterns and the "put" names below carry no folder, so the client must be in the
  // HTML folder first.
  lines.push_back("lcd " + ClientWord(htmlDir));
  for (const std::string& type : types) lines.push_back("mput " + AnyCasePattern(type));
  for (const std::string& name : SiteFilesBesideTypes(htmlDir, types)) {
    lines.push_back("put " + ClientWord(name));
  }
  lines.push_back("bye");
  return lines;
}

std::string ScriptText(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its LF too, so that the client reads "bye" as a complete command.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool UploadWithClient(AppState& app, UploadSettings& settings,
                      const std::vector<std::string>& types) {
  // Runs before either script is built, so both are made from the settings as the prompt leaves
  // them.
  if (!AskForPasswordIfWanted(app, settings)) return false;
  const bool deleteFirst = ProjectString(app, "Upload", "Delete") == "1";
  const std::string& htmlDir = app.Context.HtmlDir;
  if (!ConfirmConnected(app)) return false;
  // Written before the client starts, so the copy exists even when no client is found.
  KeepScriptCopy(app, UploadScript(settings, htmlDir, types, deleteFirst, PasswordLine::Masked));
  RunClient(app, settings, ScriptText(UploadScript(settings, htmlDir, types, deleteFirst)));
  return true;
}

}  // namespace tavrik
