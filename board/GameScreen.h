#pragma once

#include "Board.h"
#include "app/forms/Controls.h"
#include "app/forms/Form.h"
#include "app/forms/Timer.h"
#include "app/forms/Variable.h"

#include <QStringView>

namespace vemo {

// The phase of a game is the caption of the control button.
namespace phase {
inline constexpr QStringView Start = u"Štart";
inline constexpr QStringView Running = u"Koniec";
inline constexpr QStringView Won = u"Znova";
} // namespace phase

// Why a press on a cell or a key did nothing, as the game's rules say it.
struct Refusal {
    enum Reason {
        gameOver,         // the game has ended: "Znova" prepares the next one
        shootsOtherBoard, // the side on turn (left) shoots at the other side's board
        alreadyShot,      // the cell has been shot at
        onTurn,           // the side on turn (left) shoots at this board, but not by this press
        placingElsewhere, // the fleet being placed goes on the other board (left: the left one)
        fleetsPlaced,     // both fleets are placed: "Štart" starts the game
        shipThere,        // the cell holds a ship already
        noPlaceHere,      // no ship can be placed on the cell
        boardEdge,        // an arrow at a board's edge
        arrowsOnBoards,   // an arrow on a button
    };
    Reason reason;
    bool left = false; // the side it speaks of: the side on turn, or the board being placed on
    int cell = 0;
};

// What both game screens share: the two boards and their tiles, the score line, the result
// labels, the control and "Menu" buttons, the victory watcher and status display timers, and
// the screen variables. Each screen adds its own titles, labels, timers and click rules.
class GameScreen : public Form {
    Q_OBJECT
public:
    // What sets one game screen apart from the other: where it puts its two result labels and what
    // they say, the status display's interval and its place.
    struct Setup {
        QString leftWinText;
        QRect leftWinTwips;
        QString rightWinText;
        QRect rightWinTwips;
        int statusIntervalMs;
        QPoint positionTwips; // where the window stands on the screen
    };

    // Where the two boards' cells start in the window, from its left edge.
    static constexpr int leftBoardTwips = 120;
    static constexpr int rightBoardTwips = 2520;

    GameScreen(Runtime& runtime, const Setup& setup);

    // Whose turn: 0 nobody, 1 the left side, 2 the right side.
    Variable<int> tah{*this};
    Variable<int> zasah{*this};   // hits on the left board
    Variable<int> tzasah{*this};  // hits on the right board
    Variable<int> vemo{*this};    // ships placed on the left board
    Variable<int> zt{*this};      // 1 when the left side's last shot hit
    Variable<int> zp{*this};      // 1 when the right side's last shot hit
    Variable<int> vyhier{*this};  // games won by the left side
    Variable<int> vyhier2{*this}; // games won by the right side

    TileSet tiles;
    Board p;
    Board c;

    Label Label1; // the left side's hits
    Label Label2;
    Label Label3; // the right side's hits
    Shape Shape1;
    Label Label7; // the left side has won
    Label Label8; // the right side has won
    Button Command1;
    Button Command2;
    Timer Timer1; // victory watcher
    Timer Timer4; // status display

    void Load() override;
    void zacat();
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();
    virtual void Timer4_Timer() = 0;
    // Clicks on cell n of the left and of the right board.
    virtual void p_Click(int n) = 0;
    virtual void c_Click(int n) = 0;

    // Why a click on the cell does nothing now, in the terms of the rule of the game's phase: a
    // finished game takes no shots, the side on turn shoots at the other side's board and at
    // each cell once, the left fleet is placed before the right one.
    Refusal refusal(const Cell& cell) const;
    // Whether the cell has been shot at: it shows a miss or a hit.
    bool wasShot(const Cell& cell) const;

signals:
    // A press on a cell or a key did nothing, for that reason.
    void refused(const Refusal& why);
    // The score shows other hit counts.
    void scoreShown();

protected:
    // Both fleets are complete, so a game can be started.
    virtual bool fleetsComplete() const = 0;
    virtual void resetScreenCounters() {}
    virtual void gameStarted() {}
    virtual void gameAbandoned() {}
    virtual void gameWon() {}

    // The left player places a ship on pn; false when the click does not place one.
    bool placeOnLeftBoard(int n);
    // The left player shoots at cn; false when the shot is not taken.
    bool shootAtRightBoard(int n);
    // Where a shot lands: water becomes a miss, ship (the tile of the fleet shot at) a hit that
    // counts in hits; lastHit tells which of the two. False when the cell shows neither, and
    // nothing changes.
    bool shotLands(Cell& target, const Tile& ship, Variable<int>& hits, Variable<int>& lastHit);

    // Status display steps both screens make.
    void showScore();
    void showWins(Label& label, int wins);
    void showTurn(Label& left, Label& right);

    bool captionIs(QStringView caption) const { return Command1.Caption() == caption; }

    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void declareWin(Variable<int>& wins, Label& result);
    void keepKeyboardOnControl();
    void stackLabelsUnderCells();
};

} // namespace vemo
