// Writes where a game screen's cells lie in its window, in logical pixels, for the programs that
// drive the real game from outside: cells.sh for the shell scripts, cells.py for the Python ones
// and cells.h for the benchmark. It takes the places from the boards themselves (the boards'
// left edges, Board::cellTwips, the cells' side, turned into pixels as a cell's widget is), so
// that no copy of them is written by hand.
//   vemo_cell_places DIR

#include "app/forms/Design.h"
#include "board/Board.h"
#include "board/GameScreen.h"

#include <QRect>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using vemo::Board;
using vemo::GameScreen;

// Cell n of the board that starts at leftTwips, as its widget stands in the window.
QRect cellPixels(int leftTwips, int n) {
    const QPoint corner = Board::cellTwips(leftTwips, n);
    return vemo::twipsRect(corner.x(), corner.y(), Board::cellSide, Board::cellSide);
}

// What the scripts are told: each board's left edge, a cell's side, and each cell's top left as
// its distance from its board's left edge and from the window's top, alike on both boards.
struct Places {
    int leftBoard = 0;
    int rightBoard = 0;
    int side = 0;
    std::vector<QPoint> corners; // cells 1 to 25: x from the board's left edge, y from the top
};

Places places() {
    Places p;
    p.leftBoard = cellPixels(GameScreen::leftBoardTwips, 1).left();
    p.rightBoard = cellPixels(GameScreen::rightBoardTwips, 1).left();
    p.side = cellPixels(GameScreen::leftBoardTwips, 1).width();
    for (int n = 1; n <= Board::cells; ++n) {
        const QRect left = cellPixels(GameScreen::leftBoardTwips, n);
        const QRect right = cellPixels(GameScreen::rightBoardTwips, n);
        const QPoint corner(left.left() - p.leftBoard, left.top());
        if (right.topLeft() != corner + QPoint(p.rightBoard, 0) || left.width() != p.side ||
            left.height() != p.side || right.size() != left.size())
            throw std::runtime_error("cell " + std::to_string(n) +
                                     " does not lie alike on both boards, as a square");
        p.corners.push_back(corner);
    }
    return p;
}

std::string joined(const std::vector<QPoint>& corners, int (QPoint::*part)() const) {
    std::string out;
    for (const QPoint& c : corners)
        out += (out.empty() ? "" : " ") + std::to_string((c.*part)());
    return out;
}

// The corners as pairs in braces or parentheses, a row of the board to a line.
std::string pairs(const std::vector<QPoint>& corners, const char* brackets) {
    std::string out;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const bool rowStarts = i == 0 || corners[i].y() != corners[i - 1].y();
        out += rowStarts ? "\n    " : " ";
        out += brackets[0] + std::to_string(corners[i].x()) + ", " +
               std::to_string(corners[i].y()) + brackets[1] + ",";
    }
    return out + "\n";
}

const char* const madeBy = "Made by the game's build (tools/cell-places) from the boards' own "
                           "geometry: do not edit.";
const char* const what[] = {
    "Where a game screen's cells lie in its window, in logical pixels: each board's left edge,",
    "a cell's side, and the top left of cells 1 to 25 from the board's left edge and from the",
    "window's top."};

void writeShell(std::ostream& out, const Places& p) {
    out << "# " << madeBy << "\n";
    for (const char* line : what)
        out << "# " << line << "\n";
    out << "# Cell n's top left: cell_dx[n - 1] and cell_y[n - 1].\n"
        << "left_board=" << p.leftBoard << "\n"
        << "right_board=" << p.rightBoard << "\n"
        << "cell_side=" << p.side << "\n"
        << "cell_dx=(" << joined(p.corners, &QPoint::x) << ")\n"
        << "cell_y=(" << joined(p.corners, &QPoint::y) << ")\n";
}

void writePython(std::ostream& out, const Places& p) {
    out << "\"\"\"" << madeBy << "\n\n";
    for (const char* line : what)
        out << line << "\n";
    out << "\"\"\"\n\n"
        << "LEFT_BOARD = " << p.leftBoard << "\n"
        << "RIGHT_BOARD = " << p.rightBoard << "\n"
        << "CELL = " << p.side << "\n"
        << "# Cell n's top left: CORNERS[n - 1].\n"
        << "CORNERS = (" << pairs(p.corners, "()") << ")\n";
}

void writeHeader(std::ostream& out, const Places& p) {
    out << "// " << madeBy << "\n";
    for (const char* line : what)
        out << "// " << line << "\n";
    out << "#pragma once\n\n"
        << "namespace cells {\n\n"
        << "struct Corner {\n    int dx, y;\n};\n\n"
        << "inline constexpr int leftBoard = " << p.leftBoard << ";\n"
        << "inline constexpr int rightBoard = " << p.rightBoard << ";\n"
        << "inline constexpr int side = " << p.side << ";\n"
        << "// Cell n's top left: corners[n - 1].\n"
        << "inline constexpr Corner corners[" << p.corners.size() << "] = {"
        << pairs(p.corners, "{}") << "};\n\n"
        << "} // namespace cells\n";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: vemo_cell_places DIR\n";
        return 2;
    }
    try {
        const Places p = places();
        const std::string dir = argv[1];
        const std::pair<const char*, void (*)(std::ostream&, const Places&)> files[] = {
            {"cells.sh", writeShell}, {"cells.py", writePython}, {"cells.h", writeHeader}};
        for (const auto& [name, write] : files) {
            std::ofstream out(dir + "/" + name);
            write(out, p);
            if (!out.flush())
                throw std::runtime_error("cannot write " + dir + "/" + name);
        }
    } catch (const std::exception& e) {
        std::cerr << "vemo_cell_places: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
