#include "Board.h"

#include "app/forms/Random.h"

namespace vemo {

Board::Board(QWidget& parent, const char* prefix, const QString& spokenName, int leftTwips,
             std::function<void(int)> onClick)
    : spokenName_(spokenName) {
    cells_.reserve(cells);
    for (int n = 1; n <= cells; ++n) {
        auto cell =
            std::make_unique<Cell>(parent, cellTwips(leftTwips, n), [onClick, n] { onClick(n); });
        cell->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n));
        cell->setAccessibleName(QStringLiteral("%1, políčko %2").arg(spokenName).arg(n));
        cells_.push_back(std::move(cell));
    }
}

QPoint Board::cellTwips(int leftTwips, int n) {
    const int row = (n - 1) / 5;
    const int column = (n - 1) % 5;
    return {leftTwips + pitch * column, top + pitch * row};
}

void resetBoards(Board& left, Board& right, const Tile& voda) {
    for (int n = 1; n <= Board::cells; ++n)
        left(n).setPicture(voda);
    for (int n = 1; n <= Board::cells; ++n)
        right(n).setPicture(voda);
}

const Tile& hitTile(const TileSet& tiles, RandomSource& random) {
    return Int(random.Rnd(), 2) == 0 ? tiles.lod2 : tiles.lod3;
}

int drawCell(RandomSource& random) {
    return Int(random.Rnd(), Board::cells) + 1;
}

} // namespace vemo
