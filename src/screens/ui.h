// The screen controller: starts a round, ends it on screen, continues it and returns from it.
// This version has no screens yet; it runs the round's own steps (the gate, the aim's phase, the
// camera's tuning, the clean-up on leaving) and, with no menu to return to, a tap after a crash
// leaves the finished round and starts the next one (DalsiKolo).
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace kes {

class UI : public ComponentBase<UI> {
public:
    // Starts a round (the start control): closes the gate, aims straight ahead, clears a planet
    // left on the course, tunes the camera for play; opens the gate 0.5 s later.
    void StartGame();
    // The rocket was destroyed: the round is over on screen 0.25 s later.
    void GameOverUI();
    // Back from game over into the round: the next tap is accepted.
    void Continue();
    // Leaves a finished round: the score is handed over and reset, the background restarts.
    void RestartGame();
    // A tap on the game screen after the round is over on screen: leave it and start the next.
    void DalsiKolo();

    // The round is over (from GameOverUI until a continue, a restart or the next start).
    bool GameOver() const { return gameOver_; }
    // The game-over state has been on screen for its 0.25 s delay.
    bool GameOverScreen() const { return gameOverScreen_; }

    EntityRef player;

private:
    Routine ProdlevaTlacitka();
    Routine GameOverDelay();

    bool startGame_ = true;
    bool gameOver_ = false;
    bool gameOverScreen_ = false;
};

}  // namespace kes
