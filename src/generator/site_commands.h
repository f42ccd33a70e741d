// The Create and View commands of the main window, with their modifier keys.
#pragma once

#include "core/key_modifiers.h"

namespace tavrik {

struct AppState;

// The Create button (mouse down) and, with no keys, "&Create web site".
// True when a generation ran to its end (or, with Ctrl, the alternate
// processor was started); false when the command was refused, cancelled or
// failed, or the keys ask for nothing.
bool CreateCommand(AppState& app, KeyModifiers keys);
// The View button (mouse up) and, with no keys, "&View".
void ViewCommand(AppState& app, KeyModifiers keys);

}  // namespace tavrik
