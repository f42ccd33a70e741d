// The template sets the program ships in data/TEMPLATE/: each one complete,
// the sample FAQ generated with each one giving pages that tidy finds no
// error in, and the Modern set's pages as wide as a phone's screen and no
// wider.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "cli/cli_runner.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/process.h"
#include "core/text.h"
#include "project/default_files.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

namespace fs = std::filesystem;
using testing::ProgramResult;
using testing::TempDir;

const fs::path kSetsDir = fs::path(TAVRIK_SOURCE_DIR) / "data" / "TEMPLATE";
const fs::path kSampleFaq = fs::path(TAVRIK_SOURCE_DIR) / "examples" / "sample-faq";

std::vector<std::string> ShippedSets() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSetsDir)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Extension(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ToUpper(ext.empty() ? ext : ext.substr(1));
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

// Applies a set to a project as the wizard does: the templates into the FAQ
// folder (the project's own, whatever their letter case, kept as .bak), the
// set's files of the project's upload types into the HTML folder, and the
// Templates keys as full paths. Returns the HTML folder.
std::string ApplySet(const fs::path& set, const fs::path& project) {
  const fs::path faq = project / "FAQ";
  for (const char* kind : {"main", "answer", "fullfaq"}) {
    const std::string name = std::string(kind) + ".tpl";
    if (!fs::exists(set / name)) continue;
    for (const auto& entry : fs::directory_iterator(faq)) {
      if (ToLower(entry.path().filename().string()) == name) {
        fs::rename(entry.path(), faq / (std::string(kind) + ".bak"));
      }
    }
    fs::copy_file(set / name, faq / name);
  }
  const std::string tqa = (project / "TAVRIK.TQA").string();
  IniDocument doc = IniDocument::Parse(ReadFileBytes(tqa));
  const fs::path html = project / doc.Get("IO", "HTMLDir").value_or("HTML");
  fs::create_directories(html);
  const std::set<std::string> types = UploadTypes(doc);
  for (const auto& entry : fs::directory_iterator(set)) {
    if (entry.is_regular_file() && types.contains(Extension(entry.path()))) {
      fs::copy_file(entry.path(), html / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
  doc.Set("Templates", "Main", (faq / "main.tpl").string());
  doc.Set("Templates", "Answer", (faq / "answer.tpl").string());
  doc.Set("Templates", "Fullfaq", (faq / "fullfaq.tpl").string());
  WriteFileAtomic(tqa, doc.Serialize());
  return html.string() + "/";
}

// The sample FAQ generated with the set in a copy below `dir`; the HTML
// folder, or empty text after a failed expectation.
std::string GenerateSample(const TempDir& dir, const std::string& set) {
  const fs::path project = fs::path(dir / set);
  fs::copy(kSampleFaq, project, fs::copy_options::recursive);
  const std::string html = ApplySet(kSetsDir / set, project);
  const testing::CliResult run = testing::RunCli({"create", project.string()});
  EXPECT_EQ(run.status, 0) << set << ": " << run.err;
  // The sample asks for the full-FAQ page, so every template was used.
  EXPECT_TRUE(fs::exists(html + "FULLFAQ.htm")) << set;
  return run.status == 0 ? html : std::string();
}

std::vector<fs::path> Pages(const std::string& html) {
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(html)) {
    const std::string ext = Extension(entry.path());
    if (ext == "HTM" || ext == "HTML") pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

TEST(TemplateSetsTest, EverySetIsCompleteAndModern) {
  const std::vector<std::string> sets = ShippedSets();
  EXPECT_THAT(sets, ::testing::IsSupersetOf({"Classic", "Dark", "Modern", "Printable"}));
  const std::set<std::string> uploaded = UploadTypes(IniDocument::Parse(BuiltInProjectFile()));
  static const std::regex kLocalFile(R"re((?:href|src)="([^":#]+)")re");
  for (const std::string& set : sets) {
    const fs::path dir = kSetsDir / set;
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
  const std::optional<std::string> chromium = FindOnPath("chromium");
  const std::optional<std::string> timeout = FindOnPath("timeout");
  if (!chromium || !timeout) GTEST_SKIP() << "chromium is not installed";
  TempDir dir;
  const std::string html = GenerateSample(dir, "Modern");
  ASSERT_FALSE(html.empty());
  const std::vector<fs::path> pages = Pages(html);
  const std::vector<int> widths = {375, 1280};
  WriteFileAtomic(html + "width-probe.html", WidthProbePage(pages, widths));

  // A headless window is at least 500 pixels wide; frames give any width.
  // The frames' pages are read from the probe's script, which file: pages
  // may do only when allowed.
  std::vector<std::string> argv{*timeout,
                                "120",
                                *chromium,
                                "--headless",
                                "--disable-gpu",
                                "--no-first-run",
                                "--user-data-dir=" + (dir / "profile"),
                                "--allow-file-access-from-files",
                                "--window-size=1400,900",
                                "--dump-dom",
                                "file://" + html + "width-probe.html"};
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  const ProgramResult shown = testing::RunProgram(argv);
  const std::size_t start = shown.out.find("<pre id=\"result\">");
  if (shown.status != 0 || start == std::string::npos) {
    GTEST_SKIP() << "chromium could not start (status " << shown.status << "): " << shown.err;
  }
  const std::string result =
      shown.out.substr(start + 17, shown.out.find("</pre>", start) - start - 17);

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
