// The upload's change marks: a state file in the project folder records, for
// each local file Tavrik sent, its size, modification time and content hash
// at its last successful send, and the path it was sent to.
//
// Rules:
// - A file is changed when it has no record, or when its size or time
//   differ from the record and its content hash differs too. A file whose
//   time changed but whose bytes did not (a Create that rewrote it as it
//   was) is not changed; its record takes the new time, so that it is not
//   hashed again.
// - Each send is recorded at once and the state file rewritten atomically:
//   a cancel, an error or a crash later keeps what was sent.
// - Files inside the project folder are recorded by their path relative to
//   it, so a project that moves keeps its marks.
// - State file: the line "Tavrik upload state 1", then one line per file of
//   size, time in ns, hash (16 hex digits), local path and remote path,
//   separated by tabs; a tab, CR, LF or backslash in a path is written
//   "\t", "\r", "\n", "\\". Lines that cannot be read are dropped, so their
//   files count as changed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"

namespace tavrik {

inline constexpr const char* kUploadStateName = "UPLOAD.STATE";

struct SentFile {
  std::string localPath;  // as the caller names it
  std::string remotePath;
};

class ChangeMarks {
 public:
  // Reads ProjectDir + kUploadStateName; a missing file has no records.
  // Raises AppError when the file exists but cannot be read.
  explicit ChangeMarks(std::string projectDir);

  bool IsChanged(const std::string& localPath);
  // The file was sent whole to `remotePath`: records it and writes the
  // state file. Raises AppError.
  void RecordSent(const std::string& localPath, const std::string& remotePath);
  // The recorded files that no longer exist locally.
  std::vector<SentFile> Missing() const;
  // Drops the record and writes the state file. Raises AppError.
  void Forget(const std::string& localPath);
  // Writes the state file when records were refreshed since the last write.
  // Raises AppError.
  void Save();

  const std::string& statePath() const { return statePath_; }

 private:
  struct Record {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t hash = 0;
    std::string remotePath;
  };
  // A hash taken by IsChanged, kept for the RecordSent that follows.
  struct Hashed {
    FileInfo info;
    std::uint64_t hash = 0;
  };
  std::string Key(const std::string& localPath) const;
  std::string LocalPath(const std::string& key) const;
  void Load();
  void Write();

  std::string projectDir_;
  std::string statePath_;
  std::map<std::string, Record> records_;
  std::map<std::string, Hashed> hashed_;
  bool dirty_ = false;
};

}  // namespace tavrik
