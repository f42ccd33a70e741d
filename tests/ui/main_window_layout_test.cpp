/*
 * Checks the layout arithmetic on plain rectangles, without a window. ResizeBrindo() takes a
 * wanted height in twips, the places to start from and the list's row and frame heights;
 * ExpectSoundLayout() then tests its result against rules instead of fixed positions. One test
 * sweeps those rules over many sizes. The others cover rounding at the minimum, a repeated layout
 * and the parts that must stay as designed.
 */
#include "ui/main_window_layout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tavrik {
namespace {

constexpr int kTwipsPerPixel = 15;

// The controls that stand side by side on the window itself (the buttons
// inside the frames are placed in their frames).
std::vector<std::pair<const char*, TwipsRect>> WindowControls(const BrindoControls& c) {
  return {
      {"lstQuestions", c.lstQuestions}, {"frmAdd", c.frmAdd},         {"frmMove", c.frmMove},
      {"frmHTML", c.frmHTML},           {"lblFAQName", c.lblFAQName}, {"cmdSearch", c.cmdSearch},
      {"cmdHelp", c.cmdHelp},           {"cmdCancel", c.cmdCancel},   {"chkOnTop", c.chkOnTop}};
}

bool Overlap(const TwipsRect& a, const TwipsRect& b) {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
  // at 100 and one starting at 100 pass.
  return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

// What must hold for every height and every font: the minimum, whole rows,
// the order of the controls, no overlap, everything inside the window.
void ExpectSoundLayout(int height, ListRows list, const BrindoLayout& l) {
  const std::string where = "height " + std::to_string(height) + ", row " +
                            std::to_string(list.RowHeight) + ", frame " +
                            std::to_string(list.Frame);
  SCOPED_TRACE(where);
  const BrindoControls& c = l.Controls;
  EXPECT_GE(l.Height, kBrindoMinHeight);
  ASSERT_GE(l.Rows, 1);
  EXPECT_EQ(c.lstQuestions.Height, l.Rows * list.RowHeight + list.Frame);
  // As many rows as fit the designed room; more only for the minimum.
  const int room = std::max(height, kBrindoMinHeight) - 2700;
  // A list that fits must leave less than one row of room unused. A list taller than the room is
  // accepted in two cases: it is down to its single row, or a row fewer would put the window below
  // its minimum.
  if (c.lstQuestions.Height <= room) {
    EXPECT_GT(c.lstQuestions.Height + list.RowHeight, room) << "another row fits";
  } else if (l.Rows > 1) {
    EXPECT_LT(l.Height - list.RowHeight, kBrindoMinHeight) << "a row too many";
  }
  for (const TwipsRect& f : {c.frmAdd, c.frmMove, c.frmHTML}) {
    EXPECT_GT(f.Top, c.lstQuestions.Bottom());
    EXPECT_EQ(f.Top, c.frmAdd.Top);
  }
  EXPECT_GT(c.lblFAQName.Top, c.lstQuestions.Bottom());
  EXPECT_EQ(c.lblFAQName.Left, c.cmdSearch.Left);
  EXPECT_LE(c.lblFAQName.Bottom(), c.cmdSearch.Top);
  EXPECT_LT(c.cmdSearch.Bottom(), c.cmdHelp.Top);
  EXPECT_LT(c.cmdHelp.Bottom(), c.cmdCancel.Top);
  EXPECT_GT(c.chkOnTop.Top, c.frmAdd.Bottom());
  const auto controls = WindowControls(c);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // l.Height is the whole window, while the controls are placed in the client area, so the
    // non-client part comes off first.
    EXPECT_LE(controls[i].second.Bottom(), l.Height - kBrindoNonClientHeight) << controls[i].first;
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
          << controls[i].first << " and " << controls[j].first;
    }
  }
}

TEST(MainWindowLayoutTest, EveryHeightAndRowHeightGivesASoundLayout) {
  const BrindoControls design = BrindoDesignPlaces();
  for (int rowPixels = 8; rowPixels <= 40; ++rowPixels) {
    for (int framePixels : {0, 2, 4}) {
      const ListRows list{rowPixels * kTwipsPerPixel, framePixels * kTwipsPerPixel};
      for (int height = 0; height <= 12000; height += 35) {
        const BrindoLayout l = ResizeBrindo(height, design, list);
        ExpectSoundLayout(height, list, l);
        // A failed ASSERT leaves the helper alone, and the sweep has over 30,000 combinations, so
        // it stops at the first bad one.
        if (HasFailure()) return;
      }
    }
  }
}

TEST(MainWindowLayoutTest, RoundingToWholeRowsKeepsTheMinimum) {
  // Twenty-pixel rows leave 3 rows in the designed room of a window at its
  // minimum, and so a window 65 twips short of it: a fourth row is added.
  const ListRows list{20 * kTwipsPerPixel, 2 * kTwipsPerPixel};
  // With a minimum of 3800 twips the room is 1100. Three rows take 3 * 300 + 30 = 930, and a
  // fourth makes 1230, which is more than the room but needed for the minimum.
  const BrindoLayout l = ResizeBrindo(kBrindoMinHeight, BrindoDesignPlaces(), list);
  EXPECT_EQ(l.Rows, 4);
  EXPECT_GE(l.Height, kBrindoMinHeight);
  EXPECT_LT(l.Height - list.RowHeight, kBrindoMinHeight);
}

TEST(MainWindowLayoutTest, TheLaidOutHeightIsLaidOutAlike) {
  const BrindoControls design = BrindoDesignPlaces();
  for (int rowPixels : {10, 13, 17, 20, 31}) {
    const ListRows list{rowPixels * kTwipsPerPixel, 2 * kTwipsPerPixel};
    for (int height : {2000, 3800, 4400, 5730, 9000}) {
      const BrindoLayout first = ResizeBrindo(height, design, list);
      // The second call starts from the first result, not from the design, so an offset added
      // twice would show here.
      const BrindoLayout again = ResizeBrindo(first.Height, first.Controls, list);
      EXPECT_EQ(again.Height, first.Height) << height << " " << rowPixels;
      EXPECT_EQ(again.Controls, first.Controls) << height << " " << rowPixels;
    }
  }
}

TEST(MainWindowLayoutTest, OnlyTopsAndTheListHeightChange) {
  const BrindoControls design = BrindoDesignPlaces();
  // Rows of 195 twips are 13 pixels, and a frame of 30 is 2 pixels.
  const BrindoControls c = ResizeBrindo(7000, design, ListRows{195, 30}).Controls;
  const auto before = WindowControls(design);
  const auto after = WindowControls(c);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].second.Width, before[i].second.Width) << after[i].first;
    // The label is left out because its left edge is lined up with cmdSearch.
    if (after[i].first != std::string("lblFAQName")) {
      EXPECT_EQ(after[i].second.Left, before[i].second.Left) << after[i].first;
    }
  }
  EXPECT_EQ(c.cmdAddQ, design.cmdAddQ);
  EXPECT_EQ(c.cmdUpload, design.cmdUpload);
  EXPECT_EQ(c.lstQuestions.Top, design.lstQuestions.Top);
}

}  // namespace
}  // namespace tavrik
