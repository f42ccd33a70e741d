#include "ui/main_window_layout.h"

#include <algorithm>

namespace tavrik {

namespace {

// The list's designed room is the window's height less this.
constexpr int kRoomBelowList = 2700;
// Gaps of the layout, below the list and between the controls.
constexpr int kFramesBelowList = 100;
constexpr int kLabelBelowList = 200;
constexpr int kSearchBelowList = 500;
constexpr int kButtonGap = 150;
constexpr int kOnTopBelowFrames = 200;
constexpr int kWindowBelowOnTop = 1065;

}  // namespace

BrindoControls BrindoDesignPlaces() {
  BrindoControls c;
  c.lstQuestions = {240, 60, 5235, 3630};
  c.frmAdd = {240, 3780, 1215, 1380};
  c.cmdAddQ = {120, 300, 945, 375};
  c.cmdAddSpecial = {120, 780, 945, 375};
  c.frmMove = {1740, 3780, 915, 1800};
  c.cmdUp = {180, 300, 550, 375};
  c.cmdDown = {180, 780, 550, 375};
  c.cmdDelete = {180, 1260, 550, 375};
  c.frmHTML = {2940, 3780, 1215, 1800};
  c.cmdMakeTemplateFAQ = {120, 300, 945, 375};
  c.cmdViewFAQ = {120, 780, 945, 375};
  c.cmdUpload = {120, 1260, 945, 375};
  c.lblFAQName = {4320, 3840, 1095, 255};
  c.cmdSearch = {4530, 4200, 945, 375};
  c.cmdHelp = {4530, 4700, 945, 375};
  c.cmdCancel = {4530, 5200, 945, 375};
  c.chkOnTop = {240, 5340, 1395, 195};
  return c;
}

BrindoLayout ResizeBrindo(int height, const BrindoControls& current, ListRows list) {
  BrindoLayout out;
  BrindoControls& c = out.Controls;
  c = current;

  const int row = std::max(1, list.RowHeight);
  const int frame = std::max(0, list.Frame);
  const int h = std::max(height, kBrindoMinHeight);

  // The window ends a fixed distance below the list; whole rows that fit
  // the designed room, unless that leaves the window below its minimum.
  const int belowList = kFramesBelowList + c.frmAdd.Height + kOnTopBelowFrames + kWindowBelowOnTop;
  const int room = h - kRoomBelowList;
  int rows = std::max(1, (room - frame) / row);
  const int leastList = kBrindoMinHeight - c.lstQuestions.Top - belowList;
  if (rows * row + frame < leastList) rows = (leastList - frame + row - 1) / row;
  out.Rows = rows;
  c.lstQuestions.Height = rows * row + frame;

  const int b = c.lstQuestions.Bottom();
  for (TwipsRect* f : {&c.frmAdd, &c.frmMove, &c.frmHTML}) f->Top = b + kFramesBelowList;
  c.lblFAQName.Top = b + kLabelBelowList;
  c.lblFAQName.Left = c.cmdSearch.Left;
  c.cmdSearch.Top = b + kSearchBelowList;
  c.cmdHelp.Top = c.cmdSearch.Bottom() + kButtonGap;
  c.cmdCancel.Top = c.cmdHelp.Bottom() + kButtonGap;
  c.chkOnTop.Top = c.frmAdd.Bottom() + kOnTopBelowFrames;
  out.Height = c.chkOnTop.Top + kWindowBelowOnTop;
  return out;
}

}  // namespace tavrik
