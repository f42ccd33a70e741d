/*
 * Tests the settings functions that the rest of the program calls, for a project file and for the
 * application's own file. They turn line breaks into codes and back, read integers with a 16-bit
 * range, and turn failures into message boxes instead of exceptions. A failed read then gives an
 * empty string or 0, and a failed write gives false. The tests look at the stored bytes, the
 * returned values and the exact boxes shown, whose title names the routine that failed.
 */
#include "core/settings.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_limits.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using ::tavrik::testing::AppTest;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::ScopedFileSizeLimit;

// One message box as the user sees it. The equality operator lets whole lists be compared, so an
// extra or missing box fails a test too.
struct Box {
  std::string text;
  std::string title;
  bool operator==(const Box&) const = default;
};

// GoogleTest finds this by its name and the argument's namespace, and uses it to print a Box when
// a comparison fails.
void PrintTo(const Box& box, std::ostream* os) { *os << box.title << ": " << box.text; }

class SettingsTest : public AppTest {
 protected:
  std::vector<Box> MessageBoxes() const {
    std::vector<Box> boxes;
    for (const HostCall& call : host.calls) {
      // Other kinds of host calls are skipped, so the lists hold message boxes in the order they
      // were shown.
      if (call.kind == HostCall::Kind::Message) boxes.push_back({call.text, call.title});
    }
    return boxes;
  }
  // A project whose file is spelled "TAVRIK.TQA" while the program asks
  // for "Tavrik.TQA": every call below goes through the letter-case rule.
  // Each call makes a new project folder: a file rewritten in place with the
  // same size within one tick of the file system's clock would look
  // unchanged.
  std::string OpenProject(std::string_view projectFile) {
    std::string folder = MakeProject("faq" + std::to_string(++projects_), projectFile);
    UseProject(folder);
    return folder + "TAVRIK.TQA";
  }

 private:
  int projects_ = 0;
};

TEST_F(SettingsTest, ReadsSectionsAndKeysInAnySpelling) {
  OpenProject("[app]\r\ncount=3\r\n[UserCMDs]\r\nCMD1=Level 1 Heading\r\n");
  EXPECT_EQ(ProjectString(*app, "APP", "Count"), "3");
  EXPECT_EQ(ProjectInteger(*app, "App", "COUNT"), 3);
  EXPECT_EQ(ProjectString(*app, "UserCmds", "cmd1"), "Level 1 Heading");
  EXPECT_EQ(ProjectString(*app, "App", "Missing"), "");
  // A missing key reads as 0 without a message, so a caller cannot tell it from a stored 0.
  EXPECT_EQ(ProjectInteger(*app, "Missing", "Count"), 0);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(SettingsTest, LineBreaksAreStoredAsCodes) {
  std::string file = OpenProject("[UserCMDS]\r\n");
  ASSERT_TRUE(WriteProjectSetting(*app, "UserCMDS", "CMD1Before", "<h1>\r\n<b>"));
  EXPECT_EQ(ReadBytes(file), "[UserCMDS]\r\nCMD1Before=<h1>%!CR!%%!LF!%<b>\r\n");
  EXPECT_EQ(ProjectString(*app, "UserCMDS", "CMD1Before"), "<h1>\r\n<b>");
  // Codes written by hand in another letter case read the same.
  OpenProject("[UserCMDS]\r\nCMD1After=a%!cr!%%!Lf!%b%!LF!%\r\n");
  EXPECT_EQ(ProjectString(*app, "UserCMDS", "CMD1After"), "a\r\nb\n");
  EXPECT_EQ(EncodeSettingValue("a\rb\nc"), "a%!CR!%b%!LF!%c");
  // Breaks are coded one character at a time, so lone and reversed ones come back in the same
  // order.
  EXPECT_EQ(DecodeSettingValue(EncodeSettingValue("\r\n\n\r")), "\r\n\n\r");
}

TEST_F(SettingsTest, ValuesTheFileCannotHoldReadBackAsDocumented) {
  OpenProject("[App]\r\n");
  // Outer blanks are lost unless quotes stand inside them. A code typed by the user reads as a
  // real break, since nothing marks it as text. In the last case the CR is stored behind "50%!CR!"
  // as "50%!CR!%!CR!%"; reading takes the first full code, which uses up the shared percent sign
  // and leaves "!CR!%" as text.
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {" \tpadded\t ", "padded"},
      {"  \"quoted\"  ", "  \"quoted\"  "},
      {"100%!CR!% typed", "100\r typed"},
      {"50%!CR!\r", "50\r!CR!%"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteProjectSetting(*app, "App", "Text", c.written));
    EXPECT_EQ(ProjectString(*app, "App", "Text"), c.read) << c.written;
  }
}

TEST_F(SettingsTest, EmptyValueRemovesTheKey) {
  std::string file = OpenProject("[MRU]\r\nDirectory=/home/me/\r\nFile=x\r\n");
  EXPECT_TRUE(WriteProjectSetting(*app, "MRU", "Directory", ""));
  EXPECT_EQ(ReadBytes(file), "[MRU]\r\nFile=x\r\n");
  EXPECT_EQ(ProjectString(*app, "MRU", "Directory"), "");
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(SettingsTest, IntegersAreSixteenBitsFromTheStartOfTheValue) {
  struct Case {
    const char* stored;
    int value;
    bool overflow;
  };
  // Leading blanks and one sign are accepted, then digits up to the first other character: "1.9"
  // gives 1, and "- 5" gives 0 because a blank follows the sign. Text without a number is a quiet
  // 0, while a number outside the range is a 0 with a message.
  const Case cases[] = {
      {"12abc", 12, false},      {"  -5", -5, false},
      {"+7", 7, false},          {"1.9", 1, false},
      {"abc", 0, false},         {"-", 0, false},
      {"- 5", 0, false},         {"32767", 32767, false},
      {"-32768", -32768, false}, {"0042", 42, false},
      {"40000", 0, true},        {"32768", 0, true},
      {"-32769", 0, true},       {"99999999999999999999", 0, true},
  };
  for (const Case& c : cases) {
    const std::string file = OpenProject(std::string("[App]\r\nN=") + c.stored + "\r\n");
    // Drops the calls of the previous case, so that each case is checked against its own boxes.
    host.Clear();
    EXPECT_EQ(ProjectInteger(*app, "App", "N"), c.value) << c.stored;
    std::vector<Box> expected;
    if (c.overflow) {
      // The file, the key and the value: what the user has to mend.
      expected.push_back({"Error: 6. Overflow\r\n" + file + ": [App] N=" + c.stored +
                              " is not a number from -32768 to 32767",
                          "INIGetSettingInteger"});
    }
    EXPECT_EQ(MessageBoxes(), expected) << c.stored;
    bool ok = false;
    EXPECT_EQ(ParseSettingInteger(c.stored, ok), c.value) << c.stored;
    // The flag reports overflow and nothing else: "abc" gives 0 with ok set to true.
    EXPECT_EQ(ok, !c.overflow) << c.stored;
  }
}

TEST_F(SettingsTest, FailuresAreReportedUnderTheRoutinesName) {
  // A folder in the file's place makes reading fail without depending on permissions, which would
  // not stop a privileged user.
  std::string folder = root.MakeFolder("broken/TAVRIK.TQA");  // a folder, not a file
  EXPECT_EQ(INIGetSettingInteger(*app, "App", "Key", folder), 0);
  const std::string nowhere = root / "nowhere/TAVRIK.TQA";
  EXPECT_FALSE(INIWriteSetting(*app, "App", "Key", "v", nowhere));
  EXPECT_EQ(MessageBoxes(),
            (std::vector<Box>{
                {"Error: 75. Path/File access error\r\n" + folder + ": Is a directory",
                 "INIGetSettingInteger"},
                {"Error: 76. Path not found\r\n" + nowhere + ": No such file or directory",
                 "INIWriteSetting"},
            }));
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsReportedOnceUntilItChanges) {
  const std::string file = OpenProject("[App]\r\nKey=1\r\n");
  auto breakFile = [&] {
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // a folder, not a file
  };
  breakFile();
  // Fifteen calls fail here, through three different functions, and together they show one box. It
  // carries the title of the string routine because that call comes first.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ProjectString(*app, "App", "Key" + std::to_string(i)), "");
    EXPECT_EQ(ProjectInteger(*app, "App", "Count"), 0);
    EXPECT_FALSE(WriteProjectSetting(*app, "App", "Key", "2"));
  }
  const Box unreadable{"Error: 75. Path/File access error\r\n" + file + ": Is a directory",
                       "INIGetSettingString"};
  EXPECT_EQ(MessageBoxes(), std::vector<Box>{unreadable});

  // Mended, it reads again; broken once more, it is reported once more.
  std::filesystem::remove(file);
  ::tavrik::testing::WriteBytes(file, "[App]\r\nKey=3\r\n");
  // A successful read ends the silence, so the next failure is reported as a new one.
  EXPECT_EQ(ProjectString(*app, "App", "Key"), "3");
  breakFile();
  EXPECT_EQ(ProjectString(*app, "App", "Key"), "");
  EXPECT_EQ(ProjectString(*app, "App", "Key"), "");
  EXPECT_EQ(MessageBoxes(), (std::vector<Box>{unreadable, unreadable}));
}

TEST_F(SettingsTest, FailedWriteReportsAndKeepsTheOldFile) {
  std::string file = OpenProject("[App]\r\nOldHTML=0\r\n");
  bool written = true;
  {
    // The inner block lifts the limit before the file is checked and read again.
    ScopedFileSizeLimit limit(4);
    written = WriteProjectSetting(*app, "App", "OldHTML", "1");
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(MessageBoxes(),
            (std::vector<Box>{
                {"Error: 61. Disk full\r\n" + file + ": File too large", "INIWriteSetting"}}));
  EXPECT_EQ(ReadBytes(file), "[App]\r\nOldHTML=0\r\n");
  // The value read afterwards is the old one, so the failed change is not kept in memory either.
  EXPECT_EQ(ProjectString(*app, "App", "OldHTML"), "0");
}

TEST_F(SettingsTest, ApplicationSettingsFileIsCreatedWithItsFolder) {
  ASSERT_EQ(appSettingsPath(), root / "config/tavrik/TAVRIK.INI");
  EXPECT_FALSE(root.Exists("config/tavrik"));
  // True means that no error occurred, not that something was written: there was no key to remove.
  EXPECT_TRUE(WriteAppSetting(*app, "MRU", "Directory", ""));
  EXPECT_FALSE(root.Exists("config/tavrik"));  // a removal makes nothing
  // Here the missing folder is created along with the file, unlike INIWriteSetting on a path in a
  // missing folder, which reports error 76.
  EXPECT_TRUE(WriteAppSetting(*app, "MRU", "Directory", "/home/me/faq/"));
  EXPECT_EQ(root.Read("config/tavrik/TAVRIK.INI"), "[MRU]\r\nDirectory=/home/me/faq/\r\n");
  EXPECT_EQ(AppSettingString(*app, "mru", "directory"), "/home/me/faq/");
  EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
}  // namespace tavrik
