// A Transfer for tests: a pretend server that keeps what it was sent, records
// every call, and fails where the test tells it to. The planning gets it
// through Factory(), so the test keeps the object and looks at it afterwards.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/app_error.h"
#include "publish/ftp_upload.h"
#include "publish/transfer.h"

namespace tavrik::testing {

class ScriptedTransfer {
 public:
  // What the planning would get from MakeTransfer: a Transfer that works on
  // this object.
  TransferFactory Factory();

  // The server's files by remote path.
  std::map<std::string, std::string> files;
  // Remote paths in the order they arrived, over all sessions.
  std::vector<std::string> sent;
  std::vector<std::string> removed;
  std::vector<TransferTarget> targets;  // one per Connect
  int closes = 0;
  int sessions = 0;  // transfers made by the factory

  // Failures: the login, a send of that remote path (the file is not sent),
  // a removal of that remote path.
  std::optional<AppError> loginError;
  std::map<std::string, AppError> sendErrors;
  std::map<std::string, AppError> removeErrors;
  // Called after each file has arrived (its index in the files of that Send).
  std::function<void(std::size_t)> onSent;

 private:
  class Session;
};

}  // namespace tavrik::testing
