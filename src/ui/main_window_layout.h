// The main window's layout in twips: the designed place of every control
// and where the controls go for a window height. Kept free of widgets so
// that it can be tested alone.
#pragma once

#include "editor/twips_rect.h"

namespace tavrik {

// One rectangle per control of the main window, named as the controls are.
// The buttons inside a frame are placed relative to their frame.
struct BrindoControls {
  TwipsRect lstQuestions;
  TwipsRect frmAdd;
  TwipsRect cmdAddQ;
  TwipsRect cmdAddSpecial;
  TwipsRect frmMove;
  TwipsRect cmdUp;
  TwipsRect cmdDown;
  TwipsRect cmdDelete;
  TwipsRect frmHTML;
  TwipsRect cmdMakeTemplateFAQ;
  TwipsRect cmdViewFAQ;
  TwipsRect cmdUpload;
  TwipsRect lblFAQName;
  TwipsRect cmdSearch;
  TwipsRect cmdHelp;
  TwipsRect cmdCancel;
  TwipsRect chkOnTop;

  friend bool operator==(const BrindoControls&, const BrindoControls&) = default;
};

// The window as designed: outer place and size.
inline constexpr TwipsRect kBrindoDesignWindow{1470, 2370, 5745, 5730};
// The window is held at 5865 twips wide, which leaves this much inside its
// borders; it cannot be made wider or narrower.
inline constexpr int kBrindoClientWidth = 5745;
// The smallest outer height the window is given, rows rounded and all.
inline constexpr int kBrindoMinHeight = 3800;
// Of the designed outer height, what the caption, the menu bar and the
// borders take; the controls are placed below it.
inline constexpr int kBrindoNonClientHeight = 690;

// Every control at its design place and size.
BrindoControls BrindoDesignPlaces();

// The question list shows whole rows of one height; its frame adds to
// them. Both in twips.
struct ListRows {
  int RowHeight = 0;
  int Frame = 0;
};

struct BrindoLayout {
  int Height = 0;  // the outer height the window must have
  int Rows = 0;    // the rows the question list shows
  BrindoControls Controls;
};

// Lays out the controls for the outer window height `height`. The list
// gets as many whole rows as fit its designed room (at least one), and more
// when the window would otherwise end below kBrindoMinHeight; the window's
// height then follows the list. `current` gives the controls as they stand:
// the sizes the layout keeps and every place it does not change.
BrindoLayout ResizeBrindo(int height, const BrindoControls& current, ListRows list);

}  // namespace tavrik
