/*
 * Builds the texts of the sitemap and robots.txt, and keeps a record that carries each page's
 * last-change date from run to run. Read turns the record's lines into a map by page name, Settle
 * compares a page's new hash with its entry and gives the date to use, KeepOnly drops entries, and
 * Write puts the map back on disk. SitemapXml and RobotsTxt work from their arguments alone and do
 * not touch the record.
 */
#include "generator/sitemap.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <unordered_set>

#include "core/files.h"
#include "core/text.h"
#include "generator/site_placeholders.h"
#include "generator/web_text.h"

namespace tavrik {

namespace {

constexpr std::string_view kRecordHeader = "Tavrik page dates 1";

std::string HexHash(std::uint64_t hash) {
  // Sixteen digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

std::optional<std::uint64_t> ParseHash(std::string_view text) {
  // Takes just the form HexHash writes, lowercase and zero-padded; sixteen digits fill 64 bits, so
  // the shifts below lose none.
  if (text.size() != 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

// Cuts at the first three tabs at most: an "R" line gives two fields, a "P" line four. The fields
// are views into the line, which has to outlive them.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // The name is the last field and may hold tabs itself.
  while (fields.size() < 3) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) break;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

SiteRecord SiteRecord::Read(const std::string& path) {
  SiteRecord record;
  const std::optional<std::string> bytes = TryReadFileBytes(path);
  if (!bytes) return record;
  const std::vector<std::string> lines = SplitLines(*bytes);
  // Without the exact header nothing is taken over, so each page then counts as new to Settle.
  if (lines.empty() || lines[0] != kRecordHeader) return record;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string_view> f = Fields(lines[k]);
    if (f.size() == 2 && f[0] == "R") {
      record.robots = ParseHash(f[1]);
    } else if (f.size() == 4 && f[0] == "P" && !f[3].empty()) {
      if (const std::optional<std::uint64_t> hash = ParseHash(f[1])) {
        record.pages_[std::string(f[3])] = Page{*hash, std::string(f[2])};
      }
    }
  }
  return record;
}

void SiteRecord::Write(const std::string& path) const {
  std::vector<const std::pair<const std::string, Page>*> sorted;
  for (const auto& entry : pages_) sorted.push_back(&entry);
  // The map has no order of its own; sorting by name makes equal records give equal bytes.
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  std::string text(kRecordHeader);
  text += kCrLf;
  if (robots) text += "R\t" + HexHash(*robots) + kCrLf;
  for (const auto* entry : sorted) {
    // A line break in the name would split the entry into two lines.
    if (entry->first.find_first_of("\r\n") != std::string::npos) continue;
    text += "P\t" + HexHash(entry->second.hash) + "\t" + entry->second.date + "\t" + entry->first;
    text += kCrLf;
  }
  WriteFileAtomic(path, text, Durability::Fast);
}

const SiteRecord::Page* SiteRecord::Find(const std::string& name) const {
  const auto found = pages_.find(name);
  return found == pages_.end() ? nullptr : &found->second;
}

std::string SiteRecord::Settle(const std::string& name, std::uint64_t hash,
                               const std::string& today) {
  Page& page = pages_[name];
  // A name not seen before gets a blank entry from the lookup above; its empty date marks it as
  // new even if the hash is 0.
  if (page.hash != hash || page.date.empty()) page = Page{hash, today};
  return page.date;
}

void SiteRecord::KeepOnly(const std::vector<PageDate>& pages) {
  std::unordered_set<std::string> keep;
  for (const PageDate& p : pages) keep.insert(p.name);
  std::erase_if(pages_, [&keep](const auto& entry) { return !keep.contains(entry.first); });
}

std::string SitemapXml(std::string_view siteUrl, const std::vector<PageDate>& pages) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  xml += kCrLf;
  xml += "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">";
  xml += kCrLf;
  for (const PageDate& page : pages) {
    // The name is percent-encoded first and the whole address escaped for XML after that; the site
    // address gets the XML step alone.
    xml += "<url><loc>" + XmlEscaped(std::string(siteUrl) + PageAddress(page.name)) +
           "</loc><lastmod>" + page.date + "</lastmod></url>";
    xml += kCrLf;
  }
  xml += "</urlset>";
  xml += kCrLf;
  return xml;
}

std::string RobotsTxt(std::string_view siteUrl) {
  return std::string("User-agent: *") + kCrLf + "Allow: /" + kCrLf +
         "Sitemap: " + std::string(siteUrl) + kSitemapName + kCrLf;
}

}  // namespace tavrik
