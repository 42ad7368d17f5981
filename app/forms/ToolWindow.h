#pragma once

class QWidget;

namespace vemo {

// Makes a parentless window, before it is first shown, a fixed tool window of no owner: a title
// bar with a close box only; on X11 a utility window (the window manager's thin title bar) that
// is not on the taskbar or the pager, as Qt's tool windows are, but is transient for no other
// window. Qt makes its tool windows transient for the program's window group, and some window
// managers (KWin) then keep one above the others; without an owner, a click on any visible part
// of any of the program's windows brings that window to the front. When the window goes while it
// has the focus, the focus goes to the program's window shown or focused last.
void makeToolWindow(QWidget& window);

} // namespace vemo
