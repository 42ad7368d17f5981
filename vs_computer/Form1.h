#pragma once

#include "board/GameScreen.h"

namespace vemo {

// The game of a player ("Ty", the left board) against the computer ("PC", the right board).
class Form1 final : public GameScreen {
public:
    explicit Form1(Runtime& runtime);

    Variable<int> plod{*this}; // placing ticks of the computer's fleet in this game

    Label Label4;  // shadow of the left title
    Label Label6;  // "Ty"
    Label Label5;  // shadow of the right title
    Label Label12; // "PC"
    Label Label13; // the player's wins
    Label Label14; // the computer's wins
    Label Label11; // "Umiestni vemo"
    Label Label10; // the player's turn
    Label Label9;  // the computer's turn
    Timer Timer2;  // the computer's shots
    Timer Timer3;  // the computer's fleet placement

    void p_Click(int n) override;
    void c_Click(int n) override;
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer() override;

private:
    bool fleetsComplete() const override { return vemo >= 3; }
    void gameStarted() override;
    void gameAbandoned() override;
    void gameWon() override;
};

} // namespace vemo
