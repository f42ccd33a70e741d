/*
 * Computes the editor's control rectangles by plain arithmetic on twips, holding no state. The
 * design places give a starting set, and SizeNewFAQ turns the current set into a new one by
 * measuring up from the bottom edge and in from the right edge. Later steps read rectangles set by
 * earlier ones, so their order matters.
 */
#include "editor/new_faq_layout.h"

#include <algorithm>

namespace tavrik {

NewFaqControls NewFaqDesignPlaces() {
  NewFaqControls c;
  // The four numbers are left, top, width and height.
  c.lblQuestion = {105, 150, 855, 300};
  c.txtQuestion = {960, 120, 7275, 300};
  c.lblAnswer = {105, 480, 4815, 300};
  c.txtAnswer = {120, kAnswerTopWithQuestion, 8175, 4575};
  c.cboHTMLTag = {120, 5520, 2175, 330};
  c.cmdApplyTag = {2280, 5520, 255, 300};
  c.cboXREF = {2700, 5520, 3135, 330};
  c.cmdApplyXref = {5820, 5520, 255, 300};
  c.cmdSave = {6300, 5520, 975, 375};
  c.cmdDone = {7320, 5520, 975, 375};
  c.cmdAddTag = {120, 6000, 1275, 375};
  c.cmdQuoteHtml = {1560, 6000, 975, 375};
  c.cmdTestLink = {2700, 6000, 855, 375};
  c.txtAnswerFile = {3720, 6000, 1455, 300};
  c.chkHold = {5460, 6000, 735, 315};
  c.cmdSpellCheck = {6300, 6000, 975, 375};
  c.cmdCancel = {7320, 6000, 975, 375};
  return c;
}

NewFaqLayout SizeNewFAQ(int width, int height, const NewFaqControls& current, bool saveShown,
                        bool spellCheckShown) {
  NewFaqLayout out;
  NewFaqControls& c = out.Controls;
  // Copied first, so whatever is not assigned below keeps its current value, such as the top of
  // the question box.
  c = current;

  // With Save at its design width the minimum is 8535, without it 8535 - 975 = 7560.
  const int minWidth = saveShown ? kNewFaqMinWidth : kNewFaqMinWidth - c.cmdSave.Width;
  const int w = std::max(width, minWidth);
  const int h = std::max(height, kNewFaqMinHeight);
  out.Width = w;
  out.Height = h;

  const int base = h - 465;

  c.txtAnswer.Left = 100;
  c.txtAnswer.Width = w - 400;
  c.txtQuestion.Width = w - (c.lblQuestion.Width + 400);

  // The bottom row stands on `base`.
  const int bottomButtonTop = base - (c.cmdQuoteHtml.Height + 100);
  c.cmdQuoteHtml.Top = bottomButtonTop;
  c.cmdTestLink.Top = bottomButtonTop;
  c.cmdCancel.Top = bottomButtonTop;
  if (spellCheckShown) c.cmdSpellCheck.Top = bottomButtonTop;
  c.cmdAddTag.Top = bottomButtonTop;
  c.chkHold.Top = base - (c.chkHold.Height + 100);
  c.txtAnswerFile.Top = base - (c.txtAnswerFile.Height + 100);

  // The row above it: the two lists and Save / Done.
  const int row2 = base - (c.cmdQuoteHtml.Height + 75);
  c.cboHTMLTag.Top = row2 - (c.cboHTMLTag.Height + 100);
  c.cboXREF.Top = row2 - (c.cboXREF.Height + 100);
  c.cmdSave.Top = row2 - (c.cmdSave.Height + 100);
  c.cmdDone.Top = row2 - (c.cmdDone.Height + 100);
  c.cmdApplyTag.Top = c.cboHTMLTag.Top;

  // The box's bottom stays put whatever its top is. At height 6480 with design sizes, row2 is
  // 5565: top 840 gives height 4075 and top 120 gives 4795, both ending at 4915.
  c.txtAnswer.Height = (row2 - (c.cmdDone.Height + 75)) - c.txtAnswer.Top - 200;

  // The right-hand buttons keep to the right edge; the cross-reference list
  // takes the room left of them.
  c.cmdDone.Left = w - 300 - c.cmdDone.Width;
  c.cmdCancel.Left = w - 300 - c.cmdCancel.Width;
  c.cmdSave.Left = c.cmdDone.Left - 75 - c.cmdSave.Width;
  const int listEnd = saveShown ? c.cmdSave.Left : c.cmdDone.Left;
  // Leaves room for the apply button and a gap of 100. At width 8535 with design sizes Save starts
  // at 6210, so the list is 6210 - 2700 - 355 = 3155 wide.
  c.cboXREF.Width = listEnd - c.cboXREF.Left - (c.cmdApplyXref.Width + 100);
  c.cmdApplyXref.Top = c.cboXREF.Top;
  c.cmdApplyXref.Left = c.cboXREF.Right();
  if (spellCheckShown) {
    // Stands in Save's column, or where Save would be when that is hidden.
    c.cmdSpellCheck.Left = saveShown ? c.cmdSave.Left : c.cmdDone.Left - 75 - c.cmdSpellCheck.Width;
  }
  return out;
}

}  // namespace tavrik
