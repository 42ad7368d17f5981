"""Made by the game's build (tools/cell-places) from the boards' own geometry: do not edit.

Where a game screen's cells lie in its window, in logical pixels: each board's left edge,
a cell's side, and the top left of cells 1 to 25 from the board's left edge and from the
window's top.
"""

LEFT_BOARD = 8
RIGHT_BOARD = 168
CELL = 25
# Cell n's top left: CORNERS[n - 1].
CORNERS = (
    (0, 32), (24, 32), (48, 32), (72, 32), (96, 32),
    (0, 56), (24, 56), (48, 56), (72, 56), (96, 56),
    (0, 80), (24, 80), (48, 80), (72, 80), (96, 80),
    (0, 104), (24, 104), (48, 104), (72, 104), (96, 104),
    (0, 128), (24, 128), (48, 128), (72, 128), (96, 128),
)
