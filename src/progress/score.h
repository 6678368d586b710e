// The round's score and the best score ever reached, kept in step with the saved best.
// This version does what the flight and the course need; the experience notice comes with the
// round's screens.
#pragma once

#include "platform/component.h"

namespace kes {

class Score : public ComponentBase<Score> {
public:
    // Reads the saved best; the round starts at 0.
    void Start() override;

    // '+' counts one stage; any other character takes the last one back.
    void SetScore(char zn);
    // Adds kolik points (0 only re-runs the best-score check).
    void SetScore(int kolik);
    // Back to 0 after a round is left for the menu.
    void NulovaniScore();

    int GetScore() const { return score_; }
    bool GetBest() const { return best; }
    int _Score() const { return score_; }

    int bestScore = 0;
    bool best = false;

private:
    void KontrolaRekordu();
    int score_ = 0;
};

}  // namespace kes
