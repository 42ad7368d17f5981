# Made by the game's build (tools/cell-places) from the boards' own geometry: do not edit.
# Where a game screen's cells lie in its window, in logical pixels: each board's left edge,
# a cell's side, and the top left of cells 1 to 25 from the board's left edge and from the
# window's top.
# Cell n's top left: cell_dx[n - 1] and cell_y[n - 1].
left_board=8
right_board=168
cell_side=25
cell_dx=(0 24 48 72 96 0 24 48 72 96 0 24 48 72 96 0 24 48 72 96 0 24 48 72 96)
cell_y=(32 32 32 32 32 56 56 56 56 56 80 80 80 80 80 104 104 104 104 104 128 128 128 128 128)
