#include "generator/clipboard_copies.h"

#include <algorithm>
#include <vector>

#include "content/entry_operations.h"
#include "core/app_state.h"
#include "core/diagnostics.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/text.h"
#include "generator/fast_replace.h"
#include "generator/placeholders.h"

namespace tavrik {

namespace {

constexpr std::string_view kLinkStart = "<A HREF=";
constexpr std::string_view kLinkEnd = "</A>";
constexpr std::size_t kNone = std::string_view::npos;

// The tags the plain-text copy applies, in the order it applies them.
std::vector<const HtmlTag*> TagsToStrip(const HtmlTagTable& tags) {
  std::vector<const HtmlTag*> out;
  const std::size_t count = std::min<std::size_t>(std::max(tags.Count, 0), tags.Rows.size());
  for (std::size_t i = 0; i < count; ++i) {
    const HtmlTag& tag = tags.Rows[i];
    // Links are written out as text and address instead.
    if (tag.Strip == "1" && !ContainsNoCase(tag.BeginTag, kLinkStart)) out.push_back(&tag);
  }
  // A tag whose texts hold a shorter tag's must go first, or the shorter
  // one would leave it in pieces.
  auto length = [](const HtmlTag* t) { return CharCount(t->BeginTag) + CharCount(t->EndTag); };
  std::stable_sort(out.begin(), out.end(),
                   [&](const HtmlTag* a, const HtmlTag* b) { return length(a) > length(b); });
  return out;
}

// One text looked for in one original text, letter case ignored, with the
// positions FindNoCase gives. A needle that is not ASCII needs the text
// folded, which is done once.
class NoCaseSearch {
 public:
  NoCaseSearch(std::string_view text, std::string_view needle)
      : text_(text), needle_(needle), folded_(FoldCase(needle)), ascii_(IsAsciiText(needle)) {
    if (!ascii_) foldedText_ = FoldCase(text);
  }

  std::string_view needle() const { return needle_; }
  const std::string& folded() const { return folded_; }
  // The first occurrence in the original text at or after `from`.
  std::size_t From(std::size_t from) const {
    if (ascii_) return FindNoCaseFast(text_, needle_, from);
    return std::string_view(foldedText_).find(folded_, from);
  }

 private:
  std::string_view text_;
  std::string_view needle_;
  std::string folded_;
  bool ascii_;
  std::string foldedText_;
};

// The text while stretches are cut out of it: `kept`, then the original
// text from `pos` on. Folding a byte depends on the bytes beside it, so only
// occurrences that lie wholly in the original text, away from the join, are
// found in the original; those that touch the join are looked for in a
// small window around it.
struct JoinedText {
  const std::string& kept;
  std::string_view text;
  std::size_t pos;

  // The first occurrence that begins at `first` (no earlier than the
  // needle's length before the join) or later, as a position in the joined
  // text.
  std::size_t Find(const NoCaseSearch& search, std::size_t first) const {
    const std::size_t length = search.needle().size();
    const std::size_t fromRest = std::min(text.size() - pos, length);
    std::string window;
    if (first > 0) window += kept[first - 1];  // the left neighbour, folding only
    const std::size_t base = window.size();
    window.append(kept, first);
    window.append(text.substr(pos, fromRest));
    if (pos + fromRest < text.size()) window += text[pos + fromRest];
    // Candidates begin in kept's tail or at the first byte after the join.
    const std::size_t hit = FoldCase(window).find(search.folded(), base);
    if (hit != kNone && hit <= base + (kept.size() - first)) return first + (hit - base);
    const std::size_t later = search.From(pos + 1);
    return later == kNone ? kNone : kept.size() + (later - pos);
  }
};

// Cuts every stretch from a start text through the first end text after it,
// as the header tells.
std::string RemoveStretches(std::string_view text, std::string_view start, std::string_view end) {
  const NoCaseSearch starts(text, start);
  const NoCaseSearch ends(text, end);
  std::string kept;
  kept.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    // No start text begins further back in kept: it would have been found
    // before.
    const std::size_t first = kept.size() - std::min(kept.size(), start.size());
    const std::size_t at = JoinedText{kept, text, pos}.Find(starts, first);
    if (at == kNone) break;
    // Kept runs on through the start text, whose last byte is the left
    // neighbour of the first place the end text may begin.
    const std::size_t through = at + start.size() - kept.size();
    kept.append(text, pos, through);
    pos += through;
    const std::size_t endAt = JoinedText{kept, text, pos}.Find(ends, kept.size());
    if (endAt == kNone) {
      // The stretch has no end: the start texts alone go.
      kept.resize(at);
      kept.append(text, pos);
      ReplaceNoCase(kept, start, "");
      return kept;
    }
    pos += endAt - kept.size() + end.size();
    kept.resize(at);
  }
  kept.append(text, pos);
  return kept;
}

// Writes every link out as its text and address; nothing when one cannot be
// taken apart.
std::optional<std::string> WriteOutLinks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = FindNoCaseFast(text, kLinkStart, pos);
    if (open == kNone) break;
    const std::size_t close = FindNoCaseFast(text, kLinkEnd, open + kLinkStart.size());
    if (close == kNone) return std::nullopt;
    const std::size_t quote = text.find('"', open + kLinkStart.size());
    if (quote >= close) return std::nullopt;
    const std::size_t endQuote = text.find('"', quote + 1);
    if (endQuote >= close) return std::nullopt;
    const std::size_t tagEnd = text.find('>', endQuote + 1);
    if (tagEnd >= close) return std::nullopt;
    out.append(text, pos, open - pos);
    const std::string_view linkText = text.substr(tagEnd + 1, close - tagEnd - 1);
    out.append(linkText);
    if (!linkText.empty()) out += " at ";
    out.append(text, quote + 1, endQuote - quote - 1);
    out += kCrLf;
    pos = close + kLinkEnd.size();
  }
  out.append(text, pos);
  return out;
}

// A side file of the FAQ folder without the spaces at its ends; nothing
// when it does not exist.
std::optional<std::string> SideText(const AppState& app, const char* name) {
  std::string text;
  if (!ReadWholeFile(app.Context.FaqDir + name, text)) return std::nullopt;
  return TrimSpaces(text);
}

void CopyToClipboard(AppState& app, const std::string& text) {
  app.host.SetClipboardText(text);
  app.host.Beep();
}

}  // namespace

std::optional<std::string> StripHTML(const HtmlTagTable& tags, std::string_view text) {
  if (text.find('<') == kNone) return std::string(text);
  std::string out(text);
  for (const HtmlTag* tag : TagsToStrip(tags)) {
    const std::string& start = tag->BeginTag;
    const std::string& end = tag->EndTag;
    if (tag->StripContent == "1" && !start.empty() && !end.empty()) {
      out = RemoveStretches(out, start, end);
    } else {
      ReplaceNoCase(out, start, "");
      ReplaceNoCase(out, end, "");
    }
  }
  return WriteOutLinks(out);
}

void SelectionToClipboard(AppState& app) {
  RunReported(app, kSelectionToClipboardProc, [&] {
    const FaqEntry* entry = app.SelectedEntry();
    if (!entry || !entry->IsQuestion()) return;
    std::string answer;
    if (SetCurrentAnswer(app, entry->ReferenceLine)) ReadWholeFile(app.CurrentAnswerPath, answer);
    std::optional<std::string> text = StripHTML(app.HtmlTags, TrimSpaces(answer));
    if (!text) {
      app.host.ShowMessage(kStripHtmlFailure);
      return;
    }
    if (auto before = SideText(app, "PREPOST.TXT")) *text = *before + kCrLf + TrimSpaces(*text);
    if (auto after = SideText(app, "POSTPOST.TXT")) *text += kCrLf + *after;
    CopyToClipboard(app, *text);
  });
}

void URLToClipboard(AppState& app) {
  RunReported(app, kURLToClipboardProc, [&] {
    const FaqEntry* entry = app.SelectedEntry();
    if (!entry || entry->IsHeld()) return;
    const ProjectContext& c = app.Context;
    const std::string prefix = ProjectString(app, "WebSite", "URLPrefix");
    if (entry->IsQuestion()) {
      // The question's own page, as generation names it.
      CopyToClipboard(app, entry->Text + kCrLf + prefix + entry->ReferenceLine + "." + c.AnswerExt);
    } else {
      // The anchor the main page puts before a heading.
      const std::string text = entry->ListText();
      CopyToClipboard(app,
                      text + kCrLf + prefix + c.IndexFileName + "#" + ApplySpaceReplace(app, text));
    }
  });
}

}  // namespace tavrik
