// The round's score and the best score ever reached, kept in step with the saved best; after a
// round it hands the score over as experience, with a short notice on the menu.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Score : public ComponentBase<Score> {
public:
    // The round starts at 0; the best is read from the store.
    void Start() override;

    // '+' counts one stage; any other character takes the last one back.
    void SetScore(char zn);
    // Adds kolik points (0 only re-runs the best-score check).
    void SetScore(int kolik);
    // After a round: logs the score, hands it over as experience (shown 1.5 s later), back
    // to 0.
    void NulovaniScore();

    int GetScore() const { return score_; }
    bool GetBest() const { return best; }
    // The rules' own name for the round's score.
    int _Score() const { return score_; }  // NOLINT(bugprone-reserved-identifier)

    int bestScore = 0;
    bool best = false;
    // The experience notice ("+ 36"), an entity with a Text.
    EntityRef notifikace;

private:
    void KontrolaRekordu();
    Routine NastaveniXP(int score);
    Routine RestartAnimace();
    int score_ = 0;
};

}  // namespace kes
