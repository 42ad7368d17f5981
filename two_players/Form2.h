#pragma once

#include "board/GameScreen.h"

namespace vemo {

// Two players at one screen: player 1 owns the left board, player 2 the right one. Each fleet is
// visible while its owner places it, then turned into hidden ships that look like water.
class Form2 final : public GameScreen {
public:
    explicit Form2(Runtime& runtime);

    Variable<int> vemo2{*this}; // ships placed by player 2 on the right board

    Label Label4;  // shadow of player 1's title
    Label Label13; // "Hráč 1"
    Label Label5;  // shadow of player 2's title
    Label Label12; // "Hráč 2"
    Label Label14; // player 1's wins
    Label Label15; // player 2's wins
    Label Label10; // player 1's placement prompt
    Label Label11; // player 2's placement prompt
    Label Label6;  // player 1 is on turn
    Label Label9;  // player 2 is on turn
    Timer Timer2;  // concealment of complete fleets

    void p_Click(int n) override;
    void c_Click(int n) override;
    void Timer2_Timer();
    void Timer4_Timer() override;

private:
    bool fleetsComplete() const override { return vemo >= 3 && vemo2 >= 3; }
    void resetScreenCounters() override { vemo2 = 0; }
    void gameStarted() override;
    void conceal(Board& board);
};

} // namespace vemo
