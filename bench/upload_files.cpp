// Sends every file of a folder to an FTP server on 127.0.0.1 through
// CurlTransfer, as an upload of a whole site does (bench/upload times it).
//   bench_upload_files PORT CONNECTIONS LOCALDIR REMOTEDIR
// The user is "tavrik"; the password comes from TAVRIK_BENCH_FTP_PASSWORD so
// that it shows in no process list.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/app_error.h"
#include "publish/curl_transfer.h"

namespace {

std::vector<tavrik::TransferFile> FilesOf(const std::string& folder, const std::string& remote) {
  std::vector<tavrik::TransferFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files.push_back({entry.path().string(), "/" + remote + "/" + entry.path().filename().string()});
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.localPath < b.localPath; });
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  const char* password = std::getenv("TAVRIK_BENCH_FTP_PASSWORD");
  if (argc != 5 || !password) {
    std::cerr << "usage: TAVRIK_BENCH_FTP_PASSWORD=... bench_upload_files PORT CONNECTIONS "
                 "LOCALDIR REMOTEDIR\n";
    return 2;
  }
  tavrik::TransferTarget target;
  target.host = "127.0.0.1";
  target.port = std::atoi(argv[1]);
  target.connections = std::atoi(argv[2]);
  target.userName = "tavrik";
  target.password = password;
  target.security = tavrik::FtpSecurity::Never;
  try {
    const auto files = FilesOf(argv[3], argv[4]);
    tavrik::CurlTransfer transfer;
    transfer.Connect(target);
    transfer.Send(files, {});
    transfer.Close();
  } catch (const tavrik::AppError& e) {
    std::cerr << "Error " << e.number() << ": " << e.description() << "\n";
    return 1;
  }
  return 0;
}
