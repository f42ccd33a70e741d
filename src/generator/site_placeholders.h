// The placeholders and files for the published site as search engines and
// readers meet it: the search box, the FAQ's structured data (schema.org
// FAQPage), the canonical link, and the files Create writes beside the pages
// for them.
//
// Rules:
// - ":SEARCHBOX:" becomes the search form below, its lines joined by CR LF;
//   a run whose pages use it writes the search index and copies the search
//   script into the HTML folder.
// - ":FAQJSONLD:" becomes a script block of type application/ld+json that
//   holds one FAQPage whose mainEntity lists a Question (its name the
//   question as plain text) with its acceptedAnswer (its text the answer's
//   HTML) for each pair the page shows; empty text for a page that shows
//   none.
// - ":CANONICAL:" becomes <link rel="canonical" href="SiteURL + the page's
//   address">; empty text while WebSite/SiteURL is empty.
// - WebSite/SiteURL is used without blanks at either end and with a "/" at
//   its end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavrik {

inline constexpr std::string_view kSearchBoxPlaceholder = ":SEARCHBOX:";
inline constexpr std::string_view kFaqJsonLdPlaceholder = ":FAQJSONLD:";
inline constexpr std::string_view kCanonicalPlaceholder = ":CANONICAL:";

// The files Create writes into the HTML folder for the search box and the
// sitemap. Upload sends each one that is there, whatever file types it
// lists.
inline constexpr const char* kSearchIndexName = "search-index.js";
inline constexpr const char* kSearchScriptName = "search.js";
inline constexpr const char* kSitemapName = "sitemap.xml";
inline constexpr const char* kRobotsName = "robots.txt";
inline constexpr std::array<const char*, 4> kSiteFileNames = {kSearchIndexName, kSearchScriptName,
                                                              kSitemapName, kRobotsName};
// The search script among the program's data files.
inline constexpr const char* kSearchScriptData = "SEARCH/search.js";

// The value of ":SEARCHBOX:".
std::string SearchBoxMarkup();

// A question and its answer as a page shows them: the question text and the
// answer's HTML, the page's placeholders filled in both.
struct FaqPair {
  std::string question;
  std::string answerHtml;
};

// The value of ":FAQJSONLD:" for a page that shows these pairs.
std::string FaqJsonLd(const std::vector<FaqPair>& pairs);

// The value of ":CANONICAL:" for the page `pageName`; `siteUrl` as
// SiteUrlSetting gives it.
std::string CanonicalLink(std::string_view siteUrl, std::string_view pageName);

// WebSite/SiteURL as the site uses it; empty stays empty.
std::string SiteUrlSetting(std::string_view stored);

}  // namespace tavrik
