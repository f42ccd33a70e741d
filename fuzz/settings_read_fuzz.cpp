// The settings-file reader over any bytes: every key reads as a plain
// reading of the rules in core/ini_file.h finds it, line by line from the
// top, and as it does again from the file the document writes back.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ini_file.h"
#include "core/text.h"
#include "fuzz_support.h"

namespace {

using tavrik::TrimBlanks;

std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

bool Ignored(const std::string& trimmed) { return trimmed.empty() || trimmed[0] == ';'; }

// The name of a section header line, or nothing for any other line.
std::optional<std::string> HeaderName(const std::string& line) {
  const std::string trimmed = TrimBlanks(line);
  if (Ignored(trimmed) || trimmed[0] != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string::npos) return std::nullopt;
  return TrimBlanks(trimmed.substr(1, close - 1));
}

struct KeyLine {
  std::string key;
  std::string value;
};

std::optional<KeyLine> AsKeyLine(const std::string& line) {
  if (HeaderName(line)) return std::nullopt;
  const std::string trimmed = TrimBlanks(line);
  if (Ignored(trimmed)) return std::nullopt;
  const std::size_t eq = trimmed.find('=');
  if (eq == std::string::npos) return std::nullopt;
  KeyLine k{TrimBlanks(trimmed.substr(0, eq)), TrimBlanks(trimmed.substr(eq + 1))};
  if (k.key.empty()) return std::nullopt;
  const std::string& v = k.value;
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) {
    k.value = v.substr(1, v.size() - 2);
  }
  return k;
}

// A line as the rules see it: a header, a key line or neither, with its
// name folded for matching.
struct ReadLine {
  std::optional<std::string> header;
  std::optional<KeyLine> key;
  std::string folded;
};

std::vector<ReadLine> ParsedLines(std::string_view bytes) {
  std::vector<ReadLine> out;
  for (const std::string& line : Lines(bytes)) {
    ReadLine read{HeaderName(line), AsKeyLine(line), {}};
    if (read.header) read.folded = tavrik::FoldCase(*read.header);
    if (read.key) read.folded = tavrik::FoldCase(read.key->key);
    out.push_back(std::move(read));
  }
  return out;
}

// What each name reads, by the rules: the first header of a section
// counts, and in it the first line of a key before the next header of any
// name. Keyed by folded section and key name.
using Name = std::pair<std::string, std::string>;

std::map<Name, std::string> Readings(const std::vector<ReadLine>& lines) {
  std::map<Name, std::string> readings;
  std::set<std::string> seen;
  bool counting = false;
  std::string section;
  for (const ReadLine& line : lines) {
    if (line.header) {
      section = line.folded;
      counting = seen.insert(section).second;
    } else if (counting && line.key) {
      readings.emplace(Name{section, line.folded}, line.key->value);
    }
  }
  return readings;
}

std::optional<std::string> Lookup(const std::map<Name, std::string>& readings,
                                  const std::string& section, const std::string& key) {
  const auto it =
      readings.find({tavrik::FoldCase(TrimBlanks(section)), tavrik::FoldCase(TrimBlanks(key))});
  if (it == readings.end()) return std::nullopt;
  return it->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  const std::string_view bytes = fuzzing::AsText(data, size);
  const IniDocument doc = IniDocument::Parse(bytes);
  const std::string written = doc.Serialize();
  const IniDocument reread = IniDocument::Parse(written);
  if (reread.Serialize() != written) fuzzing::Mismatch();

  // Every section and key name the file spells, and the same in upper case
  // (names match whatever their letter case), plus a section of no name.
  const std::vector<ReadLine> lines = ParsedLines(bytes);
  const std::map<Name, std::string> readings = Readings(lines);
  std::set<std::string> sections = {""};
  std::set<std::string> keys;
  for (const ReadLine& line : lines) {
    if (line.header) sections.insert(*line.header);
    if (line.key) keys.insert(line.key->key);
  }
  const std::size_t limit = 12;
  auto upTo = [&](const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
      if (out.size() == limit) break;
      out.push_back(name);
      out.push_back(" " + ToUpper(name) + "\t");
    }
    return out;
  };
  for (const std::string& section : upTo(sections)) {
    for (const std::string& key : upTo(keys)) {
      const std::optional<std::string> value = doc.Get(section, key);
      if (value != Lookup(readings, section, key)) fuzzing::Mismatch();
      if (reread.Get(section, key) != value) fuzzing::Mismatch();
    }
  }
  return 0;
}
