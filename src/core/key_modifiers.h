// The modifier keys held when a button or list event happened.
#pragma once

namespace tavrik {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool None() const { return !shift && !ctrl && !alt; }
  bool ShiftOnly() const { return shift && !ctrl && !alt; }
  bool CtrlOnly() const { return ctrl && !shift && !alt; }
  bool AltOnly() const { return alt && !shift && !ctrl; }
  bool All() const { return shift && ctrl && alt; }
};

}  // namespace tavrik
