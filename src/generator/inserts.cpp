#include "generator/inserts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "content/project_files.h"
#include "core/app_error.h"
#include "core/files.h"
#include "core/host.h"
#include "core/text.h"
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
  // `s` must not lie in the buffer: growing it moves what View() gave.
  void Prepend(std::string_view s) {
    if (s.empty()) return;  // its data() may be null
    MakeRoom(s.size());
    start_ -= s.size();
    std::memcpy(buf_.data() + start_, s.data(), s.size());
  }
  void PrependSpaces(std::size_t n) {
    MakeRoom(n);
    start_ -= n;
    std::memset(buf_.data() + start_, ' ', n);
  }

 private:
  void MakeRoom(std::size_t n) {
    if (n <= start_) return;
    const std::size_t rest = Size();
    const std::size_t gap = std::max(n, rest) * 2;
    std::string grown(gap + rest, '\0');
    std::memcpy(grown.data() + gap, buf_.data() + start_, rest);
    buf_ = std::move(grown);
    start_ = gap;
  }

  std::string buf_;
  std::size_t start_ = 0;
};

}  // namespace

namespace {

// One marker of a text: where it stands and the name between its two texts.
struct Marker {
  std::size_t open;       // where "<!--INSERT:" begins
  std::size_t closeEnd;   // just after ":INSERT-->"
  std::string_view raw;   // the text between the two, spaces included
  std::size_t nameBegin;  // the name within `raw`, without its spaces
  std::size_t nameEnd;

  std::string Name() const { return std::string(raw.substr(nameBegin, nameEnd - nameBegin)); }
};

// An opening text with no closing text after it, as the error names it: the
// marker as written up to the end of its line, at most 40 characters of it
// after the opening text, so that the user can find it.
AppError UnclosedMarker(std::string_view text, std::size_t open) {
  std::string_view rest = text.substr(open + kOpening.size());
  rest = rest.substr(0, rest.find_first_of("\r\n"));
  const std::string shown = std::string(text.substr(open, kOpening.size())) + LeftChars(rest, 40);
  return AppError::OnFile(ErrorNumber::InvalidCall, {},
                          "\"" + shown + "\" has no closing \"" + std::string(kClosing) + "\"");
}

// The marker whose opening text begins at `open`. An opening text with no
// closing text after it raises AppError 5.
Marker ReadMarker(std::string_view text, std::size_t open) {
  const std::size_t nameStart = open + kOpening.size();
  const std::size_t close = FindNoCaseFast(text, kClosing, nameStart);
  if (close == std::string::npos) throw UnclosedMarker(text, open);
  Marker m{open, close + kClosing.size(), text.substr(nameStart, close - nameStart), 0, 0};
  const std::size_t lead = m.raw.find_first_not_of(' ');
  m.nameBegin = lead == std::string_view::npos ? m.raw.size() : lead;
  m.nameEnd = lead == std::string_view::npos ? m.raw.size() : m.raw.find_last_not_of(' ') + 1;
  return m;
}

}  // namespace

Inserts::Inserts(Host& host, const ReadScope& scope, InsertLimits limits)
    : host_(host), scope_(scope), limits_(limits) {}

const ReadScope::Lookup& Inserts::Look(const std::string& name) {
  auto it = looked_.find(name);
  if (it == looked_.end()) it = looked_.emplace(name, scope_.Look(name)).first;
  return it->second;
}

const std::string& Inserts::Content(const std::string& path) {
  auto it = contents_.find(path);
  if (it == contents_.end()) {
    std::string text;
    ReadWholeFile(path, text);
    it = contents_.emplace(path, std::move(text)).first;
  }
  return it->second;
}

void Inserts::TellOnce(const std::string& text) {
  if (told_.insert(text).second) host_.ShowMessage(text, kProgramTitle);
}

bool Inserts::Take(const std::string& name, bool nested, Taken& taken, std::string_view& content) {
  const ReadScope::Lookup& found = Look(name);
  if (found.result == ReadScope::Lookup::Result::Found) {
    content = Content(found.path);
  } else if (found.result == ReadScope::Lookup::Result::Outside) {
    TellOnce("The insert file " + name + " is left out (" + found.reason + ").");
  }
  if (taken.bytes + content.size() > limits_.insertedBytes ||
      (nested && taken.nested >= limits_.nestedInserts)) {
    stopped_.insert(name);
    TellOnce("Inserting stopped at " + name + ": a page takes in at most " +
             std::to_string(limits_.insertedBytes >> 20) + " MB of inserted text and " +
             std::to_string(limits_.nestedInserts) +
             " inserts named by inserted files. The rest of it stays as written.");
    return false;
  }
  taken.bytes += content.size();
  if (nested) ++taken.nested;
  return true;
}

std::string Inserts::ProcessInserts(std::string text) {
  if (FindNoCaseFast(text, kOpening) == std::string::npos) return text;

  // Expanding the first marker of the whole text each time, as the markers
  // are defined, leaves everything before it free of markers, so that part
  // is final but for its last few characters, which a cut can join to what
  // follows into a new marker; the scan goes on at the expanded content,
  // which is how nested inserts get expanded. `depthEnds` holds where the
  // inserted contents that enclose the scan end, innermost last, counted
  // from the end of the text so that expanding in front of them does not
  // move them.
  std::string out;
  out.reserve(text.size());
  FrontBuffer rest(std::move(text));
  std::vector<std::size_t> depthEnds;
  std::size_t from = 0;
  Taken taken;
  for (;;) {
    const std::string_view view = rest.View();
    const std::size_t open = FindNoCaseFast(view, kOpening, from);
    if (open == std::string::npos) break;
    const std::size_t fromEnd = view.size() - open;
    while (!depthEnds.empty() && fromEnd <= depthEnds.back()) depthEnds.pop_back();
    const Marker m = ReadMarker(view, open);
    const std::string name = m.Name();
    std::string_view content;
    if (static_cast<int>(depthEnds.size()) >= kMaxInsertDepth || stopped_.count(name)) {
      // The marker stays. No marker can begin inside its closing text, so
      // all of it is final.
      out.append(view.substr(0, m.closeEnd));
      rest.Consume(m.closeEnd);
      from = 0;
      continue;
    }
    // Past the limits the rest of the text stays as written.
    if (!Take(name, !depthEnds.empty(), taken, content)) break;

    // The marker gives way to the content with the spaces around the name,
    // put in front of the rest of the text. Cutting the markers out could
    // complete a marker that began just before this one, so the few
    // characters before it are scanned again, those of `out` included: an
    // earlier cut may have left the start of such a marker there.
    const std::size_t spacesBefore = m.nameBegin;
    const std::size_t spacesAfter = m.raw.size() - m.nameEnd;
    const std::size_t contentEndFromEnd = view.size() - m.closeEnd + spacesAfter;
    out.append(view.substr(0, open));
    const std::size_t keep = std::min(out.size(), kOpening.size() - 1);
    rest.Consume(m.closeEnd);  // `view` and `m` are spent from here on
    rest.PrependSpaces(spacesAfter);
    rest.Prepend(content);
    rest.PrependSpaces(spacesBefore);
    rest.Prepend(std::string_view(out).substr(out.size() - keep));
    out.resize(out.size() - keep);
    depthEnds.push_back(contentEndFromEnd);
    from = 0;
  }
  out.append(rest.View());
  return out;
}

}  // namespace tavrik
