// File tests and whole-file reading and writing. Paths are resolved without
// regard to letter case (case_paths.h). Whole-file writes are atomic: a
// temporary file in the same folder is renamed over the target, so a failure
// leaves the old content in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/app_error.h"
#include "core/date_time.h"

namespace tavrik {

// Attribute bits, as the project formats count them.
inline constexpr int kAttrReadOnly = 1;
inline constexpr int kAttrHidden = 2;
inline constexpr int kAttrSystem = 4;
inline constexpr int kAttrFolder = 16;
inline constexpr int kAttrArchive = 32;

// How hard a write tries to reach the disk before it returns.
enum class Durability {
  // Files the user wrote or cannot recreate: synced before the rename, and
  // the folder after it.
  Synced,
  // Generated pages, which the next Create rebuilds: not synced, but still
  // given their name only when complete, so that a crash leaves the old
  // page or the new one.
  Fast,
};

// True when the path names an existing regular file that is not hidden (a
// name beginning with "."). False for an empty path, a folder, or a path that
// cannot be tested. The name is taken literally: "*" and "?" are characters
// of it, as they are for the read that follows. Never reports.
bool FileExists(std::string_view path);

// The answer of a file test, or the failure that kept the path from being
// tested. The caller decides whether to report it; the support routines'
// form titles the box with the routine's name
// (ReportRoutineError(host, "DirExists", *result.error)).
struct FileTest {
  bool value = false;
  std::optional<AppError> error;
};

// True when the folder exists (with or without trailing separator). A
// missing folder is no failure.
FileTest DirExists(std::string_view path);
// DirExists without the failure, for callers that only need the answer.
bool FolderExists(std::string_view path);

// True when all the given attribute bits are set on the file (read-only: no
// write permission; hidden: a name beginning with "."; system: never).
FileTest IsAttrSet(std::string_view path, int attributes);

enum class WriteAccess { Allowed, ReadOnly };
// Sets or clears read-only (the write permissions). The other attributes
// have no setting here: hidden would be a rename, and a file is never
// renamed behind the user's back. Nothing on success.
std::optional<AppError> SetFileAttr(std::string_view path, WriteAccess access);

// Gives an existing file the current time as its modification time; failures
// are ignored.
void TouchFile(std::string_view path);

// The whole content of the file, with one final CR LF removed. False and an
// empty text when the path ends with a separator or FileExists is false.
// Read failures raise AppError.
bool ReadWholeFile(std::string_view path, std::string& text);

// Replaces the file's content by the text with leading and trailing spaces
// removed, followed by CR LF. Raises AppError on failure.
void WriteTextFile(std::string_view path, std::string_view text,
                   Durability durability = Durability::Synced);

// The file's bytes exactly. Raises AppError (53 when missing).
std::string ReadFileBytes(std::string_view path);
// The file's bytes, or nothing when it does not exist or cannot be read.
std::optional<std::string> TryReadFileBytes(std::string_view path);

// The file's lines, split at CR LF, LF or CR (see SplitLines). Raises AppError.
std::vector<std::string> ReadLines(std::string_view path);

// The one whole-file writer: atomic replace, keeping the existing file's
// name spelling and permissions. Raises AppError (61 for a full disk).
void WriteFileAtomic(std::string_view path, std::string_view bytes,
                     Durability durability = Durability::Synced);

// Whether a file name is one WriteFileAtomic gives its temporary files:
// "." + the target's name + ".tmp" + 12 lower-case hexadecimal digits.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files that writes cut short by a crash or a kill
// left in `folder` (not below it): those whose last change is at least
// `ageSeconds` old, so that a write still in progress in another copy of
// the program is never touched. The number removed; never reports.
int RemoveStaleTemporaries(const std::string& folder, long long ageSeconds);

// Appends in place (only the diagnostics log does this). Raises AppError.
void AppendToFile(std::string_view path, std::string_view bytes);

// Deletes a file; true when it is gone afterwards (also when it never
// existed). Never reports.
bool RemoveFile(std::string_view path);
// Creates the folder's last level; true when it exists afterwards.
bool CreateFolder(std::string_view path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(std::string_view path);
// Copies a file over a target (atomically). Raises AppError.
void CopyFileTo(std::string_view from, std::string_view to);

// One version of a file: a write that changes the file changes one of these.
struct FileInfo {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // since the epoch
  std::uint64_t inode = 0;
  bool operator==(const FileInfo&) const = default;
};
// Nothing when the file cannot be looked at.
std::optional<FileInfo> GetFileInfo(std::string_view path);
// Whether a look at a path that does not exist as written also tries its
// letter-case variant.
enum class Spelling { AnyCase, AsWritten };
// The same, giving the path looked at; when there is nothing, errno tells
// why (IsMissingError: the file does not exist).
std::optional<FileInfo> GetFileInfo(std::string_view path, std::string& resolved,
                                    Spelling spelling = Spelling::AnyCase);
// True when the file exists and the program may write it.
bool IsWritableFile(std::string_view path);

// The modification time in local time, or nothing when the file is missing.
std::optional<DateTime> FileModified(std::string_view path);
// Compares modification times; nothing when either file is missing.
std::optional<int> CompareModified(std::string_view a, std::string_view b);

// Writing a generated site into one folder: the folder is read once, and
// each later write or removal costs what a plain write costs, with no look
// at the folder for other spellings of the name. Meant for a folder that
// nothing else writes into while it is in use.
//
// Rules of its writes:
// - A file that holds exactly the given bytes already (and may be written)
//   is left in place and only gets the current time.
// - A changed file is written beside its name and then takes the name's
//   place in one step, so a failed write (a full disk) leaves the old file
//   as it was. What stood at the name, a symbolic link or a read-only file
//   included, is replaced, never written through; a folder at the name is
//   an error. The replaced files' space is used again for the next
//   changed file, which keeps rewriting a large site as fast as writing it
//   anew; the one hidden file that holds it goes when the folder object
//   does.
// - A new name appears complete or not at all, even when the program is
//   killed while it writes.
// - A file marked with Protect is never replaced or removed, under any name
//   or link that leads to it.
class OutputFolder {
 public:
  explicit OutputFolder(std::string_view folder);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // The folder, resolved, with trailing separator.
  const std::string& folder() const { return folder_; }
  // The file of that name in the folder, in its existing spelling.
  std::string PathOf(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Marks the file at `path`, and the file a link there leads to, as one
  // that this folder's writes and removals must leave alone. A missing file
  // marks nothing.
  void Protect(std::string_view path);
  // True when the file is gone afterwards; false with errno set when it
  // could not be removed. Raises AppError 75 for a protected file.
  bool Remove(std::string_view name);
  // Raises AppError on failure, like WriteFileAtomic; 75 when the name is
  // taken by a folder or by a protected file.
  void Write(std::string_view name, std::string_view bytes, Durability durability);

 private:
  struct Identity {
    std::uint64_t device;
    std::uint64_t inode;
    bool operator<(const Identity& o) const {
      return device != o.device ? device < o.device : inode < o.inode;
    }
  };
  bool IsProtected(std::uint64_t device, std::uint64_t inode) const;
  // True when the regular file at `path` holds exactly `bytes`; it then
  // gets the current time.
  bool SameBytesTouched(const std::string& path, std::string_view bytes) const;
  void Replace(const std::string& path, std::string_view bytes, Durability durability);
  // A descriptor, open for writing, on the hidden file a changed file is
  // written into first: the replaced file of the last change when it can
  // be used again, else a new one.
  int OpenSpare();
  void DropSpare();

  std::string folder_;
  std::unordered_map<std::string, std::string> names_;  // folded name -> name
  std::vector<Identity> protected_;                     // sorted
  std::string spare_;                                   // the hidden file, when there is one
  unsigned newMode_ = 0;  // permissions a new file gets here; 0 until known
};

}  // namespace tavrik
