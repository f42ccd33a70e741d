// A run that fails part-way keeps the old pages it had not replaced.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "core/files.h"
#include "generator/generation.h"
#include "site_fixture.h"
#include "support/file_limits.h"

namespace tavrik {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::SiteTest;
using ::testing::StartsWith;

class GenerationSafetyTest : public SiteTest {
 protected:
  bool Generate() {
    return MakeTemplateFAQ(*app, ViewPrompt::ShowAtOnce, GenerationScope::WholeSite);
  }
  // Every file of the HTML folder, hidden ones included, with its bytes.
  std::map<std::string, std::string> Site() {
    std::map<std::string, std::string> site;
    for (const auto& e : std::filesystem::directory_iterator(project + "HTML")) {
      site[e.path().filename()] = root.Read("faq/HTML/" + e.path().filename().string());
    }
    return site;
  }
};

TEST_F(GenerationSafetyTest, AFailurePartWayLeavesThePagesItHadNotReplaced) {
  // The second answer page fails; the first one is replaced before that,
  // the second, the third and the main page keep their old bytes.
  struct Case {
    const char* what;
    bool needsPermissions;
    std::function<void()> damage;
    std::function<void()> undo;
    int error;
    std::string detail;  // the file the report names, and the reason
  } cases[] = {
      {"a full disk", false, [] {}, [] {}, 61, project + "HTML/FAQ00002.htm: File too large"},
      {"a page name taken by a folder", false,
       [&] {
         std::filesystem::remove(project + "HTML/FAQ00002.htm");
         std::filesystem::create_directory(project + "HTML/FAQ00002.htm");
       },
       [&] { std::filesystem::remove(project + "HTML/FAQ00002.htm"); }, 75,
       project + "HTML/FAQ00002.htm: Is a directory"},
      {"an unreadable answer", true, [&] { chmod((project + "FAQ/FAQ00002.TXT").c_str(), 0); },
       [&] { chmod((project + "FAQ/FAQ00002.TXT").c_str(), 0644); }, 70,
       project + "FAQ/FAQ00002.TXT: Permission denied"},
  };
  SetEntries({{"One", "FAQ00001"}, {"Two", "FAQ00002"}, {"Three", "FAQ00003"}});
  WriteFaq("FAQ00001.TXT", "1\r\n");
  WriteFaq("FAQ00002.TXT", std::string(3000, '2') + "\r\n");
  WriteFaq("FAQ00003.TXT", "3\r\n");
  for (const Case& c : cases) {
    if (c.needsPermissions && !testing::PermissionsApply()) continue;
    Set("FAQ", "Title", "Old");
    ASSERT_TRUE(Generate()) << c.what;
    const std::map<std::string, std::string> old = Site();
    Set("FAQ", "Title", "New");
    Set("App", "OldHTML", "1");
    c.damage();
    host.Clear();
    {
      // Room for the small pages, not for the second one.
      testing::ScopedFileSizeLimit limit(c.error == 61 ? 2500 : 1 << 30);
      EXPECT_FALSE(Generate()) << c.what;
    }
    c.undo();
    ASSERT_EQ(host.Messages().size(), 1u) << c.what;
    EXPECT_THAT(host.Messages()[0],
                StartsWith("Error: " + std::to_string(c.error) + " in: frmMAIN:MakeTemplateFAQ"))
        << c.what;
    EXPECT_THAT(host.Messages()[0], HasSubstr("\r\n" + c.detail)) << c.what;
    std::map<std::string, std::string> now = Site();
    EXPECT_THAT(now["FAQ00001.htm"], HasSubstr("<title>One</title>")) << c.what;
    EXPECT_NE(now["FAQ00001.htm"], old.at("FAQ00001.htm")) << c.what;
    now.erase("FAQ00001.htm");
    std::map<std::string, std::string> kept = old;
    kept.erase("FAQ00001.htm");
    if (c.error == 75) kept.erase("FAQ00002.htm");
    if (c.error == 75) now.erase("FAQ00002.htm");
    EXPECT_EQ(now, kept) << c.what;
    EXPECT_EQ(Setting("App", "OldHTML"), "1");
  }
}

}  // namespace
}  // namespace tavrik
