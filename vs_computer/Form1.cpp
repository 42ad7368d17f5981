#include "Form1.h"

#include "app/forms/Accessible.h"
#include "app/forms/Design.h"
#include "app/forms/Runtime.h"
#include "board/Narration.h"

namespace vemo {

namespace {

const GameScreen::Setup setup{
    .leftWinText = QStringLiteral("Vyhral si"),
    .leftWinTwips = {480, 2400, 1215, 375},
    .rightWinText = QStringLiteral("PC vyhral"),
    .rightWinTwips = {2880, 2400, 1095, 375},
    .statusIntervalMs = 100,
    .positionTwips = {4530, 3210},
};

const Voice voice{
    .score = QStringLiteral("Skóre: Ty %1, PC %2"),
    .left = QStringLiteral("Ty"),
    .right = QStringLiteral("PC"),
    .leftsTurn = QStringLiteral("Na ťahu si ty"),
    .rightsTurn = QStringLiteral("Na ťahu je PC"),
    .computerOnRight = true,
};

bool anyCell(const Board& board, const auto& qualifies) {
    for (int n = 1; n <= Board::cells; ++n)
        if (qualifies(board(n)))
            return true;
    return false;
}

} // namespace

Form1::Form1(Runtime& runtime)
    : GameScreen(runtime, setup), Label4(*this, QStringLiteral("Ty"), {840, 30, 495, 375},
                                         font::large, true, colour::buttonText),
      Label6(*this, QStringLiteral("Ty"), {830, 5, 495, 375}, font::large, true, colour::darkRed),
      Label5(*this, QStringLiteral("PC"), {3240, 30, 495, 375}, font::large, true,
             colour::buttonText),
      Label12(*this, QStringLiteral("PC"), {3230, 0, 495, 375}, font::large, true, colour::darkRed),
      Label13(*this, QStringLiteral("Výhier: 0"), {1200, 240, 855, 255}, font::small, false,
              colour::buttonText),
      Label14(*this, QStringLiteral("Výhier: 0"), {3720, 240, 855, 255}, font::small, false,
              colour::buttonText),
      Label11(*this, QStringLiteral("Umiestni vemo"), {240, 2400, 1575, 255}, font::medium, true,
              colour::teal, false),
      Label10(*this, QStringLiteral("Na ťahu"), {480, 2400, 975, 255}, font::medium, true,
              colour::darkBlue, false),
      Label9(*this, QStringLiteral("Na ťahu"), {3000, 2400, 975, 255}, font::medium, true,
             colour::darkBlue, false),
      Timer2(*this, 150, false, Timer::Role::watches, [this] { Timer2_Timer(); }),
      Timer3(*this, 100, false, Timer::Role::counts, [this] { Timer3_Timer(); }) {
    hideFromScreenReaders(Label4);
    hideFromScreenReaders(Label5);
    Label10.setAccessibleName(voice.leftsTurn);
    Label9.setAccessibleName(voice.rightsTurn);
    readWithOwner(Label13, QStringLiteral("Ty"));
    readWithOwner(Label14, QStringLiteral("PC"));
    announceWhenShown(Label10);
    announceWhenShown(Label9);
    announceWhenShown(Label11, true);
    // Last: the narration reads the screen as it is built.
    narrate(*this, voice);
}

// The player places a ship.
void Form1::p_Click(int n) {
    placeOnLeftBoard(n);
}

// The player shoots at the computer's fleet.
void Form1::c_Click(int n) {
    shootAtRightBoard(n);
}

void Form1::gameStarted() {
    plod = 0;
    Timer2.setEnabled(true);
    Timer3.setEnabled(true);
}

void Form1::gameAbandoned() {
    Timer2.setEnabled(false);
    // Placing ticks left over would hide ships on the cleared board, in the next game's fleet.
    Timer3.setEnabled(false);
}

void Form1::gameWon() {
    Timer2.setEnabled(false);
}

// The computer shoots at a random cell of the left board that has not been shot yet.
void Form1::Timer2_Timer() {
    if (!(captionIs(phase::Running) && tah == 2 && tzasah < 3))
        return;
    const auto unshot = [this](const Cell& cell) {
        return cell.shows(tiles.voda) || cell.shows(tiles.lod1);
    };
    if (!anyCell(p, unshot))
        return;
    // A draw on a cell already shot is drawn again.
    for (;;) {
        Cell& target = p(drawCell(runtime().random()));
        if (!wasShot(target)) {
            shotLands(target, tiles.lod1, zasah, zp);
            break;
        }
    }
    tah = 1;
}

// The computer hides one ship per tick on a random water cell of the right board.
void Form1::Timer3_Timer() {
    if (!(plod >= 0 && plod < 3)) {
        Timer3.setEnabled(false);
        return;
    }
    plod = plod + 1;
    const auto water = [this](const Cell& cell) { return cell.shows(tiles.voda); };
    if (!anyCell(c, water))
        return;
    // A draw on anything but water (a hidden ship, or a cell the player has already shot at) is
    // drawn again, so that every game has three ships, each on a water cell drawn uniformly.
    for (;;) {
        Cell& candidate = c(drawCell(runtime().random()));
        if (candidate.shows(tiles.voda)) {
            candidate.setPicture(tiles.pclod);
            return;
        }
    }
}

void Form1::Timer4_Timer() {
    showScore();
    showWins(Label13, vyhier);
    showWins(Label14, vyhier2);
    showTurn(Label10, Label9);
    Label11.setVisible(captionIs(phase::Start) && vemo < 3);
}

} // namespace vemo
