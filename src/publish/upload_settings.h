// The upload settings of the project file and the server they name.
//
// Keys (section WebSite unless said): FTPSite, UserName, Password (stored
// scrambled), UploadTo; FTPSecurity ("TLS", "PLAIN" or empty), CAFile (a
// PEM file, relative to the project folder unless absolute), Connections
// (1 to 8; missing or 0: 2). FTPSite is a host name with an optional port
// ("host", "host:2121", "[::1]:2121") and an optional scheme: "sftp://"
// uploads over SFTP, "ftp://" or none over FTP. A path or a user name
// written into it plays no part.
#pragma once

#include <string>
#include <string_view>

#include "publish/transfer.h"

namespace tavrik {

struct AppState;

inline constexpr int kDefaultConnections = 2;
inline constexpr int kMaxConnections = 8;

struct UploadSettings {
  std::string FTPSite;
  std::string UserName;
  std::string Password;  // clear
  std::string UploadTo;

  bool Complete() const;
};

// The four values, the password unscrambled.
UploadSettings ReadUploadSettings(AppState& app);
// "Missing FTPSite, UserName, Password or UploadTo information." and what
// to do about it (OK).
void ShowMissingSettings(AppState& app);

struct ServerAddress {
  std::string scheme = "ftp";
  std::string host;
  int port = 0;  // 0: the scheme's own
};
// The server of an FTPSite value. Raises AppError 5 naming the value when
// it names no host or a port that is not a number from 1 to 65535.
ServerAddress ParseServerAddress(std::string_view ftpSite);

// Where an upload connects and how: the server, the login, the security
// settings and the known-hosts files (~/.ssh/known_hosts, then Tavrik's own
// in its settings folder, where new keys are recorded). Raises AppError for
// a bad FTPSite or FTPSecurity.
TransferTarget UploadTarget(AppState& app, const UploadSettings& settings,
                            HostKeyQuestion trustNewHostKey);

// The question the windows ask about an SFTP server whose key is not known
// yet: Yes records the key.
inline constexpr const char* kUnknownHostKeyTitle = "Unknown host key";
HostKeyQuestion AskAboutNewHostKey(AppState& app);

}  // namespace tavrik
