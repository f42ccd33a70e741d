/*
 * One table answers two questions: which command a key runs, and whether the text box must be kept
 * from seeing it. The second test is wider for Ctrl keys, so a key can be reserved and still run
 * nothing.
 */
#include "editor/answer_keys.h"

namespace tavrik {

namespace {

struct KeyCommand {
  int key;
  Qt::KeyboardModifier modifier;
  AnswerKey command;
};

// Both lookups read these rows, so a command added here is reserved as well.
constexpr KeyCommand kCommands[] = {
    {Qt::Key_A, Qt::ControlModifier, AnswerKey::SelectAll},
    {Qt::Key_E, Qt::ControlModifier, AnswerKey::EditFile},
    {Qt::Key_F, Qt::ControlModifier, AnswerKey::SearchReplace},
    {Qt::Key_G, Qt::ControlModifier, AnswerKey::Gallery},
    {Qt::Key_P, Qt::ControlModifier, AnswerKey::PickFile},
    {Qt::Key_R, Qt::ControlModifier, AnswerKey::Replace},
    {Qt::Key_S, Qt::ControlModifier, AnswerKey::SpellCheck},
    {Qt::Key_T, Qt::ControlModifier, AnswerKey::ApplyTag},
    {Qt::Key_U, Qt::ControlModifier, AnswerKey::BulletedList},
    {Qt::Key_2, Qt::AltModifier, AnswerKey::TwoLineLink},
};

// The modifiers that count; the keypad flag only says where a key is.
Qt::KeyboardModifiers Held(Qt::KeyboardModifiers modifiers) {
  return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

AnswerKey AnswerKeyFor(int key, Qt::KeyboardModifiers modifiers) {
  for (const KeyCommand& c : kCommands) {
    if (c.key == key && Held(modifiers) == c.modifier) return c.command;
  }
  return AnswerKey::None;
}

bool IsReservedKey(int key, Qt::KeyboardModifiers modifiers) {
  for (const KeyCommand& c : kCommands) {
    if (c.key != key) continue;
    if (Held(modifiers) == c.modifier) return true;
    // Ctrl+Shift+A ends up here, although AnswerKeyFor gives None for it. Alt+Shift+2 does not:
    // extra modifiers reserve only the Ctrl rows.
    if (c.modifier == Qt::ControlModifier && Held(modifiers).testFlag(Qt::ControlModifier)) {
      return true;
    }
  }
  return false;
}

}  // namespace tavrik
