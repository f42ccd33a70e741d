// Settings files (the project file and the application settings file) in
// INI form, parsed once and kept until the file changes on disk.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_error.h"
#include "core/files.h"

namespace tavrik {

// One parsed settings file. Lines are kept as they stand so that a write
// changes only the line it is about.
//
// Rules: section and key names match without regard to case; spaces and tabs
// around a key and its value are not part of them; a value that begins and
// ends with the same quotation mark is read without the two marks; lines that
// begin with ";" are comments; the first matching section and, inside it, the
// first matching key win. Values are read whole, however long.
class IniDocument {
 public:
  static IniDocument Parse(std::string_view bytes);

  // The raw stored value (line-break codes not yet turned back).
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the value in place, adds the key at the end of its section, or
  // adds the section at the end of the file. An empty value removes the key.
  // Returns false when nothing changed. Names that no line can hold so that
  // it reads back as the same entry raise AppError 5 and change nothing: a
  // key that is blank, begins with ";" or "[" or holds "=", a section that
  // holds "]", and either holding a line break.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes, every line ending with CR LF.
  std::string Serialize() const;
  bool Empty() const { return lines_.empty(); }

 private:
  struct Line {
    std::string text;
    // Folded section name for a header line; folded key for a key line.
    enum class Kind { Other, Section, Key } kind = Kind::Other;
    std::string name;
    std::string value;  // for key lines, unquoted and trimmed
  };
  static Line Classify(std::string text);
  void Reindex();
  // Index of the first section header whose name matches, or npos.
  std::size_t FindSection(const std::string& foldedSection) const;
  std::size_t FindKey(std::size_t sectionLine, const std::string& foldedKey) const;
  // Where a new key of the section starting at `sectionLine` goes.
  std::size_t InsertionPoint(std::size_t sectionLine) const;
  // Inserts a key line of the section whose header is line `header` before
  // line `at`, keeping the indexes in step.
  void InsertKeyLine(std::size_t header, std::size_t at, Line line);

  std::vector<Line> lines_;
  // folded section name -> index of its first header line
  std::map<std::string, std::size_t, std::less<>> sections_;
  // header line of a section's first occurrence -> folded key -> first line
  std::map<std::size_t, std::map<std::string, std::size_t, std::less<>>> keys_;
};

// Parsed settings files by path. A file is parsed again when its size,
// modification time or inode changes, so reading a key is cheap and always
// reflects the file.
class IniCache {
 public:
  // The raw value, or nothing when the file, section or key is missing.
  // Raises AppError when the file exists but cannot be read.
  std::optional<std::string> Read(std::string_view file, std::string_view section,
                                  std::string_view key);
  // Writes one key (empty value: removes it) and rewrites the file
  // atomically. A missing file is created unless the write would only remove
  // a key. Raises AppError on failure; the file then keeps its old content.
  void Write(std::string_view file, std::string_view section, std::string_view key,
             std::string_view value);
  void Forget(std::string_view file);

  // Between BeginBatch and EndBatch, writes change the parsed files only and
  // reads see those changes; EndBatch then rewrites each changed file once.
  // Batches nest; the outermost EndBatch writes. EndBatch raises the first
  // AppError after trying every file; a file that failed keeps its old
  // content and is read from disk again.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // False when the same failure (number and reason) was met before on the
  // same version of the same file: callers report an unreadable or
  // unwritable settings file once, not at every key they read or write.
  bool IsNewFailure(const AppError& error);

 private:
  struct Entry {
    std::optional<FileInfo> onDisk;  // the version parsed; nothing: no file
    bool dirty = false;              // changed in a batch, not yet written
    IniDocument doc;
  };
  void Store(const std::string& resolved, Entry& entry, IniDocument doc);
  int batchDepth_ = 0;
  // The entry of the file, parsed again when it changed on disk;
  // `resolvedPath` receives the path with its letter case resolved.
  Entry& Load(std::string_view file, std::string& resolvedPath);
  // The file's version, and in `resolvedPath` where it was found.
  std::optional<FileInfo> LookUp(std::string_view file, std::string& resolvedPath);
  std::map<std::string, Entry, std::less<>> files_;
  // path as asked for -> its letter-case variant on disk, so that a path
  // spelled otherwise does not cost a search of its folder on every read
  std::map<std::string, std::string, std::less<>> spellings_;
  struct Failure {
    ErrorNumber number;
    std::string reason;
    std::optional<FileInfo> onDisk;  // the file's version when it failed
    bool operator==(const Failure&) const = default;
  };
  std::map<std::string, Failure, std::less<>> failures_;  // by path
};

}  // namespace tavrik
