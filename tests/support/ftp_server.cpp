/*
 * Turns FtpServerOptions into the command line of a Python script, runs that script through
 * PythonServer and reads back the log it writes. The constructor settles the served root first
 * because the arguments name it, and only then starts the process. Log, certificate and error
 * output share the object's own temporary folder. SilentServer and MakeCertificate use the same
 * script in other modes.
 */
#include "support/ftp_server.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace tavrik::testing {

namespace {

// The folder macro must end in a slash, since the file name is appended as it stands.
const std::string kScript = std::string(TAVRIK_TEST_SUPPORT_DIR) + "ftp_server.py";

std::string TlsWord(FtpServerTls tls) {
  switch (tls) {
    case FtpServerTls::Offered:
      return "offered";
    case FtpServerTls::Required:
      return "required";
    case FtpServerTls::None:
      break;
  }
  return "none";
}

std::string FailureWord(FtpServerFailure how) {
  switch (how) {
    case FtpServerFailure::ResetData:
      return "reset";
    case FtpServerFailure::Exit:
      return "exit";
    case FtpServerFailure::CloseControl:
      break;
  }
  return "close";
}

// The switches that take a number, when it is not the "off" value.
void AddNumbers(std::vector<std::string>& args, const FtpServerOptions& options) {
  // A negative value leaves the switch out. Where 0 means "off" it is turned into -1 here; for the
  // other switches 0 is a real value, so failAfterBytes = 0 is passed on as "--fail-after 0".
  const std::pair<const char*, long> numbers[] = {
      {"--delay-ms", options.replyDelayMs > 0 ? options.replyDelayMs : -1},
      {"--drop-after", options.dropDataAfter},
      {"--slow-data-ms", options.slowDataMs > 0 ? options.slowDataMs : -1},
      {"--busy-after", options.busyAfterFiles},
      {"--fail-after", options.failAfterBytes},
      {"--port", options.port > 0 ? options.port : -1},
  };
  for (const auto& [name, value] : numbers) {
    if (value >= 0) args.insert(args.end(), {name, std::to_string(value)});
  }
}

std::vector<std::string> ServerArgs(const TempDir& dir, const std::string& root,
                                    const FtpServerOptions& options) {
  std::vector<std::string> args = {"--root",     root,
                                   "--user",     std::string(FtpServer::kUser),
                                   "--log",      dir / "events",
                                   "--tls",      TlsWord(options.tls),
                                   "--cert",     dir / "cert.pem",
                                   "--fail-how", FailureWord(options.failHow)};
  AddNumbers(args, options);
  if (!options.refuseStor.empty()) args.insert(args.end(), {"--refuse-stor", options.refuseStor});
  if (!options.stallCommand.empty()) args.insert(args.end(), {"--stall", options.stallCommand});
  return args;
}

}  // namespace

FtpServer::FtpServer(const FtpServerOptions& options)
    : root_(options.root.empty() ? dir_.MakeFolder("root") : options.root) {
  // Callers append file names directly to root(), so "/tmp/x" becomes "/tmp/x/".
  if (!root_.ends_with('/')) root_ += '/';
  // A root named in the options may not exist yet; an existing folder is no error.
  std::filesystem::create_directories(root_);
  // The password travels in the environment, not among the arguments. process_ is declared last
  // and so destroyed first: the server is killed before dir_ goes.
  process_ = std::make_unique<PythonServer>(
      kScript, ServerArgs(dir_, root_, options),
      std::map<std::string, std::string>{{"TAVRIK_TEST_FTP_PASSWORD", std::string(kPassword)}},
      dir_ / "server.err");
}

// A snapshot of the log at this moment: events the server notes later need another call. A final
// line break adds no empty line.
std::vector<std::string> FtpServer::Events() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadBytes(dir_ / "events"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int FtpServer::CountEvents(std::string_view prefix) const {
  int n = 0;
  // The prefix is plain text, not a word: "LOGIN" counts logins with and without TLS, and an empty
  // prefix counts every line.
  for (const std::string& line : Events()) n += line.starts_with(prefix) ? 1 : 0;
  return n;
}

SilentServer::SilentServer()
    : process_(std::make_unique<PythonServer>(kScript, std::vector<std::string>{"--silent"},
                                              std::map<std::string, std::string>{},
                                              dir_ / "server.err")) {}

void MakeCertificate(const std::string& path) {
  if (RunPythonScript(kScript, {"--make-cert", path}) != 0) {
    throw std::runtime_error("could not make a certificate at " + path);
  }
}

std::vector<std::string> FilesContaining(const std::string& folder, std::string_view text) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Each file is read whole and compared as bytes. An empty `text` matches every regular file,
    // and the results come in directory order, unsorted.
    if (ReadBytes(entry.path().string()).find(text) != std::string::npos) {
      found.push_back(entry.path().string());
    }
  }
  return found;
}

}  // namespace tavrik::testing
