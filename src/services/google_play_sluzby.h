// The game-services client: sign-in and the three leaderboards. This desktop build has no game
// service yet, so the player is never signed in and every post does nothing; the flags that
// wait for a successful post therefore stay set, as they would while signed out.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class GooglePlaySluzby : public ComponentBase<GooglePlaySluzby> {
public:
    // Whether the player is signed in to the service.
    bool Prihlasen() const { return false; }
    // Posts the best score, the planets count and the level; nothing happens while signed out.
    void PridejDoLeaderboardu(int /*score*/) {}
    void PridejDoLeaderboarduPlanety(int /*pocet*/) {}
    void PridejDoLeaderboarduLevel(int /*level*/) {}
};

}  // namespace kes
