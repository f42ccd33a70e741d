// Short notices that users can turn into a beep.
#pragma once

#include <string_view>

namespace tavrik {

struct AppState;

// With App/NotifyBeepOnly exactly "YES": a beep only; otherwise the message
// in a box with an OK button.
void Notify(AppState& app, std::string_view message);

}  // namespace tavrik
