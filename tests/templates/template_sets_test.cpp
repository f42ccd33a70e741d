// The template sets the program ships in data/TEMPLATE/: each one complete,
// the sample FAQ generated with each one giving pages that tidy finds no
// error in, and the Modern set's pages as wide as a phone's screen and no
// wider.
#include "project/template_sets.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/process.h"
#include "core/text.h"
#include "project/default_files.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "templates/chromium_probe.h"
#include "templates/sample_sites.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using testing::Extension;
using testing::GenerateSample;
using testing::Pages;
using testing::ProgramResult;
using testing::TempDir;

std::vector<std::string> ShippedSets() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(testing::kSetsDir)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The file types of a project's Upload list, in upper case: applying a set
// copies the set's files of these types into the HTML folder.
std::set<std::string> UploadTypes(const IniDocument& project) {
  std::set<std::string> types;
  const int count = std::stoi(project.Get("Upload", "Count").value_or("0"));
  for (int n = 1; n <= count; ++n) {
    types.insert(ToUpper(project.Get("Upload", std::to_string(n)).value_or("")));
  }
  return types;
}

TEST(TemplateSetsTest, EverySetIsCompleteAndModern) {
  const std::vector<std::string> sets = ShippedSets();
  EXPECT_THAT(sets, ::testing::IsSupersetOf({"Classic", "Dark", "Modern", "Printable"}));
  const std::set<std::string> uploaded = UploadTypes(IniDocument::Parse(BuiltInProjectFile()));
  static const std::regex kLocalFile(R"re((?:href|src)="([^":#]+)")re");
  for (const std::string& set : sets) {
    const fs::path dir = testing::kSetsDir / set;
    for (const char* name : {"PREVIEW.TXT", "NOTES.TXT"}) {
      EXPECT_FALSE(ReadFileBytes((dir / name).string()).empty()) << set << "/" << name;
    }
    EXPECT_TRUE(ReadFileBytes((dir / "PREVIEW.GIF").string()).starts_with("GIF89a")) << set;
    for (const char* name : {"main.tpl", "answer.tpl", "fullfaq.tpl"}) {
      const std::string text = ReadFileBytes((dir / name).string());
      const std::string where = set + "/" + name;
      EXPECT_TRUE(text.starts_with("<!DOCTYPE html>\r\n")) << where;
      EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos) << where;
      EXPECT_NE(text.find("<meta name=\"viewport\""), std::string::npos) << where;
      EXPECT_EQ(ToLower(text).find("<font"), std::string::npos) << where;
      // Style sheets and pictures the pages name must reach the HTML folder.
      for (std::sregex_iterator it(text.begin(), text.end(), kLocalFile), end; it != end; ++it) {
        const std::string file = (*it)[1].str();
        EXPECT_TRUE(fs::exists(dir / file)) << where << " names " << file;
        EXPECT_TRUE(uploaded.contains(Extension(file))) << where << " names " << file;
      }
    }
  }
}

TEST(TemplateSetsTest, GeneratedPagesPassTidy) {
  const std::optional<std::string> tidy = FindOnPath("tidy");
  if (!tidy) GTEST_SKIP() << "tidy is not installed (scripts/setup-deps installs it)";
  TempDir dir;
  for (const std::string& set : ShippedSets()) {
    const std::string html = GenerateSample(dir, set);
    if (html.empty()) continue;
    const std::vector<fs::path> pages = Pages(html);
    EXPECT_GT(pages.size(), 3u) << set;
    for (const fs::path& page : pages) {
      // Exit status 2: errors; 1: warnings only.
      const ProgramResult check = testing::RunProgram({*tidy, "-q", "-e", page.string()});
      EXPECT_THAT(check.status, ::testing::AnyOf(0, 1))
          << set << "/" << page.filename().string() << ":\n"
          << check.err;
    }
  }
}

// A page that loads every page of the site in frames `width` pixels wide
// and, once all are loaded, writes for each one line "page width
// scrollWidth clientWidth" into its element "result".
std::string WidthProbePage(const std::vector<fs::path>& pages, const std::vector<int>& widths) {
  std::ostringstream frames;
  for (const fs::path& page : pages) {
    for (int width : widths) {
      frames << "<iframe src=\"" << page.filename().string() << "\" data-width=\"" << width
             << "\" style=\"border:0;width:" << width << "px;height:600px\"></iframe>\n";
    }
  }
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>widths</title></head>\n"
         "<body>\n" +
         frames.str() +
         "<pre id=\"result\"></pre>\n"
         "<script>\n"
         "window.addEventListener('load', function () {\n"
         "  var lines = [];\n"
         "  document.querySelectorAll('iframe').forEach(function (f) {\n"
         "    var root = f.contentDocument.documentElement;\n"
         "    lines.push([f.getAttribute('src'), f.dataset.width, root.scrollWidth,\n"
         "                root.clientWidth].join(' '));\n"
         "  });\n"
         "  document.getElementById('result').textContent = lines.join('\\n');\n"
         "});\n"
         "</script>\n</body></html>\n";
}

TEST(TemplateSetsTest, ModernPagesFitPhoneAndDesktopWidths) {
  TempDir dir;
  const std::string html = GenerateSample(dir, "Modern");
  ASSERT_FALSE(html.empty());
  const std::vector<fs::path> pages = Pages(html);
  const std::vector<int> widths = {375, 1280};
  WriteFileAtomic(html + "width-probe.html", WidthProbePage(pages, widths));

  // A headless window is at least 500 pixels wide; frames give any width.
  const testing::ProbeOutcome probe = testing::RunProbePage(html, "width-probe.html");
  if (!probe.result) GTEST_SKIP() << probe.skipReason;
  const std::string& result = *probe.result;

  std::istringstream lines(result);
  std::string page;
  int width = 0, scrollWidth = 0, clientWidth = 0, measured = 0;
  while (lines >> page >> width >> scrollWidth >> clientWidth) {
    ++measured;
    EXPECT_LE(scrollWidth, clientWidth) << page << " at " << width << " px";
    // The frame's scroll bar may take a little of it, never more.
    EXPECT_GT(clientWidth, width - 30) << page << " at " << width << " px";
  }
  EXPECT_EQ(measured, static_cast<int>(pages.size() * widths.size())) << result;
}

}  // namespace
}  // namespace tavrik
