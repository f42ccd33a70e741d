// The run-time error that travels up to the nearest procedure that reports
// errors: a classic error number, its description and, for a failure of the
// system on a file, the file and the system's reason.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrik {

// The classic run-time error numbers. Users and the diagnostics log see the
// numbers, so each keeps its value.
enum class ErrorNumber : int {
  InvalidCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  BadFileName = 52,
  FileNotFound = 53,
  DeviceIo = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEnd = 62,
  PermissionDenied = 70,
  PathFileAccess = 75,
  PathNotFound = 76,
  ApplicationDefined = 1004,
};

// The classic description of a number ("File not found" for FileNotFound).
std::string_view ClassicDescription(ErrorNumber number);

class AppError : public std::runtime_error {
 public:
  // An error with the classic description of its number.
  explicit AppError(ErrorNumber number);
  AppError(ErrorNumber number, std::string description);

  // A failure of the system on `path`: `reason` is the system's own text
  // for it ("No such file or directory").
  static AppError OnFile(ErrorNumber number, std::string path, std::string reason);
  // An error numbered by another system (a transfer library's own codes),
  // with that system's description.
  static AppError Foreign(int number, std::string description);

  ErrorNumber code() const { return code_; }
  int number() const { return static_cast<int>(code_); }
  const std::string& description() const { return description_; }
  // The file or folder the failure was on, and the system's reason; both
  // empty when the error is not about a file.
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  // path + ": " + reason, or the one that is known; empty when neither is.
  std::string Detail() const;
  // The description and, on a line of its own, Detail() when there is one:
  // what a report shows the user, so that they can act on it.
  std::string DescriptionAndDetail() const;

 private:
  ErrorNumber code_;
  std::string description_;
  std::string path_;
  std::string reason_;
};

// Maps an errno value onto the classic numbers. `missingFolder` tells an
// ENOENT whose folder is missing (76) from one whose file is missing (53).
ErrorNumber ClassicNumberForErrno(int err, bool missingFolder = false);

// The AppError for an errno value of an operation on `path`: its number,
// the path and the system's text for `err`. The folder of `path` is looked
// at to tell "Path not found" from "File not found".
AppError ErrnoError(int err, const std::string& path);

// Turns whatever exception is in flight into an AppError: AppError itself,
// filesystem errors through their errno, bad_alloc as "Out of memory", and
// anything else as a path/file access error with its message.
AppError CurrentExceptionAsAppError();

}  // namespace tavrik
