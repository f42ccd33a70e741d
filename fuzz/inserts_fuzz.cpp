// ProcessInserts over insert files written from the input, cycles and
// fan-out included. Every run must end with a text no longer than the
// input and the inserted-text limit allow, each message shown once, and
// AppError 5 as the only error. Where the insert rule as written ends well
// inside the limits (no deep nesting, little text), the result and the
// messages must be exactly those of the rule.
//
// The input is the text, then the contents of the files "a" to "f" of a
// scratch folder, separated by NUL bytes; a file without a part is
// removed. "%D" in the text and the contents stands for the scratch
// folder, so that markers can name its files; it also holds a folder "d",
// a hidden file ".h" and a link "out" to a file outside it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/project_files.h"
#include "core/app_error.h"
#include "core/files.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "generator/inserts.h"
#include "scratch_folder.h"

namespace {

using namespace tavrik;

constexpr std::string_view kOpening = "<!--insert:";
constexpr std::string_view kClosing = ":insert-->";
constexpr const char* kFileNames[] = {"a", "b", "c", "d/e", "f", "A"};
// The routine's limits, smaller than those of generation so that the many
// runs that reach them stay cheap: the rules there are the same, and the
// limits generation keeps have tests of their own.
constexpr InsertLimits kLimits{1u << 20, 4'000};

class Fixture {
 public:
  Fixture() {
    scratch_.Write("outside.txt", "outside");
    scratch_.Write("inserts/.h", "hidden");
    scratch_.Write("inserts/d/keep", "");
    scratch_.Link("inserts/out", "../outside.txt");
    folder_ = scratch_.path() + "inserts";
    for (std::size_t k = 0; k < std::size(kFileNames); ++k) {
      files_[k].path = folder_ + "/" + kFileNames[k];
      // Room enough that keeping a content allocates nothing in a run:
      // memory a run keeps would send libFuzzer looking for a leak.
      files_[k].written.reserve(kRoom);
      files_[k].content.reserve(kRoom);
    }
    scope_.emplace(std::vector<std::string>{folder_});
  }

  // Without trailing separator, as "%D" stands for it.
  const std::string& folder() const { return folder_; }
  const ReadScope& scope() const { return *scope_; }

  // File k of kFileNames with this content, or removed; written only when
  // it changes, which most runs do not.
  void SetFile(std::size_t k, std::optional<std::string_view> content) {
    File& file = files_[k];
    const std::string relative = std::string("inserts/") + kFileNames[k];
    if (!content) {
      if (file.present) scratch_.Remove(relative);
      file.present = false;
      return;
    }
    if (file.present && file.written == *content) return;
    scratch_.Write(relative, *content);
    file.written.assign(*content);
    ReadWholeFile(file.path, file.content);
    file.present = true;
  }

  // What reading the file at `path` gives, when it is one of kFileNames as
  // spelt there; nothing for any other path, which must then be read.
  const std::string* Content(const std::string& path) const {
    for (const File& file : files_) {
      if (file.present && file.path == path) return &file.content;
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kRoom = 1u << 20;
  struct File {
    std::string path;
    std::string written;  // the bytes of the file
    std::string content;  // as ReadWholeFile gives them
    bool present = false;
  };
  fuzzing::ScratchFolder scratch_;
  std::string folder_;
  std::array<File, std::size(kFileNames)> files_;
  std::optional<ReadScope> scope_;
};

std::string WithFolder(std::string_view text, const std::string& folder) {
  std::string out(text);
  for (std::size_t at = out.find("%D"); at != std::string::npos; at = out.find("%D", at)) {
    out.replace(at, 2, folder);
    at += folder.size();
  }
  return out;
}

class RecordingHost : public fuzzing::NullHost {
 public:
  void ShowMessage(const std::string& text, const std::string&) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// The insert rule as written: the first opening marker of the whole text
// and the first closing marker after it are cut out and the file's
// content takes the place of the name, again and again from the top. Each
// byte carries how deep in inserted content it came in, so that the rule
// is only followed as far as no limit of the routine can be near.
class LiteralInserts {
 public:
  explicit LiteralInserts(const Fixture& fixture) : fixture_(fixture) {}

  enum class Outcome { Done, Unclosed, GaveUp };

  Outcome Run(std::string text) {
    result = std::move(text);
    depths_.assign(result.size(), 0);
    for (int expansions = 0;; ++expansions) {
      if (expansions > kMaxExpansions || !Spend(result.size())) return Outcome::GaveUp;
      const std::string folded = FoldCase(result);
      const std::size_t open = folded.find(kOpening);
      if (open == std::string::npos) return Outcome::Done;
      const std::size_t close = folded.find(kClosing, open + kOpening.size());
      if (close == std::string::npos) return Outcome::Unclosed;
      const int depth = depths_[open] + 1;
      if (depth > kMaxModelledDepth) return Outcome::GaveUp;
      Expand(open, close, depth);
      if (inserted_ > kMaxModelledBytes) return Outcome::GaveUp;
    }
  }

  std::string result;
  std::vector<std::string> messages;

 private:
  static constexpr int kMaxExpansions = 2000;
  // Well below the routine's own limits, which then cannot be reached.
  static_assert(kMaxExpansions < kLimits.nestedInserts);
  static constexpr int kMaxModelledDepth = kMaxInsertDepth - 4;
  static constexpr std::size_t kMaxModelledBytes = kLimits.insertedBytes / 4;

  void Expand(std::size_t open, std::size_t close, int depth) {
    const std::size_t nameStart = open + kOpening.size();
    const std::string raw = result.substr(nameStart, close - nameStart);
    const std::string name = TrimSpaces(raw);
    const std::size_t lead = raw.find_first_not_of(' ');
    const std::string before = lead == std::string::npos ? raw : raw.substr(0, lead);
    const std::string after =
        lead == std::string::npos ? "" : raw.substr(raw.find_last_not_of(' ') + 1);
    const std::string content = Read(name);
    inserted_ += content.size();

    // The marker gives way to the spaces around its name and the content,
    // in place: texts near the budget are megabytes long, and copying them
    // at each expansion took most of the time.
    const std::size_t end = close + kClosing.size();
    const std::uint8_t outer = depths_[nameStart];
    result.replace(open, end - open, before + content + after);
    depths_.erase(depths_.begin() + static_cast<long>(open),
                  depths_.begin() + static_cast<long>(end));
    const std::size_t length = before.size() + content.size() + after.size();
    depths_.insert(depths_.begin() + static_cast<long>(open), length,
                   static_cast<std::uint8_t>(depth));
    std::fill_n(depths_.begin() + static_cast<long>(open), before.size(), outer);
    std::fill_n(depths_.begin() + static_cast<long>(open + before.size() + content.size()),
                after.size(), outer);
  }

  std::string Read(const std::string& name) {
    const ReadScope::Lookup& found = Find(name);
    std::string content;
    if (found.result == ReadScope::Lookup::Result::Found) {
      const std::string* known = fixture_.Content(found.path);
      if (known) {
        content = *known;
      } else {
        ReadWholeFile(found.path, content);
      }
    } else if (found.result == ReadScope::Lookup::Result::Outside) {
      const std::string message =
          "The insert file " + name + " is left out (" + found.reason + ").";
      if (told_.insert(message).second) messages.push_back(message);
    }
    return content;
  }

  // Where a name leads, looked up once: nothing changes the files in a run.
  const ReadScope::Lookup& Find(const std::string& name) {
    auto it = found_.find(name);
    if (it == found_.end()) it = found_.emplace(name, fixture_.scope().Look(name)).first;
    return it->second;
  }

  bool Spend(std::size_t amount) {
    spent_ += amount;
    return spent_ <= kBudget;
  }
  static constexpr std::size_t kBudget = 4u << 20;

  const Fixture& fixture_;
  std::vector<std::uint8_t> depths_;  // well below 256 levels
  std::set<std::string> told_;
  std::map<std::string, ReadScope::Lookup> found_;
  std::size_t inserted_ = 0;
  std::size_t spent_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  const std::string_view input = fuzzing::AsText(data, size);
  const std::vector<std::string_view> parts = fuzzing::Fields(input, '\0');
  // The files first: their contents may be kept, the texts made from
  // "%D" are not.
  for (std::size_t k = 0; k < std::size(kFileNames); ++k) {
    if (k + 1 < parts.size()) {
      fixture.SetFile(k, WithFolder(parts[k + 1], fixture.folder()));
    } else {
      fixture.SetFile(k, std::nullopt);
    }
  }
  const std::string text = WithFolder(parts[0], fixture.folder());
  const ReadScope& scope = fixture.scope();

  RecordingHost host;
  Inserts inserts(host, scope, kLimits);
  std::string actual;
  bool unclosed = false;
  try {
    actual = inserts.ProcessInserts(text);
  } catch (const AppError& e) {
    if (e.code() != ErrorNumber::InvalidCall) fuzzing::Mismatch();
    unclosed = true;
  }
  if (actual.size() > text.size() + kLimits.insertedBytes) fuzzing::Mismatch();
  if (std::set<std::string>(host.shown.begin(), host.shown.end()).size() != host.shown.size()) {
    fuzzing::Mismatch();
  }

  LiteralInserts literal(fixture);
  switch (literal.Run(text)) {
    case LiteralInserts::Outcome::GaveUp:
      return 0;
    case LiteralInserts::Outcome::Unclosed:
      if (!unclosed) fuzzing::Mismatch();
      break;
    case LiteralInserts::Outcome::Done:
      if (unclosed || actual != literal.result) fuzzing::Mismatch();
      break;
  }
  // Before an unclosed marker stops the run, the same files were looked at.
  if (host.shown != literal.messages) fuzzing::Mismatch();
  return 0;
}
