#include "core/app_error.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <sys/stat.h>

#include "core/paths.h"

namespace tavrik {

AppError::AppError(int number, std::string description)
    : std::runtime_error("Error " + std::to_string(number) + ": " + description),
      number_(number),
      description_(std::move(description)) {}

AppError::AppError(int number) : AppError(number, ClassicDescription(number)) {}

std::string ClassicDescription(int number) {
  switch (number) {
    case 5: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrOutOfMemory: return "Out of memory";
    case kErrSubscriptOutOfRange: return "Subscript out of range";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrDeviceIo: return "Device I/O error";
    case 58: return "File already exists";
    case kErrDiskFull: return "Disk full";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

int ClassicNumberForErrno(int err, bool missingFolder) {
  switch (err) {
    case ENOENT: return missingFolder ? kErrPathNotFound : kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return kErrDiskFull;
    case ENOMEM: return kErrOutOfMemory;
    case EIO: return kErrDeviceIo;
    default: return kErrPathFileAccess;
  }
}

AppError ErrnoError(int err, const std::string& path) {
  bool missingFolder = false;
  if (err == ENOENT) {
    std::string folder = GetPathPart(path);
    struct stat st {};
    missingFolder = !folder.empty() && (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode));
  }
  return AppError(ClassicNumberForErrno(err, missingFolder));
}

AppError CurrentExceptionAsAppError() {
  try {
    throw;
  } catch (const AppError& e) {
    return e;
  } catch (const std::filesystem::filesystem_error& e) {
    return ErrnoError(e.code().value(), e.path1().string());
  } catch (const std::bad_alloc&) {
    return AppError(kErrOutOfMemory);
  } catch (const std::exception& e) {
    return AppError(kErrPathFileAccess, e.what());
  } catch (...) {
    return AppError(kErrPathFileAccess);
  }
}

}  // namespace tavrik
