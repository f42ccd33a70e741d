/*
 * Tests INI handling on two levels. IniDocument turns text into lines, answers lookups that ignore
 * letter case, and writes the text back with unchanged lines intact. IniCache puts files behind
 * such documents: a read has to notice that the file on disk has changed, and a write starts from
 * the file's present content. Batches hold writes back until the outermost one ends. Failures
 * arrive as AppError, whose number tells the kind, and a failed write must leave both the file and
 * later reads at the old value.
 */
#include "core/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_error.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::ScopedFileSizeLimit;
using ::tavrik::testing::TempDir;
using ::tavrik::testing::WriteBytes;

// One text holding the awkward cases together: duplicate keys, a repeated section, half-open
// quotes and lines that are neither key nor section. Each line ends in CR LF because another test
// expects this text back byte for byte.
constexpr const char* kRules =
    "; comment=1\r\n"
    "orphan=before any section\r\n"
    "[App]\r\n"
    "Key1 = value one  \r\n"
    "quoted=\"in double quotes\"\r\n"
    "single='in single quotes'\r\n"
    "begins=\"only begins\r\n"
    "ends=only ends\"\r\n"
    "mixed='mixed\"\r\n"
    "empty=\"\"\r\n"
    "lone=\"\r\n"
    "   ;commented=1\r\n"
    "KEY1=second of the same key\r\n"
    "\t tabbed \t=\t tab value \t\r\n"
    "url=http://example.com/?a=b\r\n"
    "no equals sign\r\n"
    "=no key\r\n"
    "[ Web Site ]  ; note\r\n"
    "Host=example.com\r\n"
    "[\xC3\x84rger]\r\n"
    "x=umlaut\r\n"
    "[APP]\r\n"
    "late=in a repeated section\r\n"
    "Key1=in a repeated section\r\n";

TEST(IniDocumentTest, ReadingRules) {
  IniDocument doc = IniDocument::Parse(kRules);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // The first key of a name wins, and so does the first section: KEY1 gives "value one", and
  // "late" under the second [APP] is not found. Quotes go only as a matching pair, so a lone quote
  // or a mixed pair stays in the value. Section names are trimmed, text after the closing bracket
  // is ignored, and letter case is ignored beyond ASCII too, as the umlaut section shows.
  const Case cases[] = {
      {"app", "KEY1", "value one"},
      {"APP", "quoted", "in double quotes"},
      {"App", "single", "in single quotes"},
      {"App", "begins", "\"only begins"},
      {"App", "ends", "only ends\""},
      {"App", "mixed", "'mixed\""},
      {"App", "empty", ""},
      {"App", "lone", "\""},
      {"App", "commented", std::nullopt},
      {"App", ";commented", std::nullopt},
      {"App", "tabbed", "tab value"},
      {"App", "url", "http://example.com/?a=b"},
      {"App", "no equals sign", std::nullopt},
      {"App", "late", std::nullopt},
      {"App", "orphan", std::nullopt},
      {"", "orphan", std::nullopt},
      {"web site", "host", "example.com"},
      {"\xC3\xA4RGER", "X", "umlaut"},
      {"Missing", "Key1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.Get(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
}

TEST(IniDocumentTest, AcceptsAnyLineEndAndWritesCrLf) {
  for (const char* bytes :
       {"[App]\r\nA=1\r\nB=2", "[App]\nA=1\nB=2\n", "[App]\rA=1\rB=2\r", "[App]\nA=1\r\nB=2\r"}) {
    // Whatever the line ends were, the last of them may be missing: the first text has none after
    // B=2, yet it is written with one.
    IniDocument doc = IniDocument::Parse(bytes);
    EXPECT_EQ(doc.Get("App", "B"), "2");
    EXPECT_EQ(doc.Serialize(), "[App]\r\nA=1\r\nB=2\r\n");
  }
  EXPECT_TRUE(IniDocument::Parse("").Empty());
  EXPECT_EQ(IniDocument::Parse("").Serialize(), "");
}

TEST(IniDocumentTest, KeepsUntouchedLinesByteForByte) {
  IniDocument doc = IniDocument::Parse(kRules);
  EXPECT_EQ(doc.Serialize(), kRules);
  ASSERT_TRUE(doc.Set("web site", "HOST", "example.org"));
  std::string expected = kRules;
  // 16 is the length of "Host=example.com". The key keeps the file's spelling, although Set was
  // given HOST.
  expected.replace(expected.find("Host=example.com"), 16, "Host=example.org");
  EXPECT_EQ(doc.Serialize(), expected);
}

TEST(IniDocumentTest, ReplacesValueInPlaceKeepingKeySpellingAndSpacing) {
  IniDocument doc = IniDocument::Parse("[App]\r\n  KeyOne = old  \r\nkeyone=duplicate\r\n");
  EXPECT_TRUE(doc.Set("APP", "keyone", "new"));
  // Spaces before the value stay, while those after the old value go with it. The duplicate below
  // is left alone, since lookups stop at the first.
  EXPECT_EQ(doc.Serialize(), "[App]\r\n  KeyOne = new\r\nkeyone=duplicate\r\n");
  EXPECT_EQ(doc.Get("app", "KEYONE"), "new");
  EXPECT_FALSE(doc.Set("App", "KeyOne", "new"));  // nothing changed
}

TEST(IniDocumentTest, AddsKeyAfterTheLastLineOfItsSection) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A new key goes behind the last line with content in its section, so blank lines, and a comment
  // that leads into the next section, stay below it. In the first case C=3 lands directly after
  // A=1, not after the comment.
  const Case cases[] = {
      {"[App]\r\nA=1\r\n\r\n; about the next section\r\n[Next]\r\nB=2\r\n",
       "[App]\r\nA=1\r\nC=3\r\n\r\n; about the next section\r\n[Next]\r\nB=2\r\n"},
      {"[App]\r\n\r\n[Next]\r\n", "[App]\r\nC=3\r\n\r\n[Next]\r\n"},
      {"[Next]\r\nB=2\r\n[App]\r\nA=1\r\n\r\n\r\n",
       "[Next]\r\nB=2\r\n[App]\r\nA=1\r\nC=3\r\n\r\n\r\n"},
      // Into the first of two sections of the same name.
      {"[app]\r\nA=1\r\n[APP]\r\nD=4\r\n", "[app]\r\nA=1\r\nC=3\r\n[APP]\r\nD=4\r\n"},
      // A new section goes at the end of the file.
      {"[Next]\r\nB=2\r\n", "[Next]\r\nB=2\r\n[App]\r\nC=3\r\n"},
      {"", "[App]\r\nC=3\r\n"},
  };
  for (const Case& c : cases) {
    IniDocument doc = IniDocument::Parse(c.before);
    EXPECT_TRUE(doc.Set("App", "C", "3"));
    EXPECT_EQ(doc.Serialize(), c.after);
    EXPECT_EQ(doc.Get("APP", "c"), "3");
  }
}

TEST(IniDocumentTest, EmptyValueRemovesTheKey) {
  IniDocument doc = IniDocument::Parse(
      "[MRU]\r\nDirectory=/home/me/faq/\r\nOther=1\r\ndirectory=forgotten copy\r\n"
      "[Next]\r\nDirectory=another section\r\n");
  // Removal takes out each copy of the key in the section. If only the first went, "forgotten
  // copy" would become the value on the next read.
  EXPECT_TRUE(doc.Set("mru", "DIRECTORY", ""));
  EXPECT_EQ(doc.Get("MRU", "Directory"), std::nullopt);
  EXPECT_EQ(doc.Serialize(), "[MRU]\r\nOther=1\r\n[Next]\r\nDirectory=another section\r\n");
  // False means that nothing changed, here because the key or its section is not there to remove.
  // No empty section is made for it either.
  EXPECT_FALSE(doc.Set("MRU", "Directory", ""));
  EXPECT_FALSE(doc.Set("Missing", "Key", ""));
  // The key can come back afterwards.
  EXPECT_TRUE(doc.Set("MRU", "Directory", "/tmp/"));
  EXPECT_EQ(doc.Get("MRU", "Directory"), "/tmp/");
}

TEST(IniDocumentTest, WrittenValuesReadBackAsTheyWere) {
  for (const char* value :
       {"\"quoted\"", "'single'", "\"\"", "\"", "<img src=\"", "a=b", "x\"y\""}) {
    IniDocument doc;
    ASSERT_TRUE(doc.Set("HTMLTags", "1Tag1", value));
    // Reading strips one matching pair of quotes, so a value that has its own pair must be written
    // in a way that survives this. Written bare, 'single' would come back without its quotes.
    EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Get("HTMLTags", "1Tag1"), value);
  }
  // A line break never starts a line of its own.
  IniDocument doc;
  doc.Set("App", "Text", "one\r\n[Evil]\r\nKey=1");
  // Each CR and LF is stored as a code, so "[Evil]" stays inside the value of Text instead of
  // opening a section.
  EXPECT_EQ(doc.Serialize(), "[App]\r\nText=one%!CR!%%!LF!%[Evil]%!CR!%%!LF!%Key=1\r\n");
}

TEST(IniDocumentTest, RefusesNamesThatCannotBeStored) {
  IniDocument doc;
  // Each of these would read back as something else: a leading semicolon makes a comment, a
  // bracket a section, an equals sign ends the key early, and a line break splits the line.
  for (const char* key : {"", "  ", ";comment", "[x", "a=b", "a\nb"}) {
    try {
      doc.Set("App", key, "1");
      ADD_FAILURE() << "accepted key \"" << key << "\"";
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
  EXPECT_THROW(doc.Set("A]pp", "key", "1"), AppError);
  EXPECT_THROW(doc.Set("App\r\n[x", "key", "1"), AppError);
  // The refused calls used a valid section name as well, so this also shows that no section was
  // added before the key was checked.
  EXPECT_TRUE(doc.Empty());
}

// After any sequence of writes, every key reads as it does from the file
// the document writes: what it knows of its lines never drifts from them.
TEST(IniDocumentTest, ReadsAfterRandomWritesMatchTheWrittenFile) {
  // The fixed seed makes a failing run repeat exactly.
  std::mt19937 random(17);
  // App and app, like Count and count, name the same thing to the document. Mixing them makes the
  // writes hit existing entries under another spelling.
  const std::vector<std::string> sections = {"App", "app", "UserCMDS", "Other", "New"};
  const std::vector<std::string> keys = {"Count", "count", "CMD1", "CMD2", "x"};
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (int round = 0; round < 300; ++round) {
    IniDocument doc = IniDocument::Parse(
        "; comment\r\n[App]\r\nCount=1\r\n\r\n[Other]\r\nx=1\r\n[app]\r\nCMD1=shadowed\r\n");
    for (int step = 0; step < 20; ++step) {
      // About one step in four writes the empty value, which removes the key.
      const bool removal = std::uniform_int_distribution(0, 3)(random) == 0;
      doc.Set(pick(sections), pick(keys), removal ? "" : "v" + std::to_string(step));
      // All 25 pairs of section and key are compared with a fresh parse after each step, so a
      // wrong line position shows at the write that caused it.
      const IniDocument reread = IniDocument::Parse(doc.Serialize());
      for (const std::string& section : sections) {
        for (const std::string& key : keys) {
          ASSERT_EQ(doc.Get(section, key), reread.Get(section, key))
              << section << "/" << key << " after:\n"
              << doc.Serialize();
        }
      }
    }
  }
}

// Each test gets its own folder and an empty cache, so nothing read in one test can answer for
// another.
class IniCacheTest : public ::testing::Test {
 protected:
  TempDir dir;
  IniCache cache;
};

TEST_F(IniCacheTest, MissingFileReadsAsNothingAndRemovalCreatesNothing) {
  EXPECT_EQ(cache.Read(dir / "TAVRIK.TQA", "App", "Key"), std::nullopt);
  // An empty value is a removal, and with no file there is nothing to remove. Creating an empty
  // file here would be a visible side effect.
  cache.Write(dir / "TAVRIK.TQA", "App", "Key", "");
  EXPECT_FALSE(dir.Exists("TAVRIK.TQA"));
  cache.Write(dir / "TAVRIK.TQA", "App", "Key", "v");
  EXPECT_EQ(dir.Read("TAVRIK.TQA"), "[App]\r\nKey=v\r\n");
  EXPECT_EQ(cache.Read(dir / "TAVRIK.TQA", "APP", "KEY"), "v");
}

TEST_F(IniCacheTest, ReadsAndWritesTheExistingCaseVariant) {
  dir.Write("Faq/Tavrik.TQA", "[App]\nKey=old\n");
  EXPECT_EQ(cache.Read(dir / "FAQ/TAVRIK.TQA", "App", "Key"), "old");
  cache.Write(dir / "faq/tavrik.tqa", "App", "Key", "new");
  // The write lands in the file that exists under another spelling. The whole document is written
  // again, so the bare LF ends turn into CR LF.
  EXPECT_EQ(dir.Read("Faq/Tavrik.TQA"), "[App]\r\nKey=new\r\n");
  EXPECT_FALSE(dir.Exists("FAQ"));
  EXPECT_EQ(cache.Read(dir / "Faq/Tavrik.TQA", "App", "Key"), "new");
}

TEST_F(IniCacheTest, FollowsTheFileWhenItsSpellingChanges) {
  std::string asked = dir / "Tavrik.TQA";
  dir.Write("TAVRIK.TQA", "[App]\r\nA=upper\r\n");
  EXPECT_EQ(cache.Read(asked, "App", "A"), "upper");
  ASSERT_EQ(std::rename((dir / "TAVRIK.TQA").c_str(), (dir / "tavrik.tqa").c_str()), 0);
  // The path asked for is the same, but it now leads to another name on disk, so a remembered
  // spelling must not be relied on.
  EXPECT_EQ(cache.Read(asked, "App", "A"), "upper");
  // The spelling asked for wins as soon as it exists.
  dir.Write("Tavrik.TQA", "[App]\r\nA=exact\r\n");
  EXPECT_EQ(cache.Read(asked, "App", "A"), "exact");
  std::remove(asked.c_str());
  std::remove((dir / "tavrik.tqa").c_str());
  EXPECT_EQ(cache.Read(asked, "App", "A"), std::nullopt);
}

TEST_F(IniCacheTest, SeesSameSizeChangeWithNewModificationTime) {
  std::string path = dir.Write("TAVRIK.TQA", "[App]\r\nA=1\r\n");
  // The first entry is the access time and the second the modification time. Setting both by hand
  // keeps the test independent of the clock.
  struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(cache.Read(path, "App", "A"), "1");
  WriteBytes(path, "[App]\r\nA=2\r\n");  // in place: same inode, same size
  // One nanosecond is the whole difference. A comparison in full seconds would still answer "1".
  times[1].tv_nsec = 1;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(cache.Read(path, "App", "A"), "2");
}

TEST_F(IniCacheTest, SeesSameSizeChangeWithNewInode) {
  std::string path = dir.Write("TAVRIK.TQA", "[App]\r\nA=1\r\n");
  struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(cache.Read(path, "App", "A"), "1");
  // Another writer renames its own file over ours, with the same time.
  std::string other = dir.Write("other.tmp", "[App]\r\nA=2\r\n");
  // Size and modification time now equal those of the file already read, which leaves the inode as
  // the sign that this is another file.
  ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
  ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
  EXPECT_EQ(cache.Read(path, "App", "A"), "2");
}

TEST_F(IniCacheTest, WriteStartsFromTheFileAsItIsNow) {
  std::string path = dir.Write("TAVRIK.TQA", "[App]\r\nA=1\r\n");
  EXPECT_EQ(cache.Read(path, "App", "A"), "1");
  // This change comes after the cache has read the file. A write based on the remembered document
  // would lose the B line.
  WriteBytes(path, "[App]\r\nA=1\r\nB=from another program\r\n");
  cache.Write(path, "App", "C", "3");
  EXPECT_EQ(dir.Read("TAVRIK.TQA"), "[App]\r\nA=1\r\nB=from another program\r\nC=3\r\n");
  // Deleted from outside: the cache forgets it too.
  std::remove(path.c_str());
  EXPECT_EQ(cache.Read(path, "App", "A"), std::nullopt);
}

TEST_F(IniCacheTest, FailedWriteKeepsFileAndCache) {
  std::string path = dir.Write("TAVRIK.TQA", "[App]\r\nA=1\r\n");
  EXPECT_EQ(cache.Read(path, "App", "A"), "1");
  try {
    // The section line alone takes 7 bytes, so the new text cannot fit in 8. The limit ends with
    // the try block, before the checks below.
    ScopedFileSizeLimit limit(8);
    cache.Write(path, "App", "A", "a much longer value");
    ADD_FAILURE() << "the write did not fail";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 61);
  }
  EXPECT_EQ(dir.Read("TAVRIK.TQA"), "[App]\r\nA=1\r\n");
  // The new value must not stay in memory after the failure, or reads would report something the
  // file does not hold.
  EXPECT_EQ(cache.Read(path, "App", "A"), "1");
}

TEST_F(IniCacheTest, ABatchWritesEachFileOnceAtItsEnd) {
  std::string path = dir.Write("TAVRIK.TQA", "[App]\r\nA=1\r\n");
  cache.BeginBatch();
  cache.Write(path, "App", "A", "2");
  cache.BeginBatch();
  cache.Write(path, "App", "B", "3");
  // This ends the inner batch only. Batches nest, and the file is written when the outermost one
  // ends.
  cache.EndBatch();
  EXPECT_EQ(dir.Read("TAVRIK.TQA"), "[App]\r\nA=1\r\n") << "nothing written before the end";
  EXPECT_EQ(cache.Read(path, "App", "A"), "2") << "reads see the batch";
  cache.EndBatch();
  EXPECT_EQ(dir.Read("TAVRIK.TQA"), "[App]\r\nA=2\r\nB=3\r\n");
}

TEST_F(IniCacheTest, AFailedBatchKeepsTheOldFile) {
  std::string path = dir.Write("TAVRIK.TQA", "[App]\r\nA=1\r\n");
  cache.BeginBatch();
  cache.Write(path, "App", "A", "a much longer value");
  try {
    ScopedFileSizeLimit limit(8);
    // The write inside the batch raised nothing, so the failure comes out here. The pending value
    // is dropped with it, and the next read gives the file's "1".
    cache.EndBatch();
    ADD_FAILURE() << "the write did not fail";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 61);
  }
  EXPECT_EQ(cache.Read(path, "App", "A"), "1");
}

TEST_F(IniCacheTest, UnreadableFileRaises) {
  dir.MakeFolder("TAVRIK.TQA");
  // A folder at the path is an error, unlike a missing file, which reads as no value.
  EXPECT_THROW(cache.Read(dir / "TAVRIK.TQA", "App", "A"), AppError);
  try {
    // The missing parent folder is not created by the cache, so the write fails with 76, path not
    // found.
    cache.Write(dir / "nowhere/TAVRIK.TQA", "App", "A", "1");
    ADD_FAILURE() << "the write did not fail";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 76);
  }
}

}  // namespace
}  // namespace tavrik
