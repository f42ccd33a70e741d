/*
 * Checks the file layer on real files in temporary folders: atomic replacement, text reading and
 * writing, existence and attribute tests, appending, folder operations and the cleanup of old
 * temporary files. Many tests create a name in one spelling and use it in another, because lookups
 * must ignore case and keep the spelling on disk. Failures are provoked with a file size limit,
 * permission bits or write faults that last for one scope, and are then compared by their classic
 * error number. Listing the whole folder afterwards shows whether a write left anything behind.
 */
#include "core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_error.h"
#include "core/diagnostics.h"
#include "support/file_checks.h"
#include "support/file_limits.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::AllEntries;
using ::tavrik::testing::ErrorOf;
using ::tavrik::testing::PermissionsApply;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::ScopedFileSizeLimit;
using ::tavrik::testing::ScopedWriteFaults;
using ::tavrik::testing::SetModifiedAgo;
using ::tavrik::testing::TempDir;
using ::tavrik::testing::WriteBytes;

// Drops the file type bits so that the result compares directly with an octal mode. If stat fails,
// the test is marked as failed and the zeroed struct gives mode 0.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

struct Box {
  std::string text;
  std::string title;
  // Lets whole vectors of boxes be compared in one expectation.
  bool operator==(const Box&) const = default;
};

std::vector<Box> MessageBoxes(const ScriptedHost& host) {
  std::vector<Box> boxes;
  for (const HostCall& call : host.calls) {
    // Other kinds of host calls are skipped, so the order is that of the message boxes alone.
    if (call.kind == HostCall::Kind::Message) boxes.push_back({call.text, call.title});
  }
  return boxes;
}

class WriteFileAtomicTest : public ::testing::Test {
 protected:
  // A new folder for each test, so the listings below can be compared with the complete expected
  // content.
  TempDir dir;
};

TEST_F(WriteFileAtomicTest, CreatesAndReplacesLeavingNoTemporaryFile) {
  std::string path = dir / "page.htm";
  WriteFileAtomic(path, "first", Durability::Fast);
  EXPECT_EQ(ReadBytes(path), "first");
  WriteFileAtomic(path, "second\r\nline", Durability::Synced);
  EXPECT_EQ(ReadBytes(path), "second\r\nline");
  WriteFileAtomic(path, "");
  EXPECT_EQ(ReadBytes(path), "");
  // The listing includes hidden names, so a leftover temporary file would appear here.
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"page.htm"});
}

TEST_F(WriteFileAtomicTest, NewFileGetsTheUsualPermissions) {
  // The mask belongs to the whole process. It is fixed at 022 so that 0666 becomes 0644 whatever
  // the caller's setting, and put back before the check.
  mode_t mask = ::umask(022);
  WriteFileAtomic(dir / "new.txt", "x");
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir / "new.txt"), 0644u);
}

TEST_F(WriteFileAtomicTest, KeepsPermissionsAndNameSpellingOfExistingFile) {
  std::string existing = dir.Write("Tavrik.TQA", "old");
  ASSERT_EQ(::chmod(existing.c_str(), 0640), 0);
  // The name differs from the one on disk in case only. Without a lookup that ignores case, a
  // second file would appear beside the first and the old one would keep its content.
  WriteFileAtomic(dir / "TAVRIK.TQA", "new");
  EXPECT_EQ(ReadBytes(existing), "new");
  EXPECT_EQ(ModeOf(existing), 0640u);
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"Tavrik.TQA"});
}

TEST_F(WriteFileAtomicTest, WritesThroughSymbolicLinkAndKeepsTheLink) {
  std::string real = dir.Write("real/TAVRIK.INI", "old");
  std::string link = dir / "TAVRIK.INI";
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  // A rename onto the link's own path would replace the link with a plain file and leave the real
  // file old, so the link has to be resolved first.
  WriteFileAtomic(link, "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new");
}

TEST_F(WriteFileAtomicTest, FullDiskKeepsOldContent) {
  std::string path = dir.Write("Tavrik.TXT", "old content");
  // Declared outside the block so that the error outlives the size limit, which is lifted before
  // the results are read.
  AppError error(ErrorNumber::ApplicationDefined);
  {
    // The new text has 23 characters against a limit of 4, so it cannot be written in full. The
    // old text survives only if the target is not truncated first.
    ScopedFileSizeLimit limit(4);
    error = ErrorOf([&] { WriteFileAtomic(path, "much longer new content"); });
  }
  EXPECT_EQ(error.number(), 61);
  EXPECT_EQ(error.description(), "Disk full");
  EXPECT_EQ(ReadBytes(path), "old content");
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"Tavrik.TXT"});
}

TEST_F(WriteFileAtomicTest, FullDiskLeavesNoNewFile) {
  AppError error(ErrorNumber::ApplicationDefined);
  {
    ScopedFileSizeLimit limit(4);
    error = ErrorOf([&] { WriteFileAtomic(dir / "new.htm", "much longer new content"); });
  }
  EXPECT_EQ(error.number(), 61);
  // With no earlier file to fall back on, the name must not appear at all, not even with the first
  // 4 characters in it.
  EXPECT_TRUE(AllEntries(dir.path()).empty());
}

TEST_F(WriteFileAtomicTest, OutputFolderWritesAndRemovesInTheExistingSpelling) {
  std::string folder = dir.MakeFolder("HTML");
  dir.Write("HTML/Index.HTML", "old index");
  dir.Write("HTML/FAQ00001.HTM", "old page");
  {
    // Opened as "html", the object must settle on the existing "HTML" and not make a second
    // folder.
    OutputFolder out(dir / "html");
    EXPECT_EQ(out.folder(), folder);
    EXPECT_TRUE(out.Exists("index.html"));
    EXPECT_EQ(out.PathOf("index.html"), folder + "Index.HTML");
    out.Write("index.html", "new index", Durability::Fast);
    EXPECT_TRUE(out.Remove("faq00001.htm"));
    // This page does not exist yet: removing what is not there counts as success.
    EXPECT_TRUE(out.Remove("faq00002.htm"));
    // The name is new to the folder, so it is created as spelled here and must then be found in
    // lower case too.
    out.Write("FAQ00002.HTM", "new page", Durability::Fast);
    EXPECT_EQ(ReadBytes(folder + "Index.HTML"), "new index");
    EXPECT_TRUE(out.Exists("faq00002.htm"));
    {
      // The 14 characters exceed the limit on both ways: a new name first, then one that already
      // has content.
      ScopedFileSizeLimit limit(4);
      EXPECT_EQ(ErrorOf([&] { out.Write("big.htm", "more than four", Durability::Fast); }).number(),
                61);
      EXPECT_EQ(
          ErrorOf([&] { out.Write("index.html", "more than four", Durability::Fast); }).number(),
          61);
    }
    // The names known to the object must not include a file whose write failed.
    EXPECT_FALSE(out.Exists("big.htm"));
    EXPECT_EQ(ReadBytes(folder + "Index.HTML"), "new index");
  }
  // The hidden file that changed pages are written into first goes with
  // the folder object.
  EXPECT_EQ(AllEntries(folder), (std::vector<std::string>{"FAQ00002.HTM", "Index.HTML"}));
}

// The ways a new file takes where the file system cannot make or name
// unnamed files, and where another writer creates the name meanwhile: each
// leaves the new content, whole, under the name, with the usual
// permissions and nothing else in the folder.
TEST_F(WriteFileAtomicTest, NewFileFallbacksWriteTheFileWhole) {
  struct Case {
    const char* what;
    bool noUnnamedFiles;
    bool namingRefused;
    bool otherWriter;  // makes the file each time just before ours is named
    Durability durability;
    int namings;  // the times the file is about to get its name
  };
  const Case cases[] = {
      {"no unnamed files", true, false, false, Durability::Synced, 1},
      {"naming refused", false, true, false, Durability::Synced, 2},
      {"other writer, unnamed file", false, false, true, Durability::Synced, 1},
      {"other writer, generated page", false, false, true, Durability::Fast, 1},
      {"other writer, naming refused", false, true, true, Durability::Synced, 2},
  };
  // Set once for the whole loop, so the expected mode is 0644 in each case.
  const mode_t mask = ::umask(022);
  for (const Case& c : cases) {
    // Each case needs an empty folder; a file left by the case before would turn the creation into
    // a replacement.
    TempDir folder;
    const std::string path = folder / "Tavrik.TXT";
    int namings = 0;
    WriteFaults faults;
    faults.noUnnamedFiles = c.noUnnamedFiles;
    faults.namingRefused = c.namingRefused;
    // Called just before a naming attempt, with the path about to be taken. A refused attempt
    // counts as well, so "naming refused" expects 2: the refused one and the one that succeeds by
    // another way.
    faults.beforeNaming = [&](const std::string& target) {
      ++namings;
      if (c.otherWriter) ::tavrik::testing::WriteBytes(target, "theirs");
    };
    {
      ScopedWriteFaults scoped(faults);
      WriteFileAtomic(path, "ours", c.durability);
    }
    EXPECT_EQ(namings, c.namings) << c.what;
    EXPECT_EQ(AllEntries(folder.path()), std::vector<std::string>{"Tavrik.TXT"}) << c.what;
    // The other writer's "theirs" was put there before the naming, so ours has to replace it and
    // not give up on the existing name.
    EXPECT_EQ(ReadBytes(path), "ours") << c.what;
    EXPECT_EQ(ModeOf(path), 0644u) << c.what;
  }
  ::umask(mask);
}

TEST_F(WriteFileAtomicTest, FullDiskWithoutUnnamedFilesLeavesNoNewFile) {
  AppError error(ErrorNumber::ApplicationDefined);
  {
    WriteFaults faults;
    faults.noUnnamedFiles = true;
    ScopedWriteFaults scoped(faults);
    ScopedFileSizeLimit limit(4);
    error = ErrorOf([&] { WriteFileAtomic(dir / "new.txt", "much longer new content"); });
  }
  // The error must name the file the caller asked for, not the temporary one in which the write
  // really failed.
  EXPECT_EQ(error.code(), ErrorNumber::DiskFull);
  EXPECT_EQ(error.path(), dir / "new.txt");
  EXPECT_TRUE(AllEntries(dir.path()).empty());
}

TEST_F(WriteFileAtomicTest, FailuresRaiseClassicErrors) {
  dir.MakeFolder("folder");
  AppError missingFolder = ErrorOf([&] { WriteFileAtomic(dir / "nowhere/file.txt", "x"); });
  EXPECT_EQ(missingFolder.number(), 76);
  EXPECT_EQ(missingFolder.description(), "Path not found");
  // An existing folder cannot be replaced by a file, with or without the final separator. This is
  // error 75, unlike the missing parent folder above, which is 76.
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(dir / "folder", "x"); }).number(), 75);
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(dir / "folder/", "x"); }).number(), 75);
  // Neither the parent nor the folder itself may keep a temporary file from the refused writes.
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"folder"});
  EXPECT_TRUE(AllEntries(dir / "folder").empty());
}

TEST_F(WriteFileAtomicTest, ReadOnlyFolderKeepsOldContent) {
  // Root passes the permission checks, so the write would succeed and the test would fail for no
  // reason.
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to root";
  std::string folder = dir.MakeFolder("locked");
  std::string path = dir.Write("locked/a.txt", "old");
  // Mode 0555 forbids new names in the folder, so a temporary file cannot be made there. The write
  // permission is given back before the checks, as the temporary folder has to be emptied at the
  // end.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  AppError error = ErrorOf([&] { WriteFileAtomic(path, "new"); });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(error.number(), 70);
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(AllEntries(folder), std::vector<std::string>{"a.txt"});
}

TEST_F(WriteFileAtomicTest, ReadOnlyFileIsNotReplaced) {
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to root";
  std::string path = dir.Write("a.txt", "old");
  // Replacing by rename needs write permission on the folder only, so the file's own read-only
  // mode counts only if the writer checks it.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(path, "new"); }).number(), 70);
  EXPECT_EQ(ReadBytes(path), "old");
}

TEST(WriteTextFileTest, TrimsSpacesOnlyAndEndsWithCrLf) {
  TempDir dir;
  struct Case {
    const char* text;
    const char* written;
  };
  // Tabs and line breaks are not trimmed. A text that already ends in CR LF therefore gets a
  // second one, and a text of blanks alone becomes a single line break.
  const Case cases[] = {
      {"  two spaces  ", "two spaces\r\n"},
      {"\tkeeps tabs\t", "\tkeeps tabs\t\r\n"},
      {"line\r\n", "line\r\n\r\n"},
      {"", "\r\n"},
      {"   ", "\r\n"},
  };
  for (const Case& c : cases) {
    WriteTextFile(dir / "t.txt", c.text);
    EXPECT_EQ(ReadBytes(dir / "t.txt"), c.written) << "text \"" << c.text << "\"";
  }
}

TEST(ReadWholeFileTest, RemovesExactlyOneFinalCrLf) {
  TempDir dir;
  struct Case {
    const char* content;
    const char* text;
  };
  // One CR LF goes and no more, which undoes what WriteTextFile adds. A lone CR or LF at the end
  // belongs to the text.
  const Case cases[] = {
      {"a\r\n\r\n", "a\r\n"}, {"a\r\n", "a"}, {"a\n", "a\n"},       {"a\r", "a\r"}, {"a", "a"},
      {"\r\n", ""},           {"", ""},       {"a\r\nb", "a\r\nb"},
  };
  for (const Case& c : cases) {
    dir.Write("f.txt", c.content);
    // Starts with old content to show that the read replaces the text, also when the file is
    // empty.
    std::string text = "stale";
    EXPECT_TRUE(ReadWholeFile(dir / "F.TXT", text));
    EXPECT_EQ(text, c.text);
  }
}

TEST(ReadWholeFileTest, RefusesWhatFileExistsRefuses) {
  TempDir dir;
  dir.Write(".hidden", "x");
  dir.Write("MAIN.TPL", "x");
  dir.MakeFolder("folder");
  // As a pattern, "MAIN.TP?" and "*.TPL" would match the file written above; they are refused
  // because no file has those literal names.
  for (std::string path : {dir / "missing.txt", dir / ".hidden", dir / "folder", dir / "folder/",
                           dir / "MAIN.TP?", dir / "*.TPL", std::string()}) {
    std::string text = "stale";
    EXPECT_FALSE(ReadWholeFile(path, text)) << path;
    // A refused read clears the text, so a caller that ignores the result does not go on with old
    // content.
    EXPECT_EQ(text, "") << path;
  }
}

TEST(FileExistsTest, Cases) {
  TempDir dir;
  dir.Write("FAQ/Tavrik.TXT", "x");
  dir.Write("FAQ/.state", "x");
  dir.Write("Hidden/.only.txt", "x");
  dir.MakeFolder("Folders/sub.txt");
  // The question mark is part of this file's real name, so asking for that name must succeed while
  // "MAIN.TPL" must not.
  dir.Write("Literal/MAIN.TP?", "x");
  struct Case {
    std::string path;
    bool exists;
  };
  // A separator or a further level after a file's name makes the answer false, as does a leading
  // dot in the name.
  const Case cases[] = {
      {dir / "FAQ/Tavrik.TXT", true},
      {dir / "faq/TAVRIK.txt", true},
      // Wildcards are characters of the name, as for the read that follows.
      {dir / "FAQ/*.txt", false},
      {dir / "faq/T?VRIK.*", false},
      {dir / "FAQ/*", false},
      {dir / "Literal/MAIN.TP?", true},
      {dir / "literal/main.tp?", true},
      {dir / "Literal/MAIN.TPL", false},
      {dir / "Literal/*", false},
      {dir / "FAQ/.state", false},
      {dir / "FAQ", false},
      {dir / "FAQ/", false},
      {dir / "FAQ/Tavrik.TXT/", false},
      {dir / "FAQ/Tavrik.TXT/x", false},
      {dir / "FAQ/missing.txt", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

TEST(DirExistsTest, FoldersInAnySpellingWithOrWithoutSeparator) {
  TempDir dir;
  dir.MakeFolder("Html");
  std::string file = dir.Write("file.txt", "x");
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {dir / "Html", true},      {dir / "HTML/", true},  {file, false},
      {dir / "missing/", false}, {file + "/sub", false}, {"", false},
  };
  for (const Case& c : cases) {
    const FileTest test = DirExists(c.path);
    EXPECT_EQ(test.value, c.exists) << c.path;
    // A missing path, or one that runs through a file, is a plain "no" and not an error.
    EXPECT_FALSE(test.error) << c.path;
    EXPECT_EQ(FolderExists(c.path), c.exists) << c.path;
  }
}

TEST(DirExistsTest, GivesTheFailureToTheCallerToReport) {
  TempDir dir;
  // Linux file systems allow 255 bytes for one name, so 300 letters make the lookup itself fail
  // instead of finding nothing.
  const std::string path = dir / std::string(300, 'x');
  const FileTest test = DirExists(path);
  EXPECT_FALSE(test.value);
  ASSERT_TRUE(test.error);
  // FolderExists gives the same answer without the error, so a caller that needs the reason has to
  // use DirExists.
  EXPECT_FALSE(FolderExists(path));
  // The caller shows it in the support routines' form.
  ScriptedHost host;
  ReportRoutineError(host, "DirExists", *test.error);
  EXPECT_EQ(
      MessageBoxes(host),
      (std::vector<Box>{
          {"Error: 75. Path/File access error\r\n" + path + ": File name too long", "DirExists"}}));
}

TEST(AttributesTest, ReadOnlyHiddenAndFolderBits) {
  TempDir dir;
  std::string plain = dir.Write("plain.txt", "x");
  std::string hidden = dir.Write(".hidden", "x");
  std::string folder = dir.MakeFolder("Folder");
  // Without any write bit the file counts as read-only; its leading dot makes it hidden.
  ASSERT_EQ(::chmod(hidden.c_str(), 0444), 0);
  struct Case {
    std::string path;
    int attributes;
    bool set;
  };
  const Case cases[] = {
      {plain, 0, true},
      {plain, kAttrReadOnly, false},
      {hidden, kAttrReadOnly | kAttrHidden, true},
      {hidden, kAttrReadOnly | kAttrSystem, false},
      {plain, kAttrArchive, false},
      {dir / "folder/", kAttrFolder, true},
      {plain, kAttrFolder, false},
  };
  for (const Case& c : cases) {
    // True only if all the bits asked for are set. Asking for 0 is therefore true, and read-only
    // with system is false on a file that is only read-only and hidden.
    const FileTest test = IsAttrSet(c.path, c.attributes);
    EXPECT_EQ(test.value, c.set) << c.path << " " << c.attributes;
    EXPECT_FALSE(test.error) << c.path;
  }
}

TEST(AttributesTest, SetFileAttrSetsAndClearsReadOnly) {
  TempDir dir;
  std::string path = dir.Write("Page.htm", "x");
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  EXPECT_FALSE(SetFileAttr(dir / "PAGE.HTM", WriteAccess::ReadOnly));
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_TRUE(IsAttrSet(path, kAttrReadOnly).value);
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"Page.htm"});
  // Allowing writes does not bring the earlier mode back: 0664 became 0444, and now only the
  // owner's write bit returns, which gives 0644.
  EXPECT_FALSE(SetFileAttr(path, WriteAccess::Allowed));
  EXPECT_EQ(ModeOf(path), 0644u);
  EXPECT_FALSE(IsAttrSet(path, kAttrReadOnly).value);
}

TEST(AttributesTest, MissingFileIsAFailureForTheCaller) {
  TempDir dir;
  const std::string missing = dir / "missing.txt";
  const FileTest test = IsAttrSet(missing, kAttrReadOnly);
  EXPECT_FALSE(test.value);
  const std::optional<AppError> set = SetFileAttr(missing, WriteAccess::Allowed);
  // The query and the change must hand back the same kind of error, with the path and the system's
  // reason in it.
  for (const std::optional<AppError>& error : {test.error, set}) {
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ErrorNumber::FileNotFound);
    EXPECT_EQ(error->Detail(), missing + ": No such file or directory");
  }
}

TEST(TouchFileTest, RenewsTimeKeepsContentAndIgnoresMissingFiles) {
  TempDir dir;
  std::string path = dir.Write("page.htm", "content");
  // An hour back, far outside the 5 seconds allowed below, so an unchanged time cannot pass.
  SetModifiedAgo(path, 3600);
  TouchFile(dir / "PAGE.htm");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_LE(std::abs(std::time(nullptr) - st.st_mtim.tv_sec), 5);
  EXPECT_EQ(ReadBytes(path), "content");
  // Unlike the touch command, this must not create the file.
  TouchFile(dir / "missing.htm");
  EXPECT_FALSE(dir.Exists("missing.htm"));
}

TEST(ReadFileTest, BytesLinesAndErrors) {
  TempDir dir;
  dir.Write("Mixed.txt", "a\r\nb\nc\rd");
  EXPECT_EQ(ReadFileBytes(dir / "mixed.TXT"), "a\r\nb\nc\rd");
  // CR LF, a lone LF and a lone CR each end one line, so the four letters give four lines and the
  // pair adds no empty one.
  EXPECT_EQ(ReadLines(dir / "mixed.txt"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(TryReadFileBytes(dir / "MIXED.txt"), "a\r\nb\nc\rd");
  EXPECT_EQ(TryReadFileBytes(dir / "missing"), std::nullopt);
  // A missing file in an existing folder is 53; a missing folder on the way is 76.
  EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir / "missing"); }).number(), 53);
  EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir / "nowhere/missing"); }).number(), 76);
  EXPECT_EQ(ErrorOf([&] { ReadLines(dir.path()); }).number(), 75);
}

TEST(AppendToFileTest, CreatesThenAppendsInPlace) {
  TempDir dir;
  AppendToFile(dir / "Tavrik.LOG", "one\r\n");
  // The other spelling must reach the log made above and not start a second one.
  AppendToFile(dir / "TAVRIK.log", "two\r\n");
  EXPECT_EQ(ReadBytes(dir / "Tavrik.LOG"), "one\r\ntwo\r\n");
  EXPECT_EQ(ErrorOf([&] { AppendToFile(dir / "nowhere/x.log", "x"); }).number(), 76);
}

TEST(AppendToFileTest, ReplacesAPlantedLinkInsteadOfAppendingThroughIt) {
  TempDir dir;
  const std::string outside = dir.Write("outside.txt", "kept\r\n");
  // The first target exists and the second does not. Opening a dangling link for creation would
  // make its target, which is the case the second round covers.
  for (const std::string& target : {outside, dir / "made-through-the-link.txt"}) {
    const std::string log = dir / "Tavrik.LOG";
    // Clears the log left by the previous round, as symlink fails on a name that is taken.
    std::filesystem::remove(log);
    ASSERT_EQ(symlink(target.c_str(), log.c_str()), 0);
    AppendToFile(log, "one\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(log)) << target;
    EXPECT_EQ(ReadBytes(log), "one\r\n") << target;
  }
  EXPECT_EQ(ReadBytes(outside), "kept\r\n");
  EXPECT_FALSE(dir.Exists("made-through-the-link.txt"));
}

TEST(FolderAndFileOperationsTest, CreateRemoveAndCopy) {
  TempDir dir;
  dir.MakeFolder("Html");
  // Fails because "a" does not exist yet.
  EXPECT_FALSE(CreateFolder(dir / "a/b"));  // the last level only
  EXPECT_TRUE(CreateFolder(dir / "a/"));
  EXPECT_TRUE(CreateFolder(dir / "A"));  // exists already, in another spelling
  // Makes the missing levels below the existing "Html", whose spelling stays as it is.
  EXPECT_TRUE(CreateFolders(dir / "HTML/images/small/"));
  EXPECT_TRUE(dir.Exists("Html/images/small"));
  EXPECT_EQ(AllEntries(dir.path()), (std::vector<std::string>{"Html", "a"}));

  dir.Write("Html/Page.htm", "page");
  CopyFileTo(dir / "HTML/page.htm", dir / "Html/copy.htm");
  EXPECT_EQ(ReadBytes(dir / "Html/copy.htm"), "page");
  EXPECT_EQ(ErrorOf([&] { CopyFileTo(dir / "missing", dir / "Html/x"); }).number(), 53);

  EXPECT_TRUE(RemoveFile(dir / "html/PAGE.HTM"));
  EXPECT_FALSE(dir.Exists("Html/Page.htm"));
  // The result tells whether the name is free afterwards, so a file that was never there gives
  // true.
  EXPECT_TRUE(RemoveFile(dir / "Html/never-there.htm"));
  EXPECT_FALSE(RemoveFile(dir / "Html/images"));  // a folder is not a file
}

TEST(FileInfoTest, SizeInodeAndModificationTimes) {
  TempDir dir;
  std::string a = dir.Write("a.txt", "12345");
  std::string b = dir.Write("B.txt", "1");
  // The first entry is the access time, the second the modification time, each as seconds and
  // nanoseconds.
  struct timespec times[2] = {{1700000000, 500}, {1700000000, 500}};
  ASSERT_EQ(::utimensat(AT_FDCWD, a.c_str(), times, 0), 0);
  // 1500 against 500 nanoseconds within the same second: a comparison in whole seconds would call
  // the two files equal.
  times[1].tv_nsec = 1500;  // one microsecond later
  ASSERT_EQ(::utimensat(AT_FDCWD, b.c_str(), times, 0), 0);

  std::optional<FileInfo> info = GetFileInfo(dir / "A.TXT");
  ASSERT_TRUE(info);
  struct stat st {};
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_EQ(info->size, 5u);
  EXPECT_EQ(info->inode, static_cast<std::uint64_t>(st.st_ino));
  EXPECT_EQ(info->modifiedNs, 1700000000LL * 1000000000LL + 500);
  EXPECT_TRUE(IsWritableFile(dir / "A.TXT"));
  EXPECT_FALSE(IsWritableFile(dir / "missing"));
  EXPECT_FALSE(GetFileInfo(dir / "missing"));
  // The same file compares equal; another one does not.
  EXPECT_EQ(GetFileInfo(a), info);
  EXPECT_NE(GetFileInfo(b), info);

  // Negative when the first file is the older one. With a file missing there is no order at all,
  // so the result is empty and not 0.
  EXPECT_EQ(CompareModified(a, dir / "b.txt"), -1);
  EXPECT_EQ(CompareModified(b, a), 1);
  EXPECT_EQ(CompareModified(a, a), 0);
  EXPECT_EQ(CompareModified(a, dir / "missing"), std::nullopt);

  // The 500 nanoseconds do not show here: the time equals that of the whole second.
  EXPECT_EQ(FileModified(a), DateTimeFromTimeT(1700000000));
  EXPECT_EQ(FileModified(dir / "missing"), std::nullopt);
}

// A replacing write's temporary file, as it stands just before its rename,
// is of the form the cleanup looks for.
TEST(StaleTemporariesTest, TheWritersOwnTemporaryNamesAreKnown) {
  TempDir dir;
  const std::string target = dir / "page.htm";
  // The file must exist already, so that the next write is a replacement and goes through a named
  // temporary file.
  WriteFileAtomic(target, "old");
  std::vector<std::string> seen;
  WriteFaults faults;
  // Lists the folder at the moment when the temporary file is complete but not yet renamed, the
  // only time a test can see its name.
  faults.beforeNaming = [&](const std::string&) { seen = AllEntries(dir.path()); };
  {
    ScopedWriteFaults scoped(faults);
    WriteFileAtomic(target, "new");
  }
  std::erase(seen, "page.htm");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(IsTemporaryName(seen[0])) << seen[0];
}

// Only old files of exactly that form go; fresh ones may belong to a write
// in progress, and look-alikes are the user's.
TEST(StaleTemporariesTest, OnlyOldFilesOfTheTemporaryFormAreRemoved) {
  TempDir dir;
  struct Case {
    const char* name;
    int secondsAgo;
    bool removed;
  };
  // The form is a leading dot, a name that is not empty, ".tmp" and exactly 12 lower-case
  // hexadecimal digits at the end. The rejected names each break one part of it, except the last,
  // which is only too young. An age equal to the limit of 3600 is old enough.
  const Case cases[] = {
      {".page.htm.tmp0123456789ab", 7200, true},
      {".Tavrik.TXT.tmpffffffffffff", 3600, true},
      {".page.htm.tmp0123456789ab.x", 7200, false},
      {".page.htm.tmp0123456789AB", 7200, false},
      {"page.htm.tmp0123456789ab", 7200, false},
      {".page.htm.tmp0123456789", 7200, false},
      {".tmp0123456789ab", 7200, false},
      {".fresh.htm.tmp0123456789ab", 60, false},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / c.name, "x");
    SetModifiedAgo(dir / c.name, c.secondsAgo);
  }
  std::filesystem::create_directory(dir / ".folder.tmp0123456789ab");
  std::filesystem::create_symlink(dir / "page.htm", dir / ".link.tmp0123456789ab");

  // The result is the number of files removed: the first two cases.
  EXPECT_EQ(RemoveStaleTemporaries(dir.path(), 3600), 2);
  for (const Case& c : cases) {
    EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".folder.tmp0123456789ab"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".link.tmp0123456789ab"));
  // A missing folder means nothing to clean up, not an error.
  EXPECT_EQ(RemoveStaleTemporaries(dir / "missing/", 0), 0);
}

}  // namespace
}  // namespace tavrik
