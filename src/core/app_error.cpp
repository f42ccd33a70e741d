/*
 * Turns error numbers, errno values and exceptions in flight into AppError objects. ErrnoError
 * picks the number through ClassicNumberForErrno and attaches path and reason through OnFile;
 * CurrentExceptionAsAppError sends filesystem errors down the same way. The text of what() holds
 * number and description but neither path nor reason, which DescriptionAndDetail adds for the
 * user.
 */
#include "core/app_error.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "core/paths.h"

namespace tavrik {

namespace {

struct Classic {
  ErrorNumber number;
  std::string_view description;
};

// ApplicationDefined has to stay last, as ClassicDescription falls back on the last row for a
// number it does not find. The size must equal the number of rows: a spare row would be
// zero-filled and become that fallback, with an empty text.
constexpr std::array<Classic, 15> kClassic{{
    {ErrorNumber::InvalidCall, "Invalid procedure call or argument"},
    {ErrorNumber::Overflow, "Overflow"},
    {ErrorNumber::OutOfMemory, "Out of memory"},
    {ErrorNumber::SubscriptOutOfRange, "Subscript out of range"},
    {ErrorNumber::TypeMismatch, "Type mismatch"},
    {ErrorNumber::BadFileName, "Bad file name or number"},
    {ErrorNumber::FileNotFound, "File not found"},
    {ErrorNumber::DeviceIo, "Device I/O error"},
    {ErrorNumber::FileAlreadyExists, "File already exists"},
    {ErrorNumber::DiskFull, "Disk full"},
    {ErrorNumber::InputPastEnd, "Input past end of file"},
    {ErrorNumber::PermissionDenied, "Permission denied"},
    {ErrorNumber::PathFileAccess, "Path/File access error"},
    {ErrorNumber::PathNotFound, "Path not found"},
    {ErrorNumber::ApplicationDefined, "Application-defined or object-defined error"},
}};

std::string WhatText(ErrorNumber number, const std::string& description) {
  return "Error " + std::to_string(static_cast<int>(number)) + ": " + description;
}

}  // namespace

std::string_view ClassicDescription(ErrorNumber number) {
  for (const Classic& c : kClassic) {
    if (c.number == number) return c.description;
  }
  return kClassic.back().description;
}

AppError::AppError(ErrorNumber number)
    : AppError(number, std::string(ClassicDescription(number))) {}

// The base class is initialised before the members, so WhatText still reads the full description
// before it is moved into description_.
AppError::AppError(ErrorNumber number, std::string description)
    : std::runtime_error(WhatText(number, description)),
      code_(number),
      description_(std::move(description)) {}

AppError AppError::OnFile(ErrorNumber number, std::string path, std::string reason) {
  AppError error(number);
  error.path_ = std::move(path);
  error.reason_ = std::move(reason);
  return error;
}

// ErrorNumber has int as its fixed underlying type, so a number without an enumerator survives the
// cast and number() gives it back unchanged.
AppError AppError::Foreign(int number, std::string description) {
  return AppError(static_cast<ErrorNumber>(number), std::move(description));
}

std::string AppError::Detail() const {
  if (path_.empty()) return reason_;
  if (reason_.empty()) return path_;
  return path_ + ": " + reason_;
}

std::string AppError::DescriptionAndDetail() const {
  const std::string detail = Detail();
  return detail.empty() ? description_ : description_ + "\r\n" + detail;
}

ErrorNumber ClassicNumberForErrno(int err, bool missingFolder) {
  switch (err) {
    case ENOENT:
      return missingFolder ? ErrorNumber::PathNotFound : ErrorNumber::FileNotFound;
    case ENOTDIR:
      return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorNumber::PermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return ErrorNumber::DiskFull;
    case ENOMEM:
      return ErrorNumber::OutOfMemory;
    case EIO:
      return ErrorNumber::DeviceIo;
    default:
      return ErrorNumber::PathFileAccess;
  }
}

AppError ErrnoError(int err, const std::string& path) {
  bool missingFolder = false;
  if (err == ENOENT) {
    std::string folder = GetPathPart(path);
    struct stat st {};
    // For "/a/b.txt" with no folder "/a" this gives 76, with the folder there 53. A bare file name
    // has no folder part and stays 53. The stat call may change errno, which does no harm as err
    // was passed by value.
    missingFolder = !folder.empty() && (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode));
  }
  return AppError::OnFile(ClassicNumberForErrno(err, missingFolder), path, std::strerror(err));
}

// Call it from inside a catch block: rethrowing with no exception in flight ends the program. The
// handlers for derived types must stay ahead of std::exception, which would otherwise catch them
// and lose their number and path.
AppError CurrentExceptionAsAppError() {
  try {
    throw;
  } catch (const AppError& e) {
    return e;
  } catch (const std::filesystem::filesystem_error& e) {
    return ErrnoError(e.code().value(), e.path1().string());
  } catch (const std::bad_alloc&) {
    return AppError(ErrorNumber::OutOfMemory);
  } catch (const std::exception& e) {
    return AppError(ErrorNumber::PathFileAccess, e.what());
  } catch (...) {
    return AppError(ErrorNumber::PathFileAccess);
  }
}

}  // namespace tavrik
