/*
 * Tests quoting a word for a command line and feeding text to a child program. A FedProcess takes
 * its input at the start and passes it on while it is polled, so a caller must keep polling until
 * the exit status is there.
 */
#include "core/process.h"

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/app_error.h"
#include "support/temp_dir.h"

namespace tavrik {
namespace {

using ::tavrik::testing::ReadBytes;
using ::tavrik::testing::TempDir;

// Polls until the program exits (a test that hangs here has found a fault).
int WaitFor(FedProcess& process) {
  while (!process.Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return process.exitStatus();
}

TEST(QuoteCommandWordTest, AnyTextSplitsBackAsOneWord) {
  // The zero byte is added on its own because a string literal would end at it.
  const std::string alphabet = std::string("ab '\"\\$`;|&*?~#()<>\t\r\n") + '\0' + "\xc3\xa9";
  std::mt19937 random(20261222);
  std::vector<std::string> words = {"", "'", "''", "\\", "a b"};
  for (int i = 0; i < 500; ++i) {
    std::string word;
    const int length = static_cast<int>(random() % 12);
    for (int j = 0; j < length; ++j) word.push_back(alphabet[random() % alphabet.size()]);
    words.push_back(word);
  }
  for (const std::string& word : words) {
    // The two plain words in front show that the quoted one stays a single third word, even when
    // it is empty.
    const auto split = SplitCommandLine("editor --new " + QuoteCommandWord(word));
    ASSERT_TRUE(split) << word;
    EXPECT_EQ(*split, (std::vector<std::string>{"editor", "--new", word})) << word;
  }
}

TEST(FedProcessTest, TheProgramReadsAllItIsFedAndThenTheEnd) {
  TempDir dir;
  // More than a socket buffer holds: fed over several polls.
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "line " + std::to_string(i) + "\n";
  FedProcess dd({"dd", "of=" + dir / "out.txt", "status=none"}, input);
  EXPECT_EQ(WaitFor(dd), 0);
  EXPECT_EQ(ReadBytes(dir / "out.txt"), input);
}

TEST(FedProcessTest, AProgramThatStopsReadingEndsTheFeed) {
  // The program exits without reading its 4 MiB of input. The broken feed must neither hang the
  // polling nor count as a failure.
  FedProcess quitter({"true"}, std::string(4 << 20, 'x'));
  EXPECT_EQ(WaitFor(quitter), 0);
  FedProcess failing({"false"}, "");
  EXPECT_EQ(WaitFor(failing), 1);
}

TEST(FedProcessTest, AProgramThatCannotStartIsFileNotFound) {
  try {
    FedProcess missing({"/nonexistent/tnftp"}, "x");
    FAIL() << "started";
  } catch (const AppError& e) {
    // A failed start is raised by the constructor, with the program's path in the error.
    EXPECT_EQ(e.number(), 53);
    EXPECT_EQ(e.path(), "/nonexistent/tnftp");
  }
  EXPECT_EQ(FindOnPath("dd").value_or("").substr(0, 1), "/");
  EXPECT_FALSE(FindOnPath("no-such-program-here"));
}

}  // namespace
}  // namespace tavrik
