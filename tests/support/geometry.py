"""Where a game screen's cells lie in its window, and where the X server shows a window.

Shared by the scripts that drive the real program; tests/support/xserver.sh says the same for
the shell.
"""

import re
import subprocess

# Each board's left edge in the window's logical pixels; its cells 1 to 25 go row by row from
# the top at 32, tiles of CELL pixels on a 24-pixel pitch.
LEFT_BOARD = 8
RIGHT_BOARD = 168
CELL = 25


def cell_corner(board, n):
    """The top left of cell n of the board whose left edge is at board."""
    return board + 24 * ((n - 1) % 5), 32 + 24 * ((n - 1) // 5)


def cell_middle(board, n):
    x, y = cell_corner(board, n)
    return x + CELL // 2, y + CELL // 2


def x_output(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def client_area(*window):
    """The client area of the window that xwininfo's arguments name ("-id", ID or "-name",
    TITLE), as the X server has it: left, top, width, height."""
    info = x_output("xwininfo", *window)
    field = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))
