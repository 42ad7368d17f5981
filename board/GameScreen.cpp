#include "GameScreen.h"

#include "app/forms/Accessible.h"
#include "app/forms/Design.h"
#include "app/forms/Runtime.h"
#include "app/forms/ToolWindow.h"

#include <QAccessible>
#include <QKeyEvent>

namespace vemo {

namespace {

constexpr QSize client{4545, 3345};

} // namespace

GameScreen::GameScreen(Runtime& runtime, const Setup& setup)
    : Form(runtime, QStringLiteral("Vemo"), client),
      p(*this, "p", QStringLiteral("Ľavá doska"), leftBoardTwips, [this](int n) { p_Click(n); }),
      c(*this, "c", QStringLiteral("Pravá doska"), rightBoardTwips, [this](int n) { c_Click(n); }),
      Label1(*this, QStringLiteral("0"), {1800, 2400, 375, 375}, font::large, true, colour::black),
      Label2(*this, QStringLiteral(":"), {2160, 2400, 135, 495}, font::large, true, colour::black),
      Label3(*this, QStringLiteral("0"), {2280, 2400, 375, 375}, font::large, true, colour::black),
      Shape1(*this, {1800, 2400, 855, 375}, colour::paleYellow, Qt::DotLine),
      Label7(*this, setup.leftWinText, setup.leftWinTwips, font::medium, true, colour::green,
             false),
      Label8(*this, setup.rightWinText, setup.rightWinTwips, font::medium, true, colour::green,
             false),
      Command1(
          *this, phase::Start.toString(), {1080, 2880, 1095, 375}, [this] { Command1_Click(); },
          false),
      Command2(*this, QStringLiteral("Menu"), {2280, 2880, 1095, 375},
               [this] { Command2_Click(); }),
      Timer1(*this, 10, true, Timer::Role::watches, [this] { Timer1_Timer(); }),
      Timer4(*this, setup.statusIntervalMs, true, Timer::Role::watches,
             [this] { Timer4_Timer(); }) {
    makeToolWindow(*this);
    move(twipsPoint(setup.positionTwips.x(), setup.positionTwips.y()));
    Label1.setCentred();
    Label3.setCentred();
    announceWhenShown(Label7);
    announceWhenShown(Label8);
    Command1.installEventFilter(this);
    Command2.installEventFilter(this);
    // A press on a cell or an arrow that does nothing says why.
    for (Board* board : {&p, &c}) {
        for (int n = 1; n <= Board::cells; ++n) {
            Cell& cell = (*board)(n);
            connect(&cell, &Cell::pressedInVain, this, [this, &cell] {
                const Refusal why = refusal(cell);
                // The keyboard stayed on the board at the end of the game for a screen reader
                // (declareWin): a press there goes on to the control button.
                if (why.reason == Refusal::gameOver && QAccessible::isActive())
                    moveFocus(Command1);
                emit refused(why);
            });
        }
        connect(board, &Board::edgeReached, this, [this] { emit refused({Refusal::boardEdge}); });
    }
    // The keyboard starts on the left board, ready to place a ship.
    p.focus(1);
}

void GameScreen::Load() {
    stackLabelsUnderCells();
    runtime().random().Randomize();
    vyhier = 0;
    vyhier2 = 0;
    tah = 0;
    zacat();
}

// Labels lie beneath the cells and buttons, keeping their order among themselves (each title in
// front of its shadow): the win counts touch the boards' top grid line, and a click there
// belongs to the cell.
void GameScreen::stackLabelsUnderCells() {
    for (Label* label : findChildren<Label*>(Qt::FindDirectChildrenOnly))
        label->stackUnder(&p);
}

void GameScreen::zacat() {
    zasah = 0;
    tzasah = 0;
    vemo = 0;
    resetScreenCounters();
    zt = 0;
    zp = 0;
    resetBoards(p, c, tiles.voda);
}

void GameScreen::Command1_Click() {
    if (captionIs(phase::Start)) {
        tah = 1;
        Command1.setCaption(phase::Running.toString());
        gameStarted();
    } else if (captionIs(phase::Running)) {
        tah = 0;
        Command1.setCaption(phase::Start.toString());
        Command1.setEnabled(false);
        gameAbandoned();
        zacat();
    } else if (captionIs(phase::Won)) {
        Label7.setVisible(false);
        Label8.setVisible(false);
        Command1.setCaption(phase::Start.toString());
        Command1.setEnabled(false);
        zacat();
    }
}

void GameScreen::Command2_Click() {
    Runtime& rt = runtime();
    rt.Unload(*this);
    rt.ShowStartForm();
}

void GameScreen::Timer1_Timer() {
    if (fleetsComplete())
        Command1.setEnabled(true);
    if (zasah >= 3)
        declareWin(vyhier2, Label8);
    if (tzasah >= 3)
        declareWin(vyhier, Label7);
}

void GameScreen::declareWin(Variable<int>& wins, Label& result) {
    const bool justWon = !captionIs(phase::Won);
    if (captionIs(phase::Running))
        wins = wins + 1;
    zt = 0;
    zp = 0;
    tah = 0;
    Command1.setCaption(phase::Won.toString());
    Command1.setEnabled(true);
    // A screen reader speaks a focus that moves by itself at once, cutting the news of the shot
    // that ended the game: while one listens the keyboard stays where it is.
    if (justWon && !QAccessible::isActive())
        keepKeyboardOnControl();
    gameWon();
    result.setVisible(true);
}

// A keyboard player who was on a board goes on with the control button, so that Enter prepares
// the next game.
void GameScreen::keepKeyboardOnControl() {
    if (p.hasFocusedCell() || c.hasFocusedCell())
        moveFocus(Command1);
}

// "Znova" and "Koniec" disable the control button; a keyboard player on it goes on with the
// left board, where the next game is placed, rather than with "Menu".
bool GameScreen::focusNextPrevChild(bool next) {
    if (next && focusWidget() == &Command1 && !Command1.isEnabled()) {
        p.focus(p.current());
        return true;
    }
    return Form::focusNextPrevChild(next);
}

// The arrows move on the boards only: on the buttons they would go to the next button as Tab
// does, and after a win from "Znova" off the screen through "Menu".
bool GameScreen::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = Form::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress || (watched != &Command1 && watched != &Command2))
        return handled;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        emit refused({Refusal::arrowsOnBoards});
        return true;
    default:
        return handled;
    }
}

bool GameScreen::placeOnLeftBoard(int n) {
    if (!(p(n).shows(tiles.voda) && vemo < 3))
        return false;
    vemo = vemo + 1;
    p(n).setPicture(tiles.lod1);
    return true;
}

bool GameScreen::shootAtRightBoard(int n) {
    const bool taken = tah == 1 && captionIs(phase::Running) && !wasShot(c(n));
    if (!taken)
        return false;
    shotLands(c(n), tiles.pclod, tzasah, zt);
    tah = 2;
    return true;
}

bool GameScreen::shotLands(Cell& target, const Tile& ship, Variable<int>& hits,
                           Variable<int>& lastHit) {
    if (target.shows(tiles.voda)) {
        target.setPicture(tiles.vedla);
        lastHit = 0;
        return true;
    }
    if (target.shows(ship)) {
        hits = hits + 1;
        lastHit = 1;
        target.setPicture(hitTile(tiles, runtime().random()));
        return true;
    }
    return false;
}

bool GameScreen::wasShot(const Cell& cell) const {
    return cell.shows(tiles.lod2) || cell.shows(tiles.lod3) || cell.shows(tiles.vedla);
}

void GameScreen::showScore() {
    const QString left = QString::number(tzasah);
    const QString right = QString::number(zasah);
    const bool changes = Label1.Caption() != left || Label3.Caption() != right;
    Label1.setCaption(left);
    Label3.setCaption(right);
    if (changes)
        emit scoreShown();
    Label1.setForeColor(zt == 1 ? colour::darkRed : colour::black);
    Label3.setForeColor(zp == 1 ? colour::darkRed : colour::black);
}

void GameScreen::showWins(Label& label, int wins) {
    label.setCaption(QStringLiteral("Výhier: %1").arg(wins));
}

void GameScreen::showTurn(Label& left, Label& right) {
    left.setVisible(tah == 1);
    right.setVisible(tah == 2);
}

Refusal GameScreen::refusal(const Cell& cell) const {
    const bool left = cell.parentWidget() == &p;
    const int n = cell.number();
    if (captionIs(phase::Won))
        return {Refusal::gameOver};
    if (captionIs(phase::Running)) {
        // The side on turn shoots at the other side's board, at each cell once.
        const bool leftsTurn = tah == 1;
        if (left == leftsTurn)
            return {Refusal::shootsOtherBoard, leftsTurn, n};
        if (wasShot(cell))
            return {Refusal::alreadyShot, leftsTurn, n};
        return {Refusal::onTurn, leftsTurn, n};
    }
    // The left fleet is placed first, then the right one where a player places it.
    const bool leftPlaces = vemo < 3;
    if (!leftPlaces && fleetsComplete())
        return {Refusal::fleetsPlaced};
    if (left != leftPlaces)
        return {Refusal::placingElsewhere, leftPlaces, n};
    if (cell.shows(tiles.lod1))
        return {Refusal::shipThere, leftPlaces, n};
    return {Refusal::noPlaceHere, leftPlaces, n};
}

} // namespace vemo
