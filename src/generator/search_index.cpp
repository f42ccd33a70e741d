/*
 * Writes the search index script and reads it back. An element's parts are turned into JSON
 * strings once, when it is made, and stay in that form through writing, reading and writing again,
 * so nothing is decoded on the way. The reader is no general JSON parser: it matches the exact
 * layout the writer produces, so a change to the element layout has to be made in both.
 */
#include "generator/search_index.h"

#include <optional>

#include "core/text.h"
#include "generator/web_text.h"

namespace tavrik {

namespace {

constexpr std::string_view kOpening = "window.TAVRIK_SEARCH_INDEX=[";
constexpr std::string_view kClosing = "];";

// The JSON string that begins at `pos` (its opening quote), quotes included;
// `pos` is moved past it. Nothing when none begins there or it has no end.
std::optional<std::string> JsonStringAt(std::string_view line, std::size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  for (std::size_t i = pos + 1; i < line.size(); ++i) {
    if (line[i] == '\\') {
      // Steps over the character after a backslash, so that an escaped quote does not end the
      // string: "a\"b" is read as one token.
      ++i;
    } else if (line[i] == '"') {
      std::string token(line.substr(pos, i + 1 - pos));
      pos = i + 1;
      return token;
    }
  }
  return std::nullopt;
}

// On a mismatch `pos` stays where it was. It moves only past matched text, so it never exceeds the
// line's length, beyond which substr would throw.
bool Expect(std::string_view line, std::size_t& pos, std::string_view text) {
  if (line.substr(pos, text.size()) != text) return false;
  pos += text.size();
  return true;
}

// An element line as MakeSearchIndexLine and SearchIndexScript write it,
// with or without the "," that joins it to the next.
std::optional<SearchIndexLine> ParseLine(std::string_view line) {
  SearchIndexLine out;
  std::size_t pos = 0;
  std::optional<std::string> q, u, t;
  // The order of the tests is the order of the parts in the line: each one moves `pos` to where
  // the next begins, and the first failure ends the chain.
  if (!Expect(line, pos, "{\"q\":") || !(q = JsonStringAt(line, pos)) ||
      !Expect(line, pos, ",\"u\":") || !(u = JsonStringAt(line, pos)) ||
      !Expect(line, pos, ",\"t\":") || !(t = JsonStringAt(line, pos)) || !Expect(line, pos, "}")) {
    return std::nullopt;
  }
  if (pos != line.size() && line.substr(pos) != ",") return std::nullopt;
  return SearchIndexLine{std::move(*q), std::move(*u), std::move(*t)};
}

}  // namespace

SearchIndexLine MakeSearchIndexLine(std::string_view question, std::string_view pageName,
                                    std::string_view answerHtml) {
  return {JsonString(PlainTextOfHtml(question)), JsonString(PageAddress(pageName)),
          JsonString(PlainTextOfHtml(answerHtml, kSearchExcerptLength))};
}

std::string SearchIndexScript(const std::vector<SearchIndexLine>& lines) {
  std::string script(kOpening);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // The comma goes before the line break and so ends the previous element's line, which is why
    // ParseLine accepts a trailing ",". With no elements the opening and closing lines remain, a
    // valid empty list.
    script += k == 0 ? "" : ",";
    script += kCrLf;
    const SearchIndexLine& l = lines[k];
    script += "{\"q\":" + l.question + ",\"u\":" + l.address + ",\"t\":" + l.excerpt + "}";
  }
  script += kCrLf;
  script += kClosing;
  script += kCrLf;
  return script;
}

std::unordered_map<std::string, SearchIndexLine> ReadSearchIndex(std::string_view script) {
  std::unordered_map<std::string, SearchIndexLine> lines;
  for (const std::string& line : SplitLines(script)) {
    if (std::optional<SearchIndexLine> parsed = ParseLine(line)) {
      // The key is copied before the element is moved, since the move would take the address with
      // it. When an address occurs twice, emplace keeps the first element.
      std::string address = parsed->address;
      lines.emplace(std::move(address), std::move(*parsed));
    }
  }
  return lines;
}

}  // namespace tavrik
