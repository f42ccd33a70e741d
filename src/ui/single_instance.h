// One running program per user: a lock file and a local server in the
// user's runtime folder. A later start hands its project over to the
// running program through the server and ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

#include "content/startup.h"

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tavrik {

class SingleInstance : public InstanceDetector {
 public:
  // `folder` empty: the user's runtime folder.
  explicit SingleInstance(QString folder = QString());
  ~SingleInstance() override;

  // True when another program of this user holds the lock. Otherwise this
  // one takes it (and keeps it until it ends) and starts listening.
  bool AnotherInstanceRunning() override;

  // From a later start: tells the running program, waiting a second at
  // most for it to take the message.
  void HandOver(const std::string& projectFile) override;

  // In the running program: what to do with each later start's project
  // file (empty when it named none). Called from the event loop.
  void OnHandOver(std::function<void(const std::string&)> receive);

  // The local server's name, for a later instance to reach this one.
  QString ServerName() const;

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void(const std::string&)> receive_;
};

}  // namespace tavrik
