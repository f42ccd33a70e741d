// Keeps tests away from the user's own settings.
#pragma once

namespace tavrik::testing {

// Points HOME and the XDG folders at a fresh temporary folder (kept until
// the process ends).
void IsolateEnvironment();

}  // namespace tavrik::testing
