#include "generator/inserts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "content/project_files.h"
#include "core/app_error.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

// Insert names are relative to the current folder: each test works in a
// folder of its own.
class InsertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    saved_ = buf;
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(saved_.c_str()), 0); }

  std::string ProcessInserts(std::string text) { return inserts.ProcessInserts(std::move(text)); }

  testing::TempDir dir;
  ScriptedHost host;
  ReadScope scope{{dir.path()}};
  Inserts inserts{host, scope};

 private:
  std::string saved_;
};

TEST_F(InsertsTest, MarkersAreReplacedByTheFileKeepingTheSpacesAroundTheName) {
  dir.Write("foot.txt", "<b>footer</b>\r\n");
  EXPECT_EQ(ProcessInserts("a<!--INSERT: foot.txt :INSERT-->b"), "a <b>footer</b> b");
  EXPECT_EQ(ProcessInserts("a<!--insert:foot.txt:insert-->b"), "a<b>footer</b>b");
  EXPECT_EQ(ProcessInserts("<!--Insert:" + dir.path() + "foot.txt:INSERT-->"), "<b>footer</b>");
  EXPECT_EQ(ProcessInserts("x<!--INSERT: gone.txt :INSERT-->y"), "x  y");
  EXPECT_EQ(ProcessInserts("no markers"), "no markers");
  EXPECT_EQ(ProcessInserts("<!--INSERT:foot.txt:INSERT--><!--INSERT:foot.txt:INSERT-->"),
            "<b>footer</b><b>footer</b>");
}

TEST_F(InsertsTest, InsertedFilesAreExpandedInTurn) {
  dir.Write("outer.txt", "[<!--INSERT:inner.txt:INSERT-->]");
  dir.Write("inner.txt", "inner");
  EXPECT_EQ(ProcessInserts("<!--INSERT:outer.txt:INSERT-->!"), "[inner]!");
}

TEST_F(InsertsTest, NestingStopsAtSixteenLevelsLeavingTheMarker) {
  // self.txt inserts itself: sixteen copies of "<", then the marker that
  // would be the seventeenth stays, and the text after it is still
  // expanded.
  dir.Write("self.txt", "<<!--INSERT:self.txt:INSERT-->>");
  dir.Write("other.txt", "other");
  const std::string out =
      ProcessInserts("<!--INSERT:self.txt:INSERT--> and <!--INSERT:other.txt:INSERT-->");
  EXPECT_EQ(out, std::string(kMaxInsertDepth, '<') + "<!--INSERT:self.txt:INSERT-->" +
                     std::string(kMaxInsertDepth, '>') + " and other");

  // A chain of exactly sixteen files is expanded whole.
  for (int i = 1; i <= kMaxInsertDepth; ++i) {
    dir.Write("f" + std::to_string(i) + ".txt",
              i == kMaxInsertDepth ? std::string("end")
                                   : "<!--INSERT:f" + std::to_string(i + 1) + ".txt:INSERT-->");
  }
  EXPECT_EQ(ProcessInserts("<!--INSERT:f1.txt:INSERT-->"), "end");
}

TEST_F(InsertsTest, AnOpeningMarkerWithoutItsClosingIsAnError) {
  try {
    ProcessInserts("a <!--INSERT: foot.txt");
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 5);
  }
}

TEST_F(InsertsTest, ManyMarkersInOnePageAreAllExpanded) {
  dir.Write("n.txt", "N");
  std::string page;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    page += "<p><!--INSERT:n.txt:INSERT--></p>";
    expected += "<p>N</p>";
  }
  EXPECT_EQ(ProcessInserts(page), expected);
}

}  // namespace
}  // namespace tavrik
