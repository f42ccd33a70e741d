// The sitemap of the published site (sitemap.xml), the robots.txt that
// names it, and the record that gives each page its date of last change.
//
// Rules:
// - sitemap.xml lists each page as SiteURL + its address, with the date of
//   its last change (YYYY-MM-DD) as lastmod, in the order given.
// - A page's date is the day a run first wrote it with its present bytes:
//   a page whose bytes match the record keeps the recorded date, any other
//   gets the run's date. A page that a run did not write keeps its record.
// - The record also holds the content of the robots.txt Create wrote last,
//   so that one the user wrote, or changed, is never written over.
// - Record file (SITEMAP.STATE in the project folder): the line
//   "Tavrik page dates 1", then per page "P", its content hash (16 hex
//   digits), its date and its name, and for robots.txt "R" and its hash,
//   separated by tabs. Lines that cannot be read are passed over; a page
//   whose name holds a line break is not recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrik {

inline constexpr const char* kSiteRecordName = "SITEMAP.STATE";

struct PageDate {
  std::string name;
  std::string date;  // YYYY-MM-DD
};

class SiteRecord {
 public:
  struct Page {
    std::uint64_t hash = 0;
    std::string date;
  };

  // Reads the record file; a missing or unreadable one records nothing.
  static SiteRecord Read(const std::string& path);
  // Raises AppError.
  void Write(const std::string& path) const;

  const Page* Find(const std::string& name) const;
  // The page's date now that its bytes have `hash`: the recorded one when
  // they match the record, else `today`. Records the page.
  std::string Settle(const std::string& name, std::uint64_t hash, const std::string& today);
  // Leaves only these pages in the record.
  void KeepOnly(const std::vector<PageDate>& pages);

  std::optional<std::uint64_t> robots;

 private:
  std::unordered_map<std::string, Page> pages_;
};

std::string SitemapXml(std::string_view siteUrl, const std::vector<PageDate>& pages);
std::string RobotsTxt(std::string_view siteUrl);

}  // namespace tavrik
