#include "generator/inserts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "content/project_files.h"
#include "core/app_error.h"
#include "core/files.h"
#include "core/host.h"
#include "generator/fast_replace.h"

namespace tavrik {

namespace {

constexpr std::string_view kOpening = "<!--INSERT:";
constexpr std::string_view kClosing = ":INSERT-->";

// The text still to be scanned, with room in front of it: expanding a
// marker puts the file's content in front of the rest, and a page with
// thousands of markers must not copy the rest of itself each time.
class FrontBuffer {
 public:
  explicit FrontBuffer(std::string text) : buf_(std::move(text)) {}

  std::string_view View() const { return std::string_view(buf_).substr(start_); }
  std::size_t Size() const { return buf_.size() - start_; }
  void Consume(std::size_t n) { start_ += n; }
  void Prepend(std::string_view s) {
    if (s.size() > start_) {
      const std::size_t rest = Size();
      const std::size_t gap = std::max(s.size(), rest) * 2;
      std::string grown(gap + rest, '\0');
      std::memcpy(grown.data() + gap, buf_.data() + start_, rest);
      buf_ = std::move(grown);
      start_ = gap;
    }
    start_ -= s.size();
    std::memcpy(buf_.data() + start_, s.data(), s.size());
  }

 private:
  std::string buf_;
  std::size_t start_ = 0;
};

}  // namespace

Inserts::Inserts(Host& host, const ReadScope& scope) : host_(host), scope_(scope) {}

const ReadScope::Lookup& Inserts::Look(const std::string& name) {
  auto it = looked_.find(name);
  if (it == looked_.end()) it = looked_.emplace(name, scope_.Look(name)).first;
  return it->second;
}

void Inserts::TellOnce(const std::string& name, const std::string& text) {
  if (told_.insert(name).second) host_.ShowMessage(text, kProgramTitle);
}

std::string Inserts::ProcessInserts(std::string text) {
  if (FindNoCaseFast(text, kOpening) == std::string::npos) return text;

  // Expanding the first marker of the whole text each time, as the markers
  // are defined, leaves everything before it free of markers, so that part
  // is final; the scan goes on at the expanded content, which is how nested
  // inserts get expanded. `depthEnds` holds where the inserted contents that
  // enclose the scan end, innermost last, counted from the end of the text
  // so that expanding in front of them does not move them.
  std::string out;
  out.reserve(text.size());
  FrontBuffer rest(std::move(text));
  std::vector<std::size_t> depthEnds;
  std::size_t from = 0;
  std::size_t insertedBytes = 0;
  std::size_t nestedInserts = 0;
  for (;;) {
    const std::string_view view = rest.View();
    const std::size_t open = FindNoCaseFast(view, kOpening, from);
    if (open == std::string::npos) break;
    const std::size_t fromEnd = view.size() - open;
    while (!depthEnds.empty() && fromEnd <= depthEnds.back()) depthEnds.pop_back();
    const std::size_t nameStart = open + kOpening.size();
    const std::size_t close = FindNoCaseFast(view, kClosing, nameStart);
    if (close == std::string::npos) throw AppError(ErrorNumber::InvalidCall);
    const std::size_t closeEnd = close + kClosing.size();

    const std::string_view raw = view.substr(nameStart, close - nameStart);
    const std::size_t lead = raw.find_first_not_of(' ');
    const std::size_t nameBegin = lead == std::string_view::npos ? raw.size() : lead;
    const std::size_t nameEnd =
        lead == std::string_view::npos ? raw.size() : raw.find_last_not_of(' ') + 1;
    const std::string name(raw.substr(nameBegin, nameEnd - nameBegin));

    if (static_cast<int>(depthEnds.size()) >= kMaxInsertDepth || stopped_.count(name)) {
      // The marker stays. No marker can begin inside its closing text, so
      // all of it is final.
      out.append(view.substr(0, closeEnd));
      rest.Consume(closeEnd);
      from = 0;
      continue;
    }

    std::string content;
    const ReadScope::Lookup& found = Look(name);
    if (found.result == ReadScope::Lookup::Result::Found) {
      ReadWholeFile(found.path, content);
    } else if (found.result == ReadScope::Lookup::Result::Outside) {
      TellOnce(name, "The insert file " + name + " is left out (" + found.reason + ").");
    }
    const bool nested = !depthEnds.empty();
    if (insertedBytes + content.size() > kMaxInsertedBytes ||
        (nested && nestedInserts >= kMaxNestedInserts)) {
      stopped_.insert(name);
      TellOnce(name, "Inserting stopped at " + name + ": a page takes in at most " +
                         std::to_string(kMaxInsertedBytes >> 20) + " MB of inserted text and " +
                         std::to_string(kMaxNestedInserts) +
                         " inserts named by inserted files. The rest of it stays as written.");
      break;
    }
    insertedBytes += content.size();
    if (nested) ++nestedInserts;

    std::string expanded;
    expanded.reserve(raw.size() + content.size() + kOpening.size());
    // Cutting the markers out could complete a marker that began just
    // before this one, so the few characters before it are scanned again.
    const std::size_t keep = std::min(open, kOpening.size() - 1);
    out.append(view.substr(0, open - keep));
    expanded.append(view.substr(open - keep, keep));
    expanded.append(raw.substr(0, nameBegin));
    const std::size_t contentEndFromEnd = view.size() - closeEnd + (raw.size() - nameEnd);
    expanded.append(content);
    expanded.append(raw.substr(nameEnd));
    rest.Consume(closeEnd);
    rest.Prepend(expanded);
    depthEnds.push_back(contentEndFromEnd);
    from = 0;
  }
  out.append(rest.View());
  return out;
}

}  // namespace tavrik
