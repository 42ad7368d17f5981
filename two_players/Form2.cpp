#include "Form2.h"

#include "app/forms/Accessible.h"
#include "app/forms/Design.h"
#include "app/forms/Runtime.h"
#include "board/Narration.h"

namespace vemo {

namespace {

const GameScreen::Setup setup{
    .leftWinText = QStringLiteral("Vyhral hráč1"),
    .leftWinTwips = {240, 2400, 1455, 375},
    .rightWinText = QStringLiteral("Vyhral hráč 2"),
    .rightWinTwips = {2760, 2400, 1575, 375},
    .statusIntervalMs = 200,
    .positionTwips = {4710, 3210},
};

const Voice voice{
    .score = QStringLiteral("Skóre: hráč 1 má %1, hráč 2 má %2"),
    .left = QStringLiteral("Hráč 1"),
    .right = QStringLiteral("Hráč 2"),
    .leftsTurn = QStringLiteral("Na ťahu je hráč 1"),
    .rightsTurn = QStringLiteral("Na ťahu je hráč 2"),
    .computerOnRight = false,
};

} // namespace

Form2::Form2(Runtime& runtime)
    : GameScreen(runtime, setup), Label4(*this, QStringLiteral("Hráč 1"), {120, 30, 1095, 375},
                                         font::large, true, colour::buttonText),
      Label13(*this, QStringLiteral("Hráč 1"), {90, 0, 1215, 375}, font::large, true,
              colour::darkRed),
      Label5(*this, QStringLiteral("Hráč 2"), {2520, 30, 1095, 375}, font::large, true,
             colour::buttonText),
      Label12(*this, QStringLiteral("Hráč 2"), {2490, 0, 1095, 375}, font::large, true,
              colour::darkRed),
      Label14(*this, QStringLiteral("Výhier: 0"), {1140, 240, 855, 255}, font::small, false,
              colour::buttonText),
      Label15(*this, QStringLiteral("Výhier: 0"), {3550, 240, 855, 255}, font::small, false,
              colour::buttonText),
      Label10(*this, QStringLiteral("Umiestni vemo"), {240, 2400, 1575, 375}, font::medium, true,
              colour::teal, false),
      Label11(*this, QStringLiteral("Umiestni vemo"), {2760, 2400, 1575, 375}, font::medium, true,
              colour::teal, false),
      Label6(*this, QStringLiteral("Na ťahu"), {480, 2400, 975, 255}, font::medium, true,
             colour::darkBlue, false),
      Label9(*this, QStringLiteral("Na ťahu"), {3000, 2400, 975, 375}, font::medium, true,
             colour::darkBlue, false),
      Timer2(*this, 10, true, Timer::Role::watches, [this] { Timer2_Timer(); }) {
    hideFromScreenReaders(Label4);
    hideFromScreenReaders(Label5);
    Label6.setAccessibleName(voice.leftsTurn);
    Label9.setAccessibleName(voice.rightsTurn);
    for (Label* label : {&Label14, &Label10})
        readWithOwner(*label, QStringLiteral("Hráč 1"));
    for (Label* label : {&Label15, &Label11})
        readWithOwner(*label, QStringLiteral("Hráč 2"));
    announceWhenShown(Label6);
    announceWhenShown(Label9);
    announceWhenShown(Label10, true);
    announceWhenShown(Label11);
    // Last: the narration reads the screen as it is built.
    narrate(*this, voice);
}

// Player 1 places a ship; failing that, it is player 2's shot.
void Form2::p_Click(int n) {
    if (placeOnLeftBoard(n))
        return;
    if (!(tah == 2 && vemo == 3))
        return;
    // A cell already shot keeps the turn with player 2.
    if (shotLands(p(n), tiles.pclod, zasah, zp))
        tah = 1;
}

// Player 1's shot; failing that, player 2 places a ship.
void Form2::c_Click(int n) {
    if (shootAtRightBoard(n))
        return;
    if (vemo == 3 && vemo2 < 3 && captionIs(phase::Start) && c(n).shows(tiles.voda)) {
        vemo2 = vemo2 + 1;
        c(n).setPicture(tiles.lod1);
    }
}

// A complete fleet is hidden: its visible ships become hidden ships. Player 1's fleet is
// hidden on every tick once it is complete, also when player 2 has finished placing before the
// tick came, so that no ship of it can go into the game visible and unhittable.
void Form2::Timer2_Timer() {
    if (captionIs(phase::Start) && vemo == 3)
        conceal(p);
    if (captionIs(phase::Start) && vemo == 3 && vemo2 == 3)
        conceal(c);
}

// Both fleets go into the game hidden, even when "Štart" came before a concealment tick did.
void Form2::gameStarted() {
    conceal(p);
    conceal(c);
}

void Form2::conceal(Board& board) {
    bool concealed = false;
    for (int n = 1; n <= Board::cells; ++n)
        if (board(n).shows(tiles.lod1)) {
            board(n).setPicture(tiles.pclod);
            concealed = true;
        }
    // The keyboard would come back to the board where its last ship was placed.
    if (concealed)
        board.restartTabStop();
}

void Form2::Timer4_Timer() {
    showScore();
    showWins(Label14, vyhier);
    showWins(Label15, vyhier2);
    showTurn(Label6, Label9);
    Label10.setVisible(captionIs(phase::Start) && vemo < 3 && vemo2 == 0);
    Label11.setVisible(captionIs(phase::Start) && vemo == 3 && vemo2 < 3);
}

} // namespace vemo
