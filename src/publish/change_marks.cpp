/*
 * Keeps the upload records in a map from path to size, time, hash and remote path, which the
 * constructor loads and every write saves whole. Key shortens a path on its way into the map and
 * LocalPath restores it on the way out. IsChanged compares a file with its record and may leave a
 * hash behind for the RecordSent that follows the send. RecordSent and Forget write at once, while
 * a time refreshed by IsChanged only sets dirty_, so Save has to run at the end to keep it.
 */
#include "publish/change_marks.h"

#include <charconv>
#include <cstdio>

#include "core/content_hash.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr const char* kHeader = "Tavrik upload state 1";

// Tabs separate the fields and line breaks separate the records, so neither may appear raw in a
// path. The backslash is doubled so that UnescapePath can tell a real one from an escape.
std::string EscapePath(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::optional<std::string> UnescapePath(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    // A backslash at the very end has nothing to escape; the field is refused, and Load drops its
    // line.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  // The whole field must be a number: "12x" stops before the end and fails, as do an empty field
  // and a value too large for the type.
  return ec == std::errc() && ptr == end && !text.empty();
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  // The rest after the last tab is a field even when empty, so a line with four tabs gives five
  // fields.
  fields.push_back(line.substr(start));
  return fields;
}

std::string HashText(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

// The folder needs its trailing separator, as names are simply appended to it. statePath_ is built
// from the member projectDir_, since the parameter has been moved from by then.
ChangeMarks::ChangeMarks(std::string projectDir)
    : projectDir_(std::move(projectDir)), statePath_(projectDir_ + kUploadStateName) {
  Load();
}

std::string ChangeMarks::Key(const std::string& localPath) const {
  if (!projectDir_.empty() && localPath.starts_with(projectDir_)) {
    return localPath.substr(projectDir_.size());
  }
  return localPath;
}

std::string ChangeMarks::LocalPath(const std::string& key) const {
  // A key that starts with "/" belongs to a file outside the project folder, which Key stored in
  // full.
  return key.starts_with('/') ? key : projectDir_ + key;
}

void ChangeMarks::Load() {
  // No state file: nothing was sent yet.
  if (!GetFileInfo(statePath_)) return;
  const std::vector<std::string> lines = SplitLines(ReadFileBytes(statePath_));
  // With any other first line no record is taken, so every file counts as changed.
  if (lines.empty() || lines[0] != kHeader) return;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> f = SplitTabs(lines[i]);
    Record r;
    if (f.size() != 5 || !ParseNumber(f[0], r.size) || !ParseNumber(f[1], r.modifiedNs) ||
        !ParseNumber(f[2], r.hash, 16)) {
      continue;
    }
    std::optional<std::string> local = UnescapePath(f[3]);
    std::optional<std::string> remote = UnescapePath(f[4]);
    if (!local || !remote || local->empty()) continue;
    r.remotePath = std::move(*remote);
    // Should a path occur twice, the later line wins.
    records_[*local] = std::move(r);
  }
}

void ChangeMarks::Write() {
  std::string text = std::string(kHeader) + kCrLf;
  for (const auto& [key, r] : records_) {
    text += std::to_string(r.size) + '\t' + std::to_string(r.modifiedNs) + '\t' + HashText(r.hash) +
            '\t' + EscapePath(key) + '\t' + EscapePath(r.remotePath) + kCrLf;
  }
  // A lost state file costs a resend, never a wrong page: no sync.
  WriteFileAtomic(statePath_, text, Durability::Fast);
  dirty_ = false;
}

bool ChangeMarks::IsChanged(const std::string& localPath) {
  const std::optional<FileInfo> info = GetFileInfo(localPath);
  auto found = records_.find(Key(localPath));
  if (!info || found == records_.end()) return true;
  Record& r = found->second;
  if (r.size == info->size && r.modifiedNs == info->modifiedNs) return false;
  // A different size settles it without reading the file. Only an equal size with a new time costs
  // a hash: 1200 bytes against 1200 is hashed, 1201 against 1200 is not.
  if (r.size != info->size) return true;
  const std::uint64_t hash = HashFile(localPath);
  hashed_[localPath] = {*info, hash};
  if (hash != r.hash) return true;
  r.modifiedNs = info->modifiedNs;
  dirty_ = true;
  return false;
}

void ChangeMarks::RecordSent(const std::string& localPath, const std::string& remotePath) {
  const std::optional<FileInfo> info = GetFileInfo(localPath);
  if (!info) throw AppError(ErrorNumber::FileNotFound, "File not found: " + localPath);
  Record r;
  r.size = info->size;
  r.modifiedNs = info->modifiedNs;
  auto earlier = hashed_.find(localPath);
  // The earlier hash is reused only while the file's info still equals what IsChanged saw;
  // otherwise the file is read again.
  if (earlier != hashed_.end() && earlier->second.info == *info) {
    r.hash = earlier->second.hash;
  } else {
    r.hash = HashFile(localPath);
  }
  hashed_.erase(localPath);
  r.remotePath = remotePath;
  records_[Key(localPath)] = std::move(r);
  Write();
}

std::vector<SentFile> ChangeMarks::Missing() const {
  std::vector<SentFile> missing;
  for (const auto& [key, r] : records_) {
    const std::string local = LocalPath(key);
    if (!GetFileInfo(local)) missing.push_back({local, r.remotePath});
  }
  return missing;
}

void ChangeMarks::Forget(const std::string& localPath) {
  if (records_.erase(Key(localPath)) > 0) Write();
}

void ChangeMarks::Save() {
  if (dirty_) Write();
}

}  // namespace tavrik
