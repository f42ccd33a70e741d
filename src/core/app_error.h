// The run-time error that travels up to the nearest procedure that reports
// errors: a classic error number and its description.
#pragma once

#include <stdexcept>
#include <string>

namespace tavrik {

// Classic error numbers used across the program.
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrSubscriptOutOfRange = 9;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrDeviceIo = 57;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrInputPastEnd = 62;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;

class AppError : public std::runtime_error {
 public:
  AppError(int number, std::string description);
  // An error with the classic description of its number.
  explicit AppError(int number);

  int number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string description_;
};

// The classic description of an error number ("File not found" for 53).
std::string ClassicDescription(int number);

// Maps an errno value onto the classic numbers. `missingFolder` tells an
// ENOENT whose folder is missing (76) from one whose file is missing (53).
int ClassicNumberForErrno(int err, bool missingFolder = false);

// The AppError for an errno value of an operation on `path`; the folder of
// `path` is looked at to tell "Path not found" from "File not found".
AppError ErrnoError(int err, const std::string& path);

// Turns whatever exception is in flight into an AppError: AppError itself,
// filesystem errors through their errno, bad_alloc as "Out of memory", and
// anything else as a path/file access error with its message.
AppError CurrentExceptionAsAppError();

}  // namespace tavrik
