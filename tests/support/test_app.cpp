/*
 * Builds an AppState whose path lookups, clock and host answers are set by the test. The
 * constructor creates the program folder, resolves the paths through its own lookup function and
 * then installs the fixed clock and the failure callback. MakeProject writes project files to
 * disk, while UseProject only fills in paths in app->Context, so either works without the other.
 */
#include "support/test_app.h"

#include <unistd.h>

#include <filesystem>

namespace tavrik::testing {

DateTime FixedNow() { return DateTime{2026, 12, 22, 13, 19, 21}; }

TestApp::TestApp() {
  char buf[4096];
  if (getcwd(buf, sizeof buf)) savedCwd_ = buf;
  std::filesystem::create_directories(programDir());
  std::string configHome = root / "config";
  std::string dataHome = root / "data";
  // An empty XDG_DATA_DIRS means the system folders (/usr/share ...), where an
  // installed copy of the program could lend tests its files.
  std::string systemData = root / "system-data";
  // HOME gives an empty string and unlisted names give nothing, so this lookup never reads the
  // real environment.
  auto env = [configHome, dataHome, systemData](const char* name) -> std::optional<std::string> {
    std::string n = name;
    if (n == "XDG_CONFIG_HOME") return configHome;
    if (n == "XDG_DATA_HOME") return dataHome;
    if (n == "XDG_DATA_DIRS") return systemData;
    if (n == "HOME") return std::string();
    return std::nullopt;
  };
  app = std::make_unique<AppState>(host, AppPaths::ForProgramDir(programDir(), env));
  app->clock = FixedNow;
  host.onUnexpected = [](const std::string& what) {
    ADD_FAILURE() << "unexpected host call: " << what;
  };
}

TestApp::~TestApp() {
  // This runs before the members are destroyed, so a test that changed into the temporary folder
  // has left it when `root` removes it.
  if (!savedCwd_.empty() && chdir(savedCwd_.c_str()) != 0) {
    // Nothing sensible to do: the next test sets its own folder.
  }
}

std::string TestApp::MakeProject(std::string_view relative, std::string_view projectFile,
                                 const char* questionList) {
  std::string folder = root.MakeFolder(relative);
  WriteBytes(folder + "TAVRIK.TQA", projectFile);
  // An empty string still writes an empty list; only null leaves the file out.
  if (questionList) WriteBytes(folder + "FAQ/Tavrik.TXT", questionList);
  return folder;
}

void TestApp::UseProject(const std::string& folder) {
  ProjectContext& c = app->Context;
  c.ProjectDir = folder.back() == '/' ? folder : folder + "/";
  c.ProjectFilePath = c.ProjectDir + "Tavrik.TQA";
  c.FaqDir = c.ProjectDir + "FAQ/";
  c.QuestionListPath = c.FaqDir + "Tavrik.TXT";
  // Values already set are kept, so a second call with another folder retains the first HtmlDir.
  // IndexPath is joined once both parts are settled: "/p" with nothing set gives
  // "/p/HTML/index.html".
  if (c.HtmlDir.empty()) c.HtmlDir = c.ProjectDir + "HTML/";
  if (c.IndexFileName.empty()) c.IndexFileName = "index.html";
  c.IndexPath = c.HtmlDir + c.IndexFileName;
  if (c.AnswerExt.empty()) c.AnswerExt = "HTM";
}

void AppTest::TearDown() { EXPECT_EQ(host.PendingAnswers(), 0u) << "queued answers were not used"; }

}  // namespace tavrik::testing
