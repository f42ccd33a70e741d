#include "ui/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace tavrik {

SingleInstance::SingleInstance(QString folder) : folder_(std::move(folder)) {
  if (folder_.isEmpty())
    folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder_.isEmpty()) folder_ = QDir::tempPath();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName() const { return QDir(folder_).filePath("tavrik.socket"); }

bool SingleInstance::AnotherInstanceRunning() {
  if (lock_) return false;  // this one already runs as the first
  auto lock = std::make_unique<QLockFile>(QDir(folder_).filePath("tavrik.lock"));
  // A lock left by a program that crashed names a process that is gone;
  // QLockFile takes such a lock over.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) {
    if (lock->error() == QLockFile::LockFailedError) return true;
    // The folder cannot hold a lock: rather run twice than not at all.
    return false;
  }
  lock_ = std::move(lock);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // The socket of a crashed program is still there; the lock says it is ours.
  QLocalServer::removeServer(ServerName());
  server_->listen(ServerName());
  return false;
}

}  // namespace tavrik
