// The scan the upload tests trust to say "password occurrences: 0": it must
// find the secret wherever a file holds it, and say when it could not look.
#include "support/secret_scan.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/file_limits.h"
#include "support/temp_dir.h"

namespace tavrik::testing {
namespace {

constexpr std::string_view kSecret = "Cl3ar-Pa55!word";

TEST(SecretScanTest, CountsEveryOccurrenceInTexts) {
  const struct {
    std::string text;
    std::size_t count;
  } cases[] = {
      {"", 0},
      {"Cl3ar-Pa55!wor", 0},
      {"cl3ar-pa55!word", 0},
      {std::string(kSecret), 1},
      {"x" + std::string(kSecret) + "\n" + std::string(kSecret), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CountInText(c.text, kSecret), c.count) << c.text;
  }
  EXPECT_EQ(CountInText("aaaa", "aa"), 3u);
}

TEST(SecretScanTest, FindsTheSecretInAnyFileBelowAFolderAndAcrossPieces) {
  TempDir dir;
  const std::string secret(kSecret);
  dir.Write("project/TAVRIK.TQA", "[WebSite]\r\nPassword=scrambled\r\n");
  dir.Write("project/HTML/page.htm", "<p>" + secret + "</p>");
  // Cut by the scan's 1 MiB pieces, in a file with NUL bytes.
  std::string core(1 << 20, '\0');
  core.replace(core.size() - 5, 5, secret.substr(0, 5));
  core += secret.substr(5) + std::string(100, '\0') + secret;
  dir.Write("project/core.1234", core);
  dir.Write("elsewhere/secret.txt", secret);
  std::filesystem::create_symlink(dir / "elsewhere/secret.txt", dir / "project/link.txt");

  SecretScan scan{secret};
  scan.AddPath(dir / "project").AddPath(dir / "missing").AddText("stderr", "none here");
  EXPECT_EQ(scan.Occurrences(), 3u);
  EXPECT_EQ(scan.FilesScanned(), 3u);
  EXPECT_EQ(scan.TextsScanned(), 1u);
  EXPECT_EQ(scan.Findings().size(), 2u);
  EXPECT_EQ(CountOccurrences({dir / "project/HTML/page.htm", dir / "elsewhere"}, kSecret), 2u);
}

TEST(SecretScanTest, AFileItCannotReadIsAFinding) {
  if (!PermissionsApply()) GTEST_SKIP() << "permissions do not apply to this user";
  TempDir dir;
  const std::string locked = dir.Write("locked.log", "no secret, but who knows");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  EXPECT_EQ(CountOccurrences(dir.path(), kSecret), 1u);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace tavrik::testing
