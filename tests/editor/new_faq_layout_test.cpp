/*
 * Pins down where SizeNewFAQ puts the editor's controls for a given window size and choice of
 * buttons. Each test starts from the design places, asks for a layout and compares it, in twips,
 * with literal rectangles or with the sums behind them. The last two arguments say whether Save
 * and Spell Check are shown, in that order.
 */
#include "editor/new_faq_layout.h"

#include <gtest/gtest.h>

namespace tavrik {
namespace {

TEST(NewFaqLayoutTest, DesignWindowIsWidenedToTheMinimumAndLaidOut) {
  const NewFaqControls design = NewFaqDesignPlaces();
  const NewFaqLayout l = SizeNewFAQ(8415, 6480, design, true, false);
  ASSERT_EQ(l.Width, 8535);
  ASSERT_EQ(l.Height, 6480);
  const NewFaqControls& c = l.Controls;

  EXPECT_EQ(c.txtAnswer, (TwipsRect{100, 840, 8135, 4075}));
  EXPECT_EQ(c.txtQuestion, (TwipsRect{960, 120, 7280, 300}));
  // Bottom row: base 6015 less each control's height and 100.
  EXPECT_EQ(c.cmdQuoteHtml.Top, 5540);
  EXPECT_EQ(c.cmdTestLink.Top, 5540);
  EXPECT_EQ(c.cmdAddTag.Top, 5540);
  EXPECT_EQ(c.cmdCancel, (TwipsRect{7260, 5540, 975, 375}));
  EXPECT_EQ(c.chkHold, (TwipsRect{5460, 5600, 735, 315}));
  EXPECT_EQ(c.txtAnswerFile, (TwipsRect{3720, 5615, 1455, 300}));
  // Second row: 5565 less each control's height and 100.
  EXPECT_EQ(c.cboHTMLTag, (TwipsRect{120, 5135, 2175, 330}));
  // The button takes the top of the list beside it, not one from its own height, which would give
  // 5565 - 300 - 100 = 5165. cmdApplyXref does the same next to cboXREF.
  EXPECT_EQ(c.cmdApplyTag, (TwipsRect{2280, 5135, 255, 300}));
  EXPECT_EQ(c.cmdDone, (TwipsRect{7260, 5090, 975, 375}));
  EXPECT_EQ(c.cmdSave, (TwipsRect{6210, 5090, 975, 375}));
  EXPECT_EQ(c.cboXREF, (TwipsRect{2700, 5135, 3155, 330}));
  EXPECT_EQ(c.cmdApplyXref, (TwipsRect{5855, 5135, 255, 300}));
  // Not shown: left as it was.
  EXPECT_EQ(c.cmdSpellCheck, design.cmdSpellCheck);
  // Never moved by the layout.
  EXPECT_EQ(c.lblQuestion, design.lblQuestion);
  EXPECT_EQ(c.lblAnswer, design.lblAnswer);
}

TEST(NewFaqLayoutTest, RightHandButtonsFollowTheWidthAndTheAnswerTheHeight) {
  const NewFaqControls design = NewFaqDesignPlaces();
  for (const auto& [w, h] : {std::pair{9000, 7000}, std::pair{15000, 12000}}) {
    const NewFaqControls c = SizeNewFAQ(w, h, design, true, true).Controls;
    EXPECT_EQ(c.cmdDone.Left, w - 1275) << w;
    EXPECT_EQ(c.cmdSpellCheck.Left, c.cmdSave.Left) << w;
    EXPECT_EQ(c.cmdSpellCheck.Top, h - 940) << w;
    EXPECT_EQ(c.cboXREF.Right() + c.cmdApplyXref.Width + 100, c.cmdSave.Left) << w;
    // For h = 7000 this gives 4595.
    EXPECT_EQ(c.txtAnswer.Height, h - 465 - 450 - 450 - 840 - 200) << h;
  }
}

TEST(NewFaqLayoutTest, WithoutSaveTheListEndsAtDoneAndSpellCheckTakesSavesPlace) {
  const NewFaqControls design = NewFaqDesignPlaces();
  const NewFaqLayout l = SizeNewFAQ(7000, 2000, design, false, true);
  // Without Save the minimum width drops by one button to 7560, so 7000 is raised to that and not
  // to 8535.
  EXPECT_EQ(l.Width, 8535 - 975);
  EXPECT_EQ(l.Height, 3000);
  const NewFaqControls& c = l.Controls;
  EXPECT_EQ(c.cmdDone.Left, 7560 - 1275);
  EXPECT_EQ(c.cboXREF.Width, c.cmdDone.Left - 2700 - 355);
  EXPECT_EQ(c.cmdSpellCheck.Left, c.cmdDone.Left - 75 - 975);
}

TEST(NewFaqLayoutTest, AnswerBoxWithoutQuestionRowStartsHigherAndIsTaller) {
  NewFaqControls current = NewFaqDesignPlaces();
  // The layout reads the answer box's current top to tell whether the question row is there. The
  // lower edge stays at 4915 either way: 840 + 4075 or 120 + 4795.
  current.txtAnswer.Top = kAnswerTopAlone;
  const NewFaqControls c = SizeNewFAQ(8535, 6480, current, true, false).Controls;
  EXPECT_EQ(c.txtAnswer.Top, 120);
  EXPECT_EQ(c.txtAnswer.Height, 4075 + 720);
}

}  // namespace
}  // namespace tavrik
