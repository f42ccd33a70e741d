// The search index of the published site (search-index.js): a script that
// sets window.TAVRIK_SEARCH_INDEX to the list of the main page's questions,
// so that the search box works on pages opened from disk too, where a
// script may not fetch a JSON file.
//
// Rules:
// - The file is "window.TAVRIK_SEARCH_INDEX=[", then one element per line,
//   {"q":question,"u":address,"t":excerpt}, the lines joined by "," and CR
//   LF, then "];". Every line break is CR LF and the file ends with one.
// - q is the question as plain text, u its page's address relative to the
//   HTML folder, t the first 200 characters (code points) of its answer as
//   plain text (web_text.h), each a JSON string.
// - Reading an index back (for a run that rewrites one page) knows only the
//   element lines this file writes; any other line is passed over.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrik {

inline constexpr std::size_t kSearchExcerptLength = 200;

// One element of the index, each part already a JSON string.
struct SearchIndexLine {
  std::string question;
  std::string address;
  std::string excerpt;
};

// The element for a question and its answer as their page shows them (HTML
// with the page's placeholders filled), on the page named `pageName`.
SearchIndexLine MakeSearchIndexLine(std::string_view question, std::string_view pageName,
                                    std::string_view answerHtml);

// The script for these elements, in order.
std::string SearchIndexScript(const std::vector<SearchIndexLine>& lines);

// The elements of an index this program wrote, by their address (as JSON
// string).
std::unordered_map<std::string, SearchIndexLine> ReadSearchIndex(std::string_view script);

}  // namespace tavrik
