// The desktop session a window needs.
#pragma once

namespace platform {

// Whether there is a display to open a window on: always on Windows; on POSIX an X11 or Wayland
// session (DISPLAY or WAYLAND_DISPLAY set) or a Qt platform chosen in QT_QPA_PLATFORM.
bool displayAvailable();

} // namespace platform
