// One running program per user: a lock file and a local server in the
// user's runtime folder.
#pragma once

#include <QString>

#include <memory>

#include "content/startup.h"

class QLocalServer;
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

  // The local server's name, for a later instance to reach this one.
  QString ServerName() const;

 private:
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tavrik
