#include "generator/inserts.h"

#include <unistd.h>

#include <gtest/gtest.h>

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

  static std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++n;
    }
    return n;
  }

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

TEST_F(InsertsTest, AFileIsReadOnceInARun) {
  // Every page of a run takes the same header, however often it is named;
  // the run keeps its writes off the files it reads, so nothing else can
  // change it meanwhile.
  dir.Write("head.txt", "first");
  EXPECT_EQ(ProcessInserts("<!--INSERT:head.txt:INSERT-->"), "first");
  dir.Write("head.txt", "second");
  EXPECT_EQ(ProcessInserts("<!--INSERT:head.txt:INSERT-->"), "first");
  Inserts nextRun(host, scope);
  EXPECT_EQ(nextRun.ProcessInserts("<!--INSERT:head.txt:INSERT-->"), "second");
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
    ProcessInserts("a <!--INSERT: foot.txt and the rest of a long line of text\r\nb");
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.Detail(),
              "\"<!--INSERT: foot.txt and the rest of a long line of\" has no closing "
              "\":INSERT-->\"");
  }
}

TEST_F(InsertsTest, MarkersThatCuttingOthersOutJoinTogetherAreExpanded) {
  dir.Write("z.txt", "Z");
  dir.Write("part.txt", "<!--INS");
  // Each missing file's marker leaves nothing, so the pieces around it
  // meet (as an inserted text meets the text after it); the text is read
  // again from the top, and a marker they spell counts, however many cuts
  // it took to spell it.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"<!--INS<!--INSERT:gone:INSERT-->ERT:z.txt:INSERT-->", "Z"},
      {"<!-<!--INSE<!--INSERT:gone:INSERT-->RT:gone:INSERT-->-INSERT:z.txt:INSERT-->", "Z"},
      {"a<!--INSERT:part.txt:INSERT-->ERT:z.txt:INSERT-->", "aZ"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProcessInserts(c.text), c.expected) << c.text;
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

TEST_F(InsertsTest, AFileThatInsertsItselfTwiceStopsAtTheLimitAndStaysStopped) {
  dir.Write("twice.txt", "<!--INSERT:twice.txt:INSERT-->#<!--INSERT:twice.txt:INSERT-->");
  const std::string out = ProcessInserts("a<!--INSERT:twice.txt:INSERT-->b");
  // The text grew by the inserts up to the limit, and no further.
  const std::size_t left = CountOf(out, "<!--INSERT:twice.txt:INSERT-->");
  EXPECT_EQ(CountOf(out, "#"), kMaxNestedInserts + 1);
  EXPECT_EQ(left, kMaxNestedInserts + 2);
  EXPECT_EQ(out.front(), 'a');
  EXPECT_EQ(out.back(), 'b');
  const std::vector<std::string> told = {
      "Inserting stopped at twice.txt: a page takes in at most 64 MB of inserted text and 10000 "
      "inserts named by inserted files. The rest of it stays as written."};
  EXPECT_EQ(host.Messages(), told);
  // For the rest of the run the file is left as written, without a word.
  EXPECT_EQ(ProcessInserts("<!--INSERT:twice.txt:INSERT-->"), "<!--INSERT:twice.txt:INSERT-->");
  EXPECT_EQ(host.Messages(), told);
}

TEST_F(InsertsTest, SmallerLimitsStopEarlierAndTheMessageNamesThem) {
  dir.Write("twice.txt", "<!--INSERT:twice.txt:INSERT-->#<!--INSERT:twice.txt:INSERT-->");
  Inserts limited{host, scope, InsertLimits{1u << 20, 5}};
  EXPECT_EQ(CountOf(limited.ProcessInserts("<!--INSERT:twice.txt:INSERT-->"), "#"), 6u);
  const std::vector<std::string> told = {
      "Inserting stopped at twice.txt: a page takes in at most 1 MB of inserted text and 5 "
      "inserts named by inserted files. The rest of it stays as written."};
  EXPECT_EQ(host.Messages(), told);
}

TEST_F(InsertsTest, InsertedTextStopsAt64Megabytes) {
  const std::string big(40u << 20, 'b');
  dir.Write("big.txt", big);
  const std::string marker = "<!--INSERT:big.txt:INSERT-->";
  const std::string out = ProcessInserts(marker + marker + marker);
  EXPECT_EQ(out, big + marker + marker);
  EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(InsertsTest, FilesOutsideTheScopeAreLeftOutWithTheirReasonOnce) {
  testing::TempDir elsewhere;
  const std::string secret = elsewhere.Write("secret.txt", "secret");
  ASSERT_EQ(symlink(secret.c_str(), (dir / "link.txt").c_str()), 0);
  const std::string why = "it leads to " + RealPath(secret) +
                          ", outside the project folder and the folders listed in TAVRIK.INI, "
                          "[Security] IncludeFolders";
  EXPECT_EQ(ProcessInserts("[<!--INSERT:" + secret +
                           ":INSERT-->][<!--INSERT:link.txt:INSERT-->]"
                           "[<!--INSERT:link.txt:INSERT-->]"),
            "[][][]");
  EXPECT_EQ(host.Messages(),
            (std::vector<std::string>{"The insert file " + secret + " is left out (" + why + ").",
                                      "The insert file link.txt is left out (" + why + ")."}));
}

}  // namespace
}  // namespace tavrik
