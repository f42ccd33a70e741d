#include "ui/single_instance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace tavrik {

namespace {

// A hand-over is this tag and the project file, each a QDataStream byte
// array.
constexpr char kOpenTag[] = "tavrik-open";
constexpr int kWaitMilliseconds = 1000;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

}  // namespace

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
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                   [this] { Accept(); });
  // The socket of a crashed program is still there; the lock says it is ours.
  QLocalServer::removeServer(ServerName());
  server_->listen(ServerName());
  return false;
}

void SingleInstance::HandOver(const std::string& projectFile) {
  QLocalSocket socket;
  socket.connectToServer(ServerName());
  if (!socket.waitForConnected(kWaitMilliseconds)) return;
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  out.setVersion(kStreamVersion);
  out << QByteArray(kOpenTag) << QByteArray::fromStdString(projectFile);
  socket.write(message);
  socket.waitForBytesWritten(kWaitMilliseconds);
  // Waits for what is still to be written.
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) {
    socket.waitForDisconnected(kWaitMilliseconds);
  }
}

void SingleInstance::OnHandOver(std::function<void(const std::string&)> receive) {
  receive_ = std::move(receive);
}

void SingleInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(socket); });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // What came with the connection is there already.
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

void SingleInstance::Read(QLocalSocket* socket) {
  QDataStream in(socket);
  in.setVersion(kStreamVersion);
  in.startTransaction();
  QByteArray tag;
  QByteArray projectFile;
  in >> tag >> projectFile;
  if (!in.commitTransaction()) return;  // the rest is still on its way
  socket->disconnectFromServer();
  if (tag == kOpenTag && receive_) receive_(projectFile.toStdString());
}

}  // namespace tavrik
