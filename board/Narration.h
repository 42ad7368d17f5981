#pragma once

#include <QString>

namespace vemo {

class GameScreen;

// The words a game screen is told in.
struct Voice {
    QString score; // the score line: %1 the left side's hits, %2 the right side's
    QString left;  // the sides, as the game names them
    QString right;
    QString leftsTurn; // the turn lines
    QString rightsTurn;
    bool computerOnRight; // the computer plays the right side
};

// The narration of a game screen: what screen readers see of it beyond what every window and
// every board shows, and what they are told as the game goes on.
// - the score line reads as one line, where its frame stands: "Skóre: Ty 1, PC 2";
// - while a screen reader listens, the screen tells its news as notifications. A shot is told
//   at once, its result first ("Zásah, políčko 4"; the computer's answer as "PC: vedľa, políčko
//   16", when it lands; in the two-player game with whose shot it was), then what it ends or
//   changes: the result of the game, the score, in the two-player game whose turn. A ship placed
//   is told at once too. The rest (the fleet hidden, the game started, whose turn, "Štart"
//   usable) is told as one notification once the screen is still; why a press on a cell or a
//   key did nothing, at once, in the words of the rule that refused it. A shot that comes soon
//   after the last one, whose news the key has cut short, goes over the quick shots' results
//   after its own. For a while after a game ends, the first Space or Enter on "Znova" tells the
//   result again instead of pressing it.
// The narration listens to what the cells, boards and screen say happened; it is made when a
// screen reader asks for the screen (or by this call, where one listens already), and it listens
// only while one does.
// The screen is told in these words from now on (voice outlives it); called last in the screen's
// constructor, once its controls read as they will.
void narrate(GameScreen& screen, const Voice& voice);

} // namespace vemo
