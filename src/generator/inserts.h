// Insert markers: "<!--INSERT:" + a file name + ":INSERT-->" in a template or
// page stands for the content of that file.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/project_files.h"

namespace tavrik {

class Host;

// How deep inserted files may insert further files. A marker that would go
// deeper (a file that inserts itself, directly or through others) is left in
// the text as it stands, an HTML comment, and expansion goes on after it.
inline constexpr int kMaxInsertDepth = 16;

// What one text may take in: inserted text in all, and inserts named by
// inserted files (the markers the text itself holds are not counted, they
// grow it only as far as it is long). A file that inserts itself more than
// once would otherwise double the text at every level. Past either limit
// the rest of the text stays as written.
inline constexpr std::size_t kMaxInsertedBytes = 64u << 20;
inline constexpr std::size_t kMaxNestedInserts = 10'000;

// The two limits of a text. Generation keeps the ones above; tests that
// need many runs past them may set smaller ones.
struct InsertLimits {
  std::size_t insertedBytes = kMaxInsertedBytes;
  std::size_t nestedInserts = kMaxNestedInserts;
};

// The inserts of one generation run. A name is used as a path as it stands
// (relative names against the current folder) and must lead inside the
// run's ReadScope; a file elsewhere is left out as a missing one is, and
// its message says why. A file at which a text ran past the limits is no
// longer expanded for the rest of the run: its markers stay as written.
// Each message is shown once per run.
class Inserts {
 public:
  Inserts(Host& host, const ReadScope& scope, InsertLimits limits = {});

  // The text with its insert markers expanded, letter case of the marker
  // texts ignored. The spaces around the name stay; a missing file gives
  // empty text. An opening marker with no closing marker after it raises
  // AppError 5.
  std::string ProcessInserts(std::string text);

 private:
  // What one text has taken in so far.
  struct Taken {
    std::size_t bytes = 0;
    std::size_t nested = 0;
  };
  // Where a name leads, and what its file holds, each read once in a run:
  // nothing can change the project while it runs, and the run keeps its
  // writes off every file it reads (ReadScope::OnFound).
  const ReadScope::Lookup& Look(const std::string& name);
  const std::string& Content(const std::string& path);
  // The content of the file `name` gives, into `content` (a view of what
  // the run keeps); false, and the file stopped for the run, when it would
  // take the text past the limits.
  bool Take(const std::string& name, bool nested, Taken& taken, std::string_view& content);
  void TellOnce(const std::string& text);

  Host& host_;
  const ReadScope& scope_;
  InsertLimits limits_;
  std::unordered_map<std::string, ReadScope::Lookup> looked_;
  std::unordered_map<std::string, std::string> contents_;  // by path as found
  std::set<std::string> told_;
  std::set<std::string> stopped_;
};

}  // namespace tavrik
