// A small project with the default project settings and the three default
// templates, for the generation tests.
#pragma once

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "content/question_list.h"
#include "core/app_state.h"
#include "core/project_settings.h"
#include "core/settings.h"
#include "core/text.h"
#include "project/default_files.h"
#include "support/test_app.h"

namespace tavrik::testing {

// Lines joined by CR LF, each one ended by it.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

inline const char* kMainGenerator = "<meta name=\"Generator\" content=\"Vask Tavrik 4.0\">";
inline const char* kAnswerGenerator = "<meta name=\"generator\" content=\"Vask Tavrik 4.0\">";

// The default templates, as new projects get them.
inline std::string DefaultMainTemplate() { return BuiltInMainTemplate(); }
inline std::string DefaultAnswerTemplate() { return BuiltInAnswerTemplate(); }
inline std::string DefaultFullFaqTemplate() { return BuiltInFullFaqTemplate(); }

// The default project file, as new projects get it.
inline std::string DefaultProjectFile() { return BuiltInProjectFile(); }

using Entries = std::vector<std::pair<std::string, std::string>>;

// An open project made from the defaults, the current folder being the
// project folder (as opening a project makes it).
class SiteTest : public AppTest {
 protected:
  void SetUp() override {
    project = MakeProject("faq", DefaultProjectFile(), "");
    root.Write("faq/FAQ/MAIN.TPL", DefaultMainTemplate());
    root.Write("faq/FAQ/ANSWER.TPL", DefaultAnswerTemplate());
    root.Write("faq/FAQ/FULLFAQ.TPL", DefaultFullFaqTemplate());
    UseProject(project);
    ASSERT_EQ(chdir(project.c_str()), 0);
    ReadINI(*app);
    app->Context.FaqLoaded = true;
    host.Clear();
  }

  // Writes the question list and loads it into the main window's list.
  void SetEntries(const Entries& entries) {
    std::vector<std::string> lines;
    for (const auto& [text, ref] : entries) {
      lines.push_back(text);
      lines.push_back(ref);
    }
    WriteFaq("Tavrik.TXT", CrLfLines(lines));
    QfileToList(*app);
  }
  void WriteFaq(const std::string& name, const std::string& bytes) {
    root.Write("faq/FAQ/" + name, bytes);
  }
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    WriteProjectSetting(*app, section, key, value);
  }
  std::string Setting(const std::string& section, const std::string& key) {
    return ProjectString(*app, section, key);
  }
  std::string Page(const std::string& name) { return root.Read("faq/HTML/" + name); }
  bool HasPage(const std::string& name) { return root.Exists("faq/HTML/" + name); }
  // The page's lines; every page ends with one line break.
  std::vector<std::string> PageLines(const std::string& name) {
    const std::string bytes = Page(name);
    EXPECT_TRUE(EndsWith(bytes, "\r\n")) << name;
    return SplitLines(bytes);
  }

  std::string project;
};

}  // namespace tavrik::testing
