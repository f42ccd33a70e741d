// The program's icon, for its windows and the desktop's task switcher. Its
// renders are built into the program, so the windows wear it from whatever
// folder the program runs, installed or not.
#pragma once

#include <QIcon>

namespace tavrik {

// The desktop entry's name without ".desktop", and the icon's name in the
// desktop's icon theme: on Wayland the shell finds the icon through it.
inline constexpr const char* kDesktopFileName = "org.example.Tavrik";

// The icon at each size it is drawn for (16 to 256 pixels).
QIcon ProgramIcon();

}  // namespace tavrik
