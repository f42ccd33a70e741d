/*
 * Builds the values of the site placeholders as finished HTML text. The functions share no state
 * and depend only on their arguments. Missing input, such as no pairs or no site address, gives
 * empty text, so the placeholder vanishes from the page. Each value is escaped for the place it
 * goes into: JSON strings in the script block, XML escapes in the link's attribute.
 */
#include "generator/site_placeholders.h"

#include "core/text.h"
#include "generator/web_text.h"

namespace tavrik {

std::string SearchBoxMarkup() {
  // Deferred scripts run in document order, so the index has to stand before search.js, which then
  // finds it set. The two file names must match kSearchIndexName and kSearchScriptName.
  static constexpr const char* kLines[] = {
      "<form class=\"tavrik-search\" role=\"search\" action=\"#\" onsubmit=\"return false\">",
      "<label for=\"tavrik-search-input\">Search this FAQ</label>",
      "<input id=\"tavrik-search-input\" type=\"search\" role=\"combobox\" autocomplete=\"off\" "
      "spellcheck=\"false\" aria-controls=\"tavrik-search-results\" aria-autocomplete=\"list\" "
      "aria-expanded=\"false\">",
      "<ul id=\"tavrik-search-results\" role=\"listbox\" aria-label=\"Search results\" "
      "hidden></ul>",
      "<p id=\"tavrik-search-status\" class=\"tavrik-search-status\" role=\"status\" "
      "aria-live=\"polite\"></p>",
      "</form>",
      "<script src=\"search-index.js\" defer></script>",
      "<script src=\"search.js\" defer></script>",
  };
  std::string markup;
  for (const char* line : kLines) {
    if (!markup.empty()) markup += kCrLf;
    markup += line;
  }
  return markup;
}

std::string FaqJsonLd(const std::vector<FaqPair>& pairs) {
  if (pairs.empty()) return {};
  std::string json = "<script type=\"application/ld+json\">";
  json += kCrLf;
  json += "{\"@context\":\"https://schema.org\",\"@type\":\"FAQPage\",\"mainEntity\":[";
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    if (k > 0) json += ',';
    json += "{\"@type\":\"Question\",\"name\":";
    // The name is reduced to plain text, while the answer below keeps its HTML.
    AppendJsonString(json, PlainTextOfHtml(pairs[k].question));
    json += ",\"acceptedAnswer\":{\"@type\":\"Answer\",\"text\":";
    AppendJsonString(json, pairs[k].answerHtml);
    json += "}}";
  }
  json += "]}";
  json += kCrLf;
  json += "</script>";
  return json;
}

std::string CanonicalLink(std::string_view siteUrl, std::string_view pageName) {
  if (siteUrl.empty()) return {};
  // The two parts are joined as they are, so the address must already end in "/". Escaping comes
  // after joining, so that an "&" in either part is covered.
  return "<link rel=\"canonical\" href=\"" +
         XmlEscaped(std::string(siteUrl) + PageAddress(pageName)) + "\">";
}

std::string SiteUrlSetting(std::string_view stored) {
  std::string url = TrimBlanks(stored);
  // The test for empty text guards back(), which is undefined on an empty string, and keeps a
  // blank setting empty instead of making it "/"; callers take empty as no address.
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

}  // namespace tavrik
