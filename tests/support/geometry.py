"""Where a game screen's cells lie in its window, and where the X server shows a window.

Shared by the scripts that drive the real program; tests/support/xserver.sh does the same for
the shell, both from the places in cells.py and cells.sh that the game's build writes.
"""

import re
import subprocess

# Each board's left edge, a cell's side and each cell's top left, as the game's build writes
# them from the boards' own geometry.
from cells import CELL, CORNERS, LEFT_BOARD, RIGHT_BOARD


def cell_corner(board, n):
    """The top left of cell n of the board whose left edge is at board."""
    dx, y = CORNERS[n - 1]
    return board + dx, y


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
