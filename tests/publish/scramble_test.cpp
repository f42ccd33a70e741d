/*
 * Checks how the publishing password is scrambled, escaped and kept in the project's settings
 * file. Scrambling is its own inverse, so the tests run one function in both directions and can
 * work back from a chosen scrambled form to the clear text that produces it. Storing scrambles the
 * text, escapes it where the file would alter it and writes it; reading undoes these steps in
 * reverse, and both need the same key.
 */
#include "publish/scramble.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "support/test_app.h"

namespace tavrik {
namespace {

using ::tavrik::testing::AppTest;
using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::WriteBytes;

// Takes numbers so that a test can hold 0 bytes and bytes above 127, which a plain string literal
// would cut short or make hard to read.
std::string Bytes(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text.push_back(static_cast<char>(v));
  return text;
}

// Any byte may occur, 0 and line breaks included, so the result is not text in any encoding.
std::string RandomBytes(std::mt19937& random, std::size_t length) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text(length, '\0');
  for (char& c : text) c = static_cast<char>(byte(random));
  return text;
}

class ScrambleTest : public AppTest {
 protected:
  // Each test starts with a project that has a site but no password yet.
  void SetUp() override { UseProject(MakeProject("faq", "[WebSite]\r\nFTPSite=example.org\r\n")); }
  std::string ProjectFileBytes() const { return ReadBytes(app->Context.ProjectDir + "TAVRIK.TQA"); }
  // The value of WebSite/Password as it stands in the file.
  std::string StoredValue() const {
    const std::string file = ProjectFileBytes();
    const std::size_t at = file.find("Password=");
    if (at == std::string::npos) return {};
    // 9 is the length of "Password=". The value runs up to the next CR LF, which works because a
    // stored form never holds a raw line break.
    const std::size_t start = at + 9;
    return file.substr(start, file.find("\r\n", start) - start);
  }
};

TEST_F(ScrambleTest, UnscramblesWhatItScrambledForEveryLengthUpTo255) {
  // The fixed seed repeats the same bytes on every run, so a failure can be reproduced from the
  // key and length in the message.
  std::mt19937 random(7);
  for (const std::string key :
       {"k", "Tavrik", "a much longer key than most passwords", "\xE2\x82\xAC"}) {
    for (std::size_t length = 0; length <= 255; ++length) {
      const std::string clear = RandomBytes(random, length);
      const std::string scrambled = ScramblePassword(host, clear, key);
      ASSERT_EQ(scrambled.size(), clear.size());
      ASSERT_EQ(ScramblePassword(host, scrambled, key), clear) << "key " << key << ", " << length;
    }
  }
  // No message was shown to the user, not even for the empty text.
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ScrambleTest, KeyBytesAreCodeUnitsLowByteFirstAndThePositionWrapsToOne) {
  // Key "AB" is 41 00 42 00. Scrambling zero bytes shows the key stream:
  // the fifth byte comes from index 1 (wrapped), not from index 0 again.
  EXPECT_EQ(ScramblePassword(host, std::string(6, '\0'), "AB"),
            Bytes({0x41, 0x00, 0xC6, 0x00, 0x00, 0xC6}));
  // "€" is one code unit, AC 20, not its three UTF-8 bytes.
  EXPECT_EQ(ScramblePassword(host, std::string(3, '\0'), "\xE2\x82\xAC"),
            Bytes({0xAC, 0x00, 0x00}));
}

TEST_F(ScrambleTest, EachOutputByteDependsOnlyOnItsPosition) {
  // Bytes already scrambled stay the same when text is added after them: neither the length nor
  // later characters play a part.
  const std::string one = ScramblePassword(host, "p", kBuiltInScrambleKey);
  const std::string two = ScramblePassword(host, "pq", kBuiltInScrambleKey);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(two[0], one[0]);
  const std::string longer = ScramblePassword(host, "pq and more", kBuiltInScrambleKey);
  EXPECT_EQ(longer.substr(0, 2), two);
}

TEST_F(ScrambleTest, AnEmptyKeyIsAnErrorOnlyForANonEmptyText) {
  EXPECT_EQ(ScramblePassword(host, "", ""), "");
  EXPECT_TRUE(host.calls.empty());
  // The error is shown as a message and the result is empty; nothing is thrown. An empty text
  // never gets as far as the key, so it passes silently.
  EXPECT_EQ(ScramblePassword(host, "secret", ""), "");
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].title, "EncryptString");
  EXPECT_EQ(host.calls[0].text, "Error: 9. Subscript out of range");
}

TEST_F(ScrambleTest, StoresScrambledBytesAsTheyAreAndReadsThemBack) {
  // A password whose scrambled form holds bytes above 127 and nothing the
  // file would change: the file holds exactly those bytes.
  const std::string scrambled = Bytes({0x8F, 'a', 0xFF, 0x80, 'z'});
  // Scrambling the wanted bytes gives the clear password that will scramble to exactly them.
  const std::string clear = ScramblePassword(host, scrambled, kBuiltInScrambleKey);
  ASSERT_TRUE(StorePassword(*app, clear));
  EXPECT_EQ(StoredValue(), scrambled);
  // Without this, the read could be answered from what the settings object still holds, and the
  // file would go untested.
  app->ini.Forget(app->Context.ProjectFilePath);
  EXPECT_EQ(ReadPassword(*app), clear);
}

TEST_F(ScrambleTest, EscapesOnlyScrambledFormsTheFileWouldChange) {
  struct Case {
    const char* what;
    std::string scrambled;
    bool escaped;
  };
  // Blanks and quotation marks matter only at the ends, where reading a settings value may strip
  // them; inside they stay as they are. The last case is not valid UTF-8 and ends in A0, which
  // must be neither converted nor taken for a blank.
  const Case cases[] = {
      {"a 0 byte", Bytes({'a', 0, 'b'}), true},
      {"CR", Bytes({'a', '\r', 'b'}), true},
      {"LF", Bytes({'a', '\n', 'b'}), true},
      {"a blank first", " ab", true},
      {"a tab last", "ab\t", true},
      {"a quotation mark first", "\"ab", true},
      {"a quotation mark last", "ab'", true},
      {"a line-break code", "a%!LF!%b", true},
      {"blanks and marks inside", "a \"b' c", false},
      {"bytes above 127", Bytes({0xC3, 0x28, 0xA0}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string stored = StoredPasswordForm(c.scrambled);
    EXPECT_EQ(stored != c.scrambled, c.escaped);
    // This has to hold for forms left as they are too, since the reader is not told whether a
    // value was escaped.
    EXPECT_EQ(ScrambledFromStoredForm(stored), c.scrambled);
    // And through the settings file itself.
    const std::string clear = ScramblePassword(host, c.scrambled, kBuiltInScrambleKey);
    ASSERT_TRUE(StorePassword(*app, clear));
    app->ini.Forget(app->Context.ProjectFilePath);
    EXPECT_EQ(ReadPassword(*app), clear);
  }
}

TEST_F(ScrambleTest, RandomPasswordsSurviveTheSettingsFileAndNeverStandInItInClear) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> length(1, 64);
  for (int i = 0; i < 100; ++i) {
    const std::string clear = RandomBytes(random, length(random));
    ASSERT_TRUE(StorePassword(*app, clear));
    app->ini.Forget(app->Context.ProjectFilePath);
    ASSERT_EQ(ReadPassword(*app), clear) << i;
    // Shorter passwords are left out, as one to three random bytes can turn up in the file by
    // chance.
    if (clear.size() >= 4) {
      EXPECT_EQ(ProjectFileBytes().find(clear), std::string::npos);
    }
  }
  // An empty password removes the whole entry instead of leaving an empty value.
  ASSERT_TRUE(StorePassword(*app, ""));
  EXPECT_EQ(ProjectFileBytes().find("Password"), std::string::npos);
  EXPECT_EQ(ReadPassword(*app), "");
}

TEST_F(ScrambleTest, TheUsersKeyInTavrikIniReplacesTheBuiltInOne) {
  EXPECT_EQ(ScrambleKey(*app), kBuiltInScrambleKey);
  ASSERT_TRUE(StorePassword(*app, "open sesame"));
  const std::string withBuiltIn = StoredValue();
  // The new key takes effect without restarting the app. A password stored before no longer reads
  // back correctly and has to be stored again under the new key, as the next lines do.
  WriteBytes(appSettingsPath(), "[Security]\r\nScrambleKey=my own key\r\n");
  EXPECT_EQ(ScrambleKey(*app), "my own key");
  EXPECT_NE(ReadPassword(*app), "open sesame");
  ASSERT_TRUE(StorePassword(*app, "open sesame"));
  EXPECT_NE(StoredValue(), withBuiltIn);
  EXPECT_EQ(ReadPassword(*app), "open sesame");
}

}  // namespace
}  // namespace tavrik
