/*
 * Plays a server in memory: the sessions store and remove files directly in the ScriptedTransfer
 * that made them. Connect has to succeed before Send, and Close ends that state again. Because
 * files, records and scripted failures live in the shared object, they outlast each session, but
 * the object must outlive the factory function and its sessions, which only point back to it.
 */
#include "support/scripted_transfer.h"

#include <memory>

#include "core/files.h"

namespace tavrik::testing {

class ScriptedTransfer::Session : public Transfer {
 public:
  explicit Session(ScriptedTransfer& server) : server_(server) {}

  void Connect(const TransferTarget& target) override {
    server_.targets.push_back(target);
    if (server_.loginError) throw *server_.loginError;
    connected_ = true;
  }

  void Send(std::span<const TransferFile> files, const SendEvents& events) override {
    if (!connected_) throw AppError::Foreign(1, "not connected");
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (events.cancelled && events.cancelled()) return;
      if (events.starting) events.starting(i);
      const TransferFile& file = files[i];
      // A scripted failure comes after `starting` but before the file is stored: with files a, b,
      // c and an error for b, a stays on the server and b and c never arrive.
      auto failure = server_.sendErrors.find(file.remotePath);
      if (failure != server_.sendErrors.end()) throw failure->second;
      server_.files[file.remotePath] = ReadFileBytes(file.localPath);
      server_.sent.push_back(file.remotePath);
      if (events.sent) events.sent(i);
      if (server_.onSent) server_.onSent(i);
    }
  }

  void Remove(const std::string& remotePath) override {
    auto failure = server_.removeErrors.find(remotePath);
    if (failure != server_.removeErrors.end()) throw failure->second;
    server_.files.erase(remotePath);
    server_.removed.push_back(remotePath);
  }

  void Close() override {
    ++server_.closes;
    connected_ = false;
  }

 private:
  ScriptedTransfer& server_;
  bool connected_ = false;
};

TransferFactory ScriptedTransfer::Factory() {
  return [this](const TransferTarget&) -> std::unique_ptr<Transfer> {
    ++sessions;
    return std::make_unique<Session>(*this);
  };
}

}  // namespace tavrik::testing
