#include "core/ini_file.h"

#include <cerrno>

#include "core/app_error.h"
#include "core/case_paths.h"
#include "core/files.h"
#include "core/text.h"

namespace tavrik {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsQuoted(std::string_view value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
         value.back() == value.front();
}

std::string Unquote(std::string_view value) {
  if (IsQuoted(value)) return std::string(value.substr(1, value.size() - 2));
  return std::string(value);
}

// What goes after the "=" so that the value reads back as it was given.
std::string StoredForm(std::string_view value) {
  // A value never spills onto lines of its own, where it would read as
  // other keys or sections.
  std::string stored;
  stored.reserve(value.size());
  for (char c : value) {
    if (c == '\r') {
      stored += "%!CR!%";
    } else if (c == '\n') {
      stored += "%!LF!%";
    } else {
      stored.push_back(c);
    }
  }
  // A value in quotation marks of its own would lose them on reading;
  // another pair keeps them, and other INI readers strip just that pair too.
  if (IsQuoted(TrimBlanks(stored))) stored = '"' + stored + '"';
  return stored;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != kNone; }

// A line that holds something for the section: not blank, not a comment.
bool IsContentLine(std::string_view text) {
  std::string trimmed = TrimBlanks(text);
  return !trimmed.empty() && trimmed.front() != ';';
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  for (std::string& line : SplitLines(bytes)) doc.lines_.push_back(Classify(std::move(line)));
  doc.Reindex();
  return doc;
}

IniDocument::Line IniDocument::Classify(std::string text) {
  Line line;
  std::string trimmed = TrimBlanks(text);
  line.text = std::move(text);
  if (trimmed.empty() || trimmed.front() == ';') return line;
  if (trimmed.front() == '[') {
    std::size_t close = trimmed.find(']');
    if (close != std::string::npos) {
      line.kind = Line::Kind::Section;
      line.name = FoldCase(TrimBlanks(std::string_view(trimmed).substr(1, close - 1)));
      return line;
    }
  }
  std::size_t eq = trimmed.find('=');
  if (eq == std::string::npos) return line;
  std::string key = TrimBlanks(std::string_view(trimmed).substr(0, eq));
  if (key.empty()) return line;
  line.kind = Line::Kind::Key;
  line.name = FoldCase(key);
  line.value = Unquote(TrimBlanks(std::string_view(trimmed).substr(eq + 1)));
  return line;
}

void IniDocument::Reindex() {
  sections_.clear();
  keys_.clear();
  // Keys of a repeated section header never match: the first one wins.
  std::map<std::string, std::size_t, std::less<>>* current = nullptr;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == Line::Kind::Section) {
      bool first = sections_.try_emplace(line.name, i).second;
      current = first ? &keys_[i] : nullptr;
    } else if (line.kind == Line::Kind::Key && current) {
      current->try_emplace(line.name, i);
    }
  }
}

std::size_t IniDocument::FindSection(const std::string& foldedSection) const {
  auto it = sections_.find(foldedSection);
  return it == sections_.end() ? kNone : it->second;
}

std::size_t IniDocument::FindKey(std::size_t sectionLine, const std::string& foldedKey) const {
  auto section = keys_.find(sectionLine);
  if (section == keys_.end()) return kNone;
  auto it = section->second.find(foldedKey);
  return it == section->second.end() ? kNone : it->second;
}

std::size_t IniDocument::InsertionPoint(std::size_t sectionLine) const {
  // After the section's last real line, so that blank lines and comments
  // that set it apart from the next section stay below the new key.
  std::size_t last = sectionLine;
  for (std::size_t i = sectionLine + 1; i < lines_.size() && lines_[i].kind != Line::Kind::Section;
       ++i) {
    if (IsContentLine(lines_[i].text)) last = i;
  }
  return last + 1;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  std::size_t header = FindSection(FoldCase(TrimBlanks(section)));
  if (header == kNone) return std::nullopt;
  std::size_t line = FindKey(header, FoldCase(TrimBlanks(key)));
  if (line == kNone) return std::nullopt;
  return lines_[line].value;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string sectionName = TrimBlanks(section);
  std::string keyName = TrimBlanks(key);
  // Such names cannot be written so that they read back as the same entry.
  if (keyName.empty() || keyName.front() == ';' || keyName.front() == '[' ||
      keyName.find('=') != kNone || HasLineBreak(keyName) || HasLineBreak(sectionName) ||
      sectionName.find(']') != kNone) {
    throw AppError(ErrorNumber::InvalidCall);
  }
  const std::string foldedKey = FoldCase(keyName);
  std::size_t header = FindSection(FoldCase(sectionName));
  std::size_t keyLine = header == kNone ? kNone : FindKey(header, foldedKey);

  if (value.empty()) {
    if (keyLine == kNone) return false;
    // Every line of the key in its section goes, so that a later read
    // really gives the default rather than a forgotten duplicate.
    std::size_t end = header + 1;
    while (end < lines_.size() && lines_[end].kind != Line::Kind::Section) ++end;
    for (std::size_t i = end; i-- > header + 1;) {
      if (lines_[i].kind == Line::Kind::Key && lines_[i].name == foldedKey) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    Reindex();
    return true;
  }

  const std::string stored = StoredForm(value);
  if (keyLine != kNone) {
    Line& line = lines_[keyLine];
    // The key keeps its spelling and the spacing before the value.
    std::size_t valueStart = line.text.find_first_not_of(" \t", line.text.find('=') + 1);
    if (valueStart == std::string::npos) valueStart = line.text.size();
    Line updated = Classify(line.text.substr(0, valueStart) + stored);
    if (updated.value == line.value) return false;
    line = std::move(updated);
    return true;
  }

  Line newKey = Classify(keyName + "=" + stored);
  if (header == kNone) {
    header = lines_.size();
    lines_.push_back(Classify("[" + sectionName + "]"));
    keys_[header];
    sections_.try_emplace(lines_[header].name, header);
  }
  InsertKeyLine(header, InsertionPoint(header), std::move(newKey));
  return true;
}

void IniDocument::InsertKeyLine(std::size_t header, std::size_t at, Line line) {
  // The lines from `at` on move down by one, and with them the sections
  // that begin there (every key of the section itself lies above `at`).
  // Only those entries of the indexes change: a file that gains many keys
  // is not indexed again for each.
  for (auto& [name, index] : sections_) {
    if (index >= at) ++index;
  }
  std::vector<decltype(keys_)::node_type> moved;
  for (auto it = keys_.lower_bound(at); it != keys_.end();) {
    auto node = keys_.extract(it++);
    ++node.key();
    for (auto& [name, index] : node.mapped()) ++index;
    moved.push_back(std::move(node));
  }
  for (auto& node : moved) keys_.insert(std::move(node));
  keys_[header].try_emplace(line.name, at);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string IniDocument::Serialize() const {
  std::size_t total = 0;
  for (const Line& line : lines_) total += line.text.size() + 2;
  std::string out;
  out.reserve(total);
  for (const Line& line : lines_) {
    out += line.text;
    out += kCrLf;
  }
  return out;
}

std::optional<FileInfo> IniCache::LookUp(std::string_view file, std::string& resolvedPath) {
  const auto known = spellings_.find(file);
  if (known != spellings_.end()) {
    // The path as written wins as soon as it exists; until then the
    // spelling found last time is looked at before the folder is searched.
    std::optional<FileInfo> onDisk = GetFileInfo(file, resolvedPath, Spelling::AsWritten);
    if (!onDisk && IsMissingError(errno)) {
      onDisk = GetFileInfo(known->second, resolvedPath, Spelling::AsWritten);
      if (onDisk) return onDisk;
    }
    const int err = errno;
    spellings_.erase(known);
    errno = err;
    if (onDisk || !IsMissingError(err)) return onDisk;
  }
  std::optional<FileInfo> onDisk = GetFileInfo(file, resolvedPath);
  if (onDisk && resolvedPath != file) spellings_.emplace(std::string(file), resolvedPath);
  return onDisk;
}

IniCache::Entry& IniCache::Load(std::string_view file, std::string& resolvedPath) {
  const std::optional<FileInfo> onDisk = LookUp(file, resolvedPath);
  if (!onDisk && !IsMissingError(errno)) throw ErrnoError(errno, resolvedPath);

  auto it = files_.find(resolvedPath);
  // Changes waiting for the end of a batch win over the disk.
  if (it != files_.end() && (it->second.dirty || it->second.onDisk == onDisk)) return it->second;

  // The figures from before the read go with the content: if the file
  // changes meanwhile, the next look sees different figures and reads again.
  Entry fresh;
  fresh.onDisk = onDisk;
  if (onDisk) fresh.doc = IniDocument::Parse(ReadFileBytes(resolvedPath));
  Entry& slot = files_[resolvedPath];
  slot = std::move(fresh);
  return slot;
}

std::optional<std::string> IniCache::Read(std::string_view file, std::string_view section,
                                          std::string_view key) {
  std::string resolved;
  return Load(file, resolved).doc.Get(section, key);
}

void IniCache::Write(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view value) {
  std::string resolved;
  Entry& entry = Load(file, resolved);
  if (batchDepth_ > 0) {
    // A batch changes the parsed file itself: nothing reaches the disk
    // before its end, and a file whose end fails is read again.
    if (entry.doc.Set(section, key, value)) entry.dirty = true;
    return;
  }
  // A single write changes a copy: when the write fails, the cache still
  // holds what the file holds.
  IniDocument doc = entry.doc;
  if (!doc.Set(section, key, value)) return;
  Store(resolved, entry, std::move(doc));
}

void IniCache::Store(const std::string& resolved, Entry& entry, IniDocument doc) {
  WriteFileAtomic(resolved, doc.Serialize(), Durability::Synced);
  std::optional<FileInfo> onDisk = GetFileInfo(resolved);
  if (!onDisk) {
    files_.erase(resolved);
    return;
  }
  entry.doc = std::move(doc);
  entry.dirty = false;
  entry.onDisk = onDisk;
}

void IniCache::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<std::string> dirty;
  for (const auto& [path, entry] : files_) {
    if (entry.dirty) dirty.push_back(path);
  }
  std::optional<AppError> first;
  for (const std::string& path : dirty) {
    auto it = files_.find(path);
    if (it == files_.end()) continue;
    try {
      IniDocument doc = it->second.doc;
      Store(path, it->second, std::move(doc));
    } catch (const AppError& e) {
      if (!first) first = e;
      files_.erase(path);
    }
  }
  if (first) throw *first;
}

bool IniCache::IsNewFailure(const AppError& error) {
  if (error.path().empty()) return true;
  Failure now{error.code(), error.reason(), GetFileInfo(error.path())};
  auto [it, added] = failures_.try_emplace(error.path(), now);
  if (added) return true;
  if (it->second == now) return false;
  it->second = std::move(now);
  return true;
}

void IniCache::Forget(std::string_view file) {
  std::string asked(file);
  files_.erase(asked);
  files_.erase(ResolvePath(asked));
  spellings_.erase(asked);
}

}  // namespace tavrik
