/*
 * Reads the project's upload settings and turns them into the target a transfer connects to.
 * ReadUploadSettings only collects the four main values, and Complete tells whether all are filled
 * in. UploadTarget does the checking: it parses FTPSite, reads the remaining WebSite keys and
 * raises an AppError for a value it cannot use.
 */
#include "publish/upload_settings.h"

#include <charconv>

#include "core/app_error.h"
#include "core/app_state.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "publish/known_hosts.h"
#include "publish/scramble.h"

namespace tavrik {

namespace {

// Builds the error without throwing it; the caller throws. The text names key, value and rule, as
// in: WebSite/FTPSecurity is "SSL": it must be "TLS", "PLAIN" or empty.
AppError BadSetting(std::string_view key, std::string_view value, std::string_view rule) {
  return AppError(ErrorNumber::InvalidCall, "WebSite/" + std::string(key) + " is \"" +
                                                std::string(value) + "\": " + std::string(rule));
}

// Blanks around the value and letter case play no part, so " tls " means Required. An unknown word
// raises an error, because treating it as empty would quietly drop a demand for encryption.
FtpSecurity SecurityOf(std::string_view value) {
  const std::string upper = ToUpper(TrimBlanks(value));
  if (upper.empty()) return FtpSecurity::WhenOffered;
  if (upper == "TLS") return FtpSecurity::Required;
  if (upper == "PLAIN") return FtpSecurity::Never;
  throw BadSetting("FTPSecurity", value, "it must be \"TLS\", \"PLAIN\" or empty.");
}

// Out-of-range values are adjusted, not refused: 0 gives 2, 5 stays 5 and 12 gives 8.
int ConnectionsOf(int value) {
  if (value <= 0) return kDefaultConnections;
  return value > kMaxConnections ? kMaxConnections : value;
}

}  // namespace

bool UploadSettings::Complete() const {
  // Tests for emptiness only; whether FTPSite can be parsed shows later, in ParseServerAddress.
  return !FTPSite.empty() && !UserName.empty() && !Password.empty() && !UploadTo.empty();
}

UploadSettings ReadUploadSettings(AppState& app) {
  UploadSettings s;
  s.FTPSite = ProjectString(app, "WebSite", "FTPSite");
  s.UserName = ProjectString(app, "WebSite", "UserName");
  s.Password = ReadPassword(app);
  s.UploadTo = ProjectString(app, "WebSite", "UploadTo");
  return s;
}

void ShowMissingSettings(AppState& app) {
  app.host.ShowMessage(std::string("Missing FTPSite, UserName, Password or UploadTo information.") +
                           kCrLf + "Please click Settings and fill in this info.",
                       kProgramTitle);
}

ServerAddress ParseServerAddress(std::string_view ftpSite) {
  const std::string_view rule =
      "it must name a server, as in \"ftp.example.org\" or "
      "\"ftp.example.org:2121\".";
  ServerAddress address;
  const std::string trimmed = TrimBlanks(ftpSite);
  // Both this view and the port view below point into trimmed, which must therefore stay unchanged
  // until the function returns.
  std::string_view rest = trimmed;
  if (StartsWithNoCase(rest, "sftp://")) {
    address.scheme = "sftp";
    rest.remove_prefix(7);
  } else if (StartsWithNoCase(rest, "ftp://")) {
    rest.remove_prefix(6);
  }
  // The path goes first, so that an "@" or ":" inside it cannot be mistaken for a user name or
  // port mark.
  rest = rest.substr(0, rest.find('/'));
  // The last "@" counts, so a user name that contains one is dropped whole: "me@home@host" leaves
  // "host".
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
    rest.remove_prefix(at + 1);
  }
  std::string_view port;
  // Brackets keep the colons of an IPv6 address apart from the port's: "[::1]:2121" gives host
  // "::1" and port "2121".
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) throw BadSetting("FTPSite", ftpSite, rule);
    address.host = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) throw BadSetting("FTPSite", ftpSite, rule);
    if (!rest.empty()) port = rest.substr(1);
  } else if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
    address.host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (port.empty()) throw BadSetting("FTPSite", ftpSite, rule);
  } else {
    address.host = rest;
  }
  if (address.host.empty() || address.host.find_first_of(" \t") != std::string::npos) {
    throw BadSetting("FTPSite", ftpSite, rule);
  }
  if (!port.empty()) {
    int number = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The number must use up the whole text: "21x" stops at the "x" and is refused. A number too
    // large for an int sets ec.
    if (ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
      throw BadSetting("FTPSite", ftpSite, "its port must be a number from 1 to 65535.");
    }
    address.port = number;
  }
  return address;
}

TransferTarget UploadTarget(AppState& app, const UploadSettings& settings,
                            HostKeyQuestion trustNewHostKey) {
  const ServerAddress address = ParseServerAddress(settings.FTPSite);
  TransferTarget t;
  t.scheme = address.scheme;
  t.host = address.host;
  t.port = address.port;
  t.userName = settings.UserName;
  t.password = settings.Password;
  t.security = SecurityOf(ProjectString(app, "WebSite", "FTPSecurity"));
  const std::string caFile = ProjectString(app, "WebSite", "CAFile");
  if (!caFile.empty()) {
    // A relative path is appended to the project folder, so it does not depend on the directory
    // the program was started in.
    t.caFile = caFile.front() == kPathSeparator ? caFile : app.Context.ProjectDir + caFile;
  }
  t.knownHostsFiles = KnownHostsFiles(app.paths);
  t.trustNewHostKey = std::move(trustNewHostKey);
  t.connections = ConnectionsOf(ProjectInteger(app, "WebSite", "Connections"));
  return t;
}

HostKeyQuestion AskAboutNewHostKey(AppState& app) {
  // The returned question holds a reference to app and must not be called after app is gone.
  return [&app](const std::string& host, const std::string& fingerprint) {
    const std::string text = "The server " + host + " is not known yet." + kCrLf +
                             "Its key's SHA-256 fingerprint is " + fingerprint + kCrLf + kCrLf +
                             "Do you trust this server and record its key?";
    // Any answer other than Yes leaves the key untrusted.
    return app.host.Ask(text, kUnknownHostKeyTitle, Buttons::YesNo) == Answer::Yes;
  };
}

}  // namespace tavrik
