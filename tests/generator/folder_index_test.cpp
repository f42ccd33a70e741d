/*
 * Builds an index over a temporary folder and looks names up in it, covering letter case, hidden
 * files, subfolders and a folder that is missing.
 */
#include "generator/folder_index.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tavrik {
namespace {

TEST(FolderIndexTest, FindsFilesAsFileExistsWould) {
  testing::TempDir dir;
  dir.Write("FAQ/faq00001.txt", "a");
  dir.Write("FAQ/Both.TXT", "b");
  dir.Write("FAQ/both.txt", "c");
  dir.Write("FAQ/.hidden.txt", "d");
  dir.MakeFolder("FAQ/folder.txt");
  // The folder is asked for in another letter case, yet the paths found must carry its real name.
  const FolderIndex index(dir / "faq/");
  const std::string faq = dir / "FAQ/";
  EXPECT_EQ(index.Find("FAQ00001.TXT"), faq + "faq00001.txt");
  // An exact name wins over one that differs in letter case.
  EXPECT_EQ(index.Find("both.txt"), faq + "both.txt");
  EXPECT_EQ(index.Find("BOTH.txt"), faq + "Both.TXT");
  EXPECT_EQ(index.Find(".hidden.txt"), std::nullopt);
  EXPECT_EQ(index.Find("folder.txt"), std::nullopt);
  EXPECT_EQ(index.Find("gone.txt"), std::nullopt);
  EXPECT_EQ(FolderIndex(dir / "missing/").Find("x"), std::nullopt);
}

}  // namespace
}  // namespace tavrik
