#pragma once

namespace vemo {

// Chooses the display system before the application object is made. Where an X server is
// reachable (on a Wayland desktop, its XWayland), the program runs on X11: only there do the
// windows stand at their designed places, with the window manager's close-box-only title bars,
// and come to the front when asked. Where a Wayland compositor is named too, it is the fallback
// when X11 fails to start; with no X server at all, Qt's own choice stands. A platform the user
// set in QT_QPA_PLATFORM is kept as it is, and the programs this one starts inherit no choice of
// it.
void preferX11();

} // namespace vemo
