// The keyboard commands of the answer box. They act when the key is
// released, and only with exactly the modifier shown: Ctrl alone (A, E, F,
// G, P, R, S, T, U) or Alt alone (2).
#pragma once

#include <Qt>

namespace tavrik {

enum class AnswerKey {
  None,
  SelectAll,      // Ctrl+A
  EditFile,       // Ctrl+E: the file named by the selection
  SearchReplace,  // Ctrl+F: the search-and-replace file
  Gallery,        // Ctrl+G
  PickFile,       // Ctrl+P: a picked file's path for the selection
  Replace,        // Ctrl+R
  SpellCheck,     // Ctrl+S
  ApplyTag,       // Ctrl+T
  BulletedList,   // Ctrl+U
  TwoLineLink,    // Alt+2
};

// The command of the key with exactly its modifier held; None otherwise.
AnswerKey AnswerKeyFor(int key, Qt::KeyboardModifiers modifiers);

// True for the keys that the text box's own handling must not see: the
// commands, and their letters with Ctrl and other modifiers held (which do
// nothing; Ctrl+Shift+A would otherwise clear the selection).
bool IsReservedKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace tavrik
