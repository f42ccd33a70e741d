// The help pages as the program ships them: UTF-8 pages that say so, links
// that stay inside the help folder and lead somewhere, and every page
// reachable from the start page that F1 opens.
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/encoding.h"
#include "core/files.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;

const fs::path kHelpDir = fs::path(TAVRIK_SOURCE_DIR) / "data" / "HELP";

struct HelpFile {
  std::string text;
  std::vector<std::string> ids;
  // Every href and src value, in order.
  std::vector<std::string> links;
};

// The start tags of a page ("<a href=...>"); text that shows a tag, such as
// "&lt;a href=...&gt;", holds none.
std::vector<std::string> StartTags(const std::string& text) {
  static const std::regex kTag("<[A-Za-z][^>]*>");
  std::vector<std::string> tags;
  for (std::sregex_iterator it(text.begin(), text.end(), kTag), end; it != end; ++it) {
    tags.push_back(it->str());
  }
  return tags;
}

// The first group of every match of `pattern` in the start tags.
std::vector<std::string> Captures(const std::vector<std::string>& tags, const std::regex& pattern) {
  std::vector<std::string> values;
  for (const std::string& tag : tags) {
    for (std::sregex_iterator it(tag.begin(), tag.end(), pattern), end; it != end; ++it) {
      values.push_back((*it)[1].str());
    }
  }
  return values;
}

// Every file of the help folder by its name relative to the folder.
std::map<std::string, HelpFile> ReadHelp() {
  static const std::regex kId(R"re(\sid\s*=\s*"([^"]*)")re", std::regex::icase);
  static const std::regex kLink(R"re(\s(?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
  std::map<std::string, HelpFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(kHelpDir)) {
    if (!entry.is_regular_file()) continue;
    HelpFile file;
    file.text = ReadFileBytes(entry.path().string());
    const std::vector<std::string> tags = StartTags(file.text);
    file.ids = Captures(tags, kId);
    file.links = Captures(tags, kLink);
    files[entry.path().lexically_relative(kHelpDir).generic_string()] = std::move(file);
  }
  return files;
}

bool IsPage(const std::string& name) { return name.ends_with(".html"); }

struct Target {
  std::string file;  // relative to the help folder; empty when outside it
  std::string fragment;
};

// Where a link of the page `from` leads.
Target Resolve(const std::string& from, const std::string& link) {
  const std::size_t hash = link.find('#');
  Target target;
  target.fragment = hash == std::string::npos ? std::string() : link.substr(hash + 1);
  const std::string path = link.substr(0, hash);
  if (path.empty()) {
    target.file = from;
    return target;
  }
  const fs::path resolved = (fs::path(from).parent_path() / path).lexically_normal();
  const std::string name = resolved.generic_string();
  if (!resolved.is_absolute() && !name.starts_with("..")) target.file = name;
  return target;
}

// A scheme ("http:", "mailto:", "file:") or a path from the root leaves the
// help folder: the pages must work from wherever they are installed.
bool IsRelative(const std::string& link) {
  const std::size_t colon = link.find(':');
  const std::size_t stop = link.find_first_of("/#?");
  return !link.starts_with('/') && (colon == std::string::npos || colon > stop);
}

TEST(HelpPagesTest, EveryPageIsUtf8AndSaysSo) {
  const auto files = ReadHelp();
  ASSERT_TRUE(files.contains("index.html"));
  static const std::regex kUnquoted(R"re(\s(?:href|src|id)\s*=\s*[^"\s])re", std::regex::icase);
  for (const auto& [name, file] : files) {
    // Pictures are bytes; every text file of the help is UTF-8.
    if (IsPage(name) || name.ends_with(".css")) {
      EXPECT_TRUE(IsValidUtf8(file.text)) << name;
    }
    if (!IsPage(name)) continue;
    EXPECT_TRUE(file.text.starts_with("<!DOCTYPE html>\n<html lang=\"en\">")) << name;
    EXPECT_NE(file.text.find("<meta charset=\"utf-8\">"), std::string::npos) << name;
    EXPECT_THAT(file.text, ::testing::ContainsRegex("<title>[^<]+</title>")) << name;
    EXPECT_NE(file.text.find("<main id=\"content\">"), std::string::npos) << name;
    // Values in double quotes only, so that the links below are all seen.
    for (const std::string& tag : StartTags(file.text)) {
      EXPECT_FALSE(std::regex_search(tag, kUnquoted)) << name << ": " << tag;
    }
    const std::set<std::string> unique(file.ids.begin(), file.ids.end());
    EXPECT_EQ(unique.size(), file.ids.size()) << name << " has an id twice";
  }
}

TEST(HelpPagesTest, EveryLinkLeadsToAFileOrPlaceOfTheHelp) {
  const auto files = ReadHelp();
  for (const auto& [name, file] : files) {
    for (const std::string& link : file.links) {
      SCOPED_TRACE(name + ": " + link);
      if (link.empty() || !IsRelative(link)) {
        ADD_FAILURE() << "not a link inside the help";
        continue;
      }
      const Target target = Resolve(name, link);
      if (!files.contains(target.file)) {
        ADD_FAILURE() << "no such file in the help";
        continue;
      }
      if (target.fragment.empty()) continue;
      EXPECT_THAT(files.at(target.file).ids, ::testing::Contains(target.fragment))
          << "no such place";
    }
  }
  // Style sheets bring in nothing further.
  for (const auto& [name, file] : files) {
    if (!name.ends_with(".css")) continue;
    EXPECT_EQ(file.text.find("url("), std::string::npos) << name;
    EXPECT_EQ(file.text.find("@import"), std::string::npos) << name;
  }
}

TEST(HelpPagesTest, EveryPageIsReachableFromTheStartPageAndEveryFileIsUsed) {
  const auto files = ReadHelp();
  std::set<std::string> used{"index.html"};
  std::vector<std::string> pending{"index.html"};
  while (!pending.empty()) {
    const std::string page = pending.back();
    pending.pop_back();
    for (const std::string& link : files.at(page).links) {
      const std::string target = Resolve(page, link).file;
      if (!files.contains(target)) continue;  // reported by the link test
      if (used.insert(target).second && IsPage(target)) pending.push_back(target);
    }
  }
  for (const auto& [name, file] : files) {
    EXPECT_TRUE(used.contains(name)) << name << " is not reachable from index.html";
  }
}

}  // namespace
}  // namespace tavrik
