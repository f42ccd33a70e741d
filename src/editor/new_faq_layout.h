// The answer editor's layout in twips: where every control goes for a given
// outer window size. Kept free of widgets so that it can be tested alone.
#pragma once

#include "editor/twips_rect.h"

namespace tavrik {

// One rectangle per control of the editor window, named as the controls are.
struct NewFaqControls {
  TwipsRect lblQuestion;
  TwipsRect txtQuestion;
  TwipsRect lblAnswer;
  TwipsRect txtAnswer;
  TwipsRect cboHTMLTag;
  TwipsRect cmdApplyTag;
  TwipsRect cboXREF;
  TwipsRect cmdApplyXref;
  TwipsRect cmdSave;
  TwipsRect cmdDone;
  TwipsRect cmdAddTag;
  TwipsRect cmdQuoteHtml;
  TwipsRect cmdTestLink;
  TwipsRect txtAnswerFile;
  TwipsRect chkHold;
  TwipsRect cmdSpellCheck;
  TwipsRect cmdCancel;

  friend bool operator==(const NewFaqControls&, const NewFaqControls&) = default;
};

// The window as designed: outer place and size.
inline constexpr TwipsRect kNewFaqDesignWindow{1320, 1920, 8415, 6480};
// Top of the answer box with and without the question row above it.
inline constexpr int kAnswerTopWithQuestion = 840;
inline constexpr int kAnswerTopAlone = 120;
// The smallest window the layout accepts (the width with the Save button
// shown; without it, the Save button's width less).
inline constexpr int kNewFaqMinWidth = 8535;
inline constexpr int kNewFaqMinHeight = 3000;

// Every control at its design place and size.
NewFaqControls NewFaqDesignPlaces();

struct NewFaqLayout {
  int Width = 0;   // the outer size the window must have: the given size,
  int Height = 0;  // enlarged to the minimum
  NewFaqControls Controls;
};

// Lays out the controls for the outer window size `width` x `height`.
// `current` gives the controls as they stand: the sizes the layout keeps and
// every place it does not change (the answer box's top among them). A hidden
// SpellCheck button is left where it is.
NewFaqLayout SizeNewFAQ(int width, int height, const NewFaqControls& current, bool saveShown,
                        bool spellCheckShown);

}  // namespace tavrik
