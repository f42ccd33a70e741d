// The help pages as the program ships them: UTF-8 pages that say so, links
// that lead to a file of the program's data (the help folder and its
// neighbours, as they are installed side by side) and to a place in it,
// pictures that are there, style sheets whose imports are there, and every
// file of the help reachable from the start page that F1 opens. Links to the
// web are left alone: they are not fetched.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "core/encoding.h"
#include "core/files.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(TAVRIK_SOURCE_DIR) / "data";
const fs::path kHelpDir = kDataDir / "HELP";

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

// The files a style sheet brings in: @import "x", @import url(x), url(x).
std::vector<std::string> StyleSheetLinks(const std::string& css) {
  static const std::regex kImport(R"re(@import\s+(?:url\(\s*)?["']?([^"')\s;]+))re",
                                  std::regex::icase);
  static const std::regex kUrl(R"re(url\(\s*["']?([^"')\s]+))re", std::regex::icase);
  std::set<std::string> links;
  for (const std::regex* pattern : {&kImport, &kUrl}) {
    for (std::sregex_iterator it(css.begin(), css.end(), *pattern), end; it != end; ++it) {
      links.insert((*it)[1].str());
    }
  }
  return {links.begin(), links.end()};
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
    file.links =
        entry.path().extension() == ".css" ? StyleSheetLinks(file.text) : Captures(tags, kLink);
    files[entry.path().lexically_relative(kHelpDir).generic_string()] = std::move(file);
  }
  return files;
}

bool IsPage(const std::string& name) { return name.ends_with(".html"); }

struct Target {
  std::string file;  // relative to the help folder ("../TEMPLATE/..." for a
                     // neighbour); empty when outside the program's data
  std::string fragment;
};

// Where a link of the help file `from` leads.
Target Resolve(const std::string& from, const std::string& link) {
  const std::size_t hash = link.find('#');
  Target target;
  target.fragment = hash == std::string::npos ? std::string() : link.substr(hash + 1);
  const std::string path = link.substr(0, link.find_first_of("?#"));
  if (path.empty()) {
    target.file = from;
    return target;
  }
  const fs::path inData =
      (fs::path("HELP") / fs::path(from).parent_path() / path).lexically_normal();
  const std::string name = inData.generic_string();
  if (!inData.is_absolute() && !name.starts_with("..")) {
    target.file = fs::path(name).lexically_relative("HELP").generic_string();
  }
  return target;
}

bool IsInsideHelp(const std::string& file) { return !file.empty() && !file.starts_with(".."); }

// A link to the web: not fetched, not checked.
bool IsExternal(const std::string& link) {
  for (const char* scheme : {"http://", "https://", "mailto:"}) {
    if (link.size() >= std::string_view(scheme).size() &&
        std::equal(
            scheme, scheme + std::string_view(scheme).size(), link.begin(),
            [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
      return true;
    }
  }
  return false;
}

// Any other scheme ("file:", "javascript:") or a path from the root leaves
// the program's data: the pages must work from wherever they are installed.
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

// The ids of a page of the program's data outside the help folder.
std::vector<std::string> IdsOfDataPage(const std::string& file) {
  static const std::regex kId(R"re(\sid\s*=\s*"([^"]*)")re", std::regex::icase);
  return Captures(StartTags(ReadFileBytes((kHelpDir / file).lexically_normal().string())), kId);
}

TEST(HelpPagesTest, EveryLinkLeadsToAFileOrPlaceOfTheProgramsData) {
  const auto files = ReadHelp();
  for (const auto& [name, file] : files) {
    for (const std::string& link : file.links) {
      SCOPED_TRACE(name + ": " + link);
      if (IsExternal(link)) continue;
      if (link.empty() || !IsRelative(link)) {
        ADD_FAILURE() << "not a link inside the program's data";
        continue;
      }
      const Target target = Resolve(name, link);
      const bool found = IsInsideHelp(target.file)
                             ? files.contains(target.file)
                             : !target.file.empty() && fs::is_regular_file(kHelpDir / target.file);
      if (!found) {
        ADD_FAILURE() << "no such file in the program's data";
        continue;
      }
      if (target.fragment.empty()) continue;
      const std::vector<std::string> ids =
          IsInsideHelp(target.file) ? files.at(target.file).ids : IdsOfDataPage(target.file);
      EXPECT_THAT(ids, ::testing::Contains(target.fragment)) << "no such place";
    }
  }
}

TEST(HelpPagesTest, EveryPictureIsThereAndSaysWhatItShows) {
  static const std::regex kImg(R"re(^<img\s)re", std::regex::icase);
  static const std::regex kSrc(R"re(\ssrc\s*=\s*"([^"]+)")re", std::regex::icase);
  static const std::regex kAlt(R"re(\salt\s*=\s*"[^"]*")re", std::regex::icase);
  for (const auto& [name, file] : ReadHelp()) {
    if (!IsPage(name)) continue;
    for (const std::string& tag : StartTags(file.text)) {
      if (!std::regex_search(tag, kImg)) continue;
      SCOPED_TRACE(name + ": " + tag);
      std::smatch src;
      ASSERT_TRUE(std::regex_search(tag, src, kSrc)) << "a picture without a file";
      const Target target = Resolve(name, src[1].str());
      EXPECT_TRUE(!target.file.empty() && fs::is_regular_file(kHelpDir / target.file));
      EXPECT_TRUE(std::regex_search(tag, kAlt)) << "a picture without alt text";
    }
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
      if (IsExternal(link)) continue;
      const std::string target = Resolve(page, link).file;
      if (!files.contains(target)) continue;  // outside the help, or reported by the link test
      if (used.insert(target).second && IsPage(target)) pending.push_back(target);
    }
  }
  for (const auto& [name, file] : files) {
    EXPECT_TRUE(used.contains(name)) << name << " is not reachable from index.html";
  }
}

}  // namespace
}  // namespace tavrik
