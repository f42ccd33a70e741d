// The settings-file writer: keys with any section, key and value bytes are
// written into a document (itself any bytes) the way INIWriteSetting writes
// them, and read back the way INIGetSettingString reads them. A value the
// format can hold reads back as it was written; any other reads back as the
// headers of core/settings.h and core/ini_file.h say. Names that cannot be
// stored are refused and change nothing; keys not written keep their values.
//
// Input: fields cut at 0x1F bytes: the document, then section, key and
// value of each write in turn.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/app_error.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text.h"
#include "fuzz_support.h"

namespace {

using tavrik::FindNoCase;
using tavrik::TrimBlanks;

bool InQuotes(std::string_view text) {
  return text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0];
}

// Every occurrence of `search` (letter case ignored) replaced, each search
// starting again at the top.
std::string ReplaceEvery(std::string text, std::string_view search, std::string_view by) {
  for (std::size_t at; (at = FindNoCase(text, search)) != std::string::npos;) {
    text.replace(at, search.size(), by);
  }
  return text;
}

// The value a read gives after the value was written, by the rules alone:
// an empty value removes the key; blanks at the ends are not part of a
// value, unless what they surround is in quotation marks of its own (the
// writer then adds a pair); line breaks are stored as codes and every code
// in the stored text reads back as a line break.
std::optional<std::string> ReadAfterWrite(std::string_view value) {
  if (value.empty()) return std::nullopt;
  const std::string trimmed = TrimBlanks(value);
  std::string stored;
  for (char c : InQuotes(trimmed) ? std::string(value) : trimmed) {
    stored += c == '\r' ? "%!CR!%" : c == '\n' ? "%!LF!%" : std::string(1, c);
  }
  return ReplaceEvery(ReplaceEvery(stored, "%!CR!%", "\r"), "%!LF!%", "\n");
}

// What the format holds as it is: not empty, no blanks at the ends unless
// quoted, and no "!CR!" or "!LF!" in any letter case. Any code the stored
// text holds where no line break was put has that middle in the value's
// own text: the only letters a code shares with a code beside it are its
// "%" signs.
bool Holdable(std::string_view value) {
  if (value.empty()) return false;
  const std::string trimmed = TrimBlanks(value);
  if (trimmed.size() != value.size() && !InQuotes(trimmed)) return false;
  return !tavrik::ContainsNoCase(value, "!CR!") && !tavrik::ContainsNoCase(value, "!LF!");
}

// Names that no line of the file can hold so that they read back as the
// same entry.
bool Unstorable(std::string_view section, std::string_view key) {
  const std::string s = TrimBlanks(section);
  const std::string k = TrimBlanks(key);
  auto has = [](std::string_view text, std::string_view any) {
    return text.find_first_of(any) != std::string_view::npos;
  };
  return k.empty() || k[0] == ';' || k[0] == '[' || has(k, "=\r\n") || has(s, "]\r\n");
}

using Name = std::pair<std::string, std::string>;

Name Folded(std::string_view section, std::string_view key) {
  return {tavrik::FoldCase(TrimBlanks(section)), tavrik::FoldCase(TrimBlanks(key))};
}

std::optional<std::string> Read(const tavrik::IniDocument& doc, const Name& name) {
  const std::optional<std::string> stored = doc.Get(name.first, name.second);
  if (!stored) return std::nullopt;
  return tavrik::DecodeSettingValue(*stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrik;
  const std::vector<std::string_view> fields = fuzzing::Fields(fuzzing::AsText(data, size), '\x1f');
  const IniDocument base = IniDocument::Parse(fields[0]);
  IniDocument doc = base;
  std::map<Name, std::optional<std::string>> written;
  std::set<Name> names;
  for (std::size_t i = 1; i + 2 < fields.size(); i += 3) {
    const std::string_view section = fields[i];
    const std::string_view key = fields[i + 1];
    const std::string_view value = fields[i + 2];
    if (Unstorable(section, key)) {
      // Refused, and the document left as it was.
      const std::string before = doc.Serialize();
      try {
        doc.Set(section, key, EncodeSettingValue(value));
      } catch (const AppError&) {
        if (doc.Serialize() != before) fuzzing::Mismatch();
        continue;
      }
      fuzzing::Mismatch();
    }
    try {
      doc.Set(section, key, EncodeSettingValue(value));
    } catch (const AppError&) {
      fuzzing::Mismatch();
    }
    const std::optional<std::string> expected = ReadAfterWrite(value);
    if (Holdable(value) && expected != value) fuzzing::Mismatch();
    const Name name = Folded(section, key);
    written[name] = expected;
    names.insert(name);
    if (Read(doc, name) != expected) fuzzing::Mismatch();
  }

  // Every name written, in every section written: as the writes left it,
  // as the document had it when not written, and the same from the file.
  const IniDocument reread = IniDocument::Parse(doc.Serialize());
  std::set<std::string> sections;
  std::set<std::string> keys;
  for (const Name& name : names) {
    sections.insert(name.first);
    keys.insert(name.second);
  }
  for (const std::string& section : sections) {
    for (const std::string& key : keys) {
      const Name name{section, key};
      const auto it = written.find(name);
      const std::optional<std::string> value = Read(doc, name);
      if (value != (it != written.end() ? it->second : Read(base, name))) fuzzing::Mismatch();
      if (Read(reread, name) != value) fuzzing::Mismatch();
    }
  }
  return 0;
}
