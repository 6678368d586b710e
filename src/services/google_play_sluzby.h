// The game's side of the game service: it activates the client and signs the player in at
// start, posts the three leaderboard values (best score, level, planets), and opens the
// service's leaderboards and achievements screens. Achievements are reported by Uspechy through
// the same client. Nothing happens in a scene without a game service.
//
// The retry flags: "bestLeaderboard" is 1 while a new best score waits to be posted (the score
// sets it); a successful post clears it only if the posted value is still the saved
// "bestScore", since a newer best may have set it again while the post was under way, and a
// failed post sets it for the next return to the menu or opening of the leaderboards.
// "bestPlanets" is 0 after a successful planets post and 1 after a failed one.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class GameService;

class GooglePlaySluzby : public ComponentBase<GooglePlaySluzby> {
public:
    // Activates the client and signs in.
    void Start() override;

    // Asks the service to sign the player in (the sign-in button; also the two buttons below
    // while signed out). The answer is not used: the screens poll Prihlasen().
    void Prihlasit();
    // The leaderboards button: signed out, only starts a sign-in; signed in, a click, the three
    // posts (the best score only while one waits) and the leaderboards screen.
    void OtevritLeaderboard();
    // The achievements button: signed out, only a sign-in; signed in, a click and the screen.
    void OtevritUspechy();
    // Posts to the best-score, level and planets leaderboards; nothing while signed out.
    void PridejDoLeaderboardu(int score);
    void PridejDoLeaderboarduLevel(int level);
    void PridejDoLeaderboarduPlanety(int pocet);

    // Whether the player is signed in to the service.
    bool Prihlasen() const;

private:
    GameService* Sluzba() const;
    void Klik();
};

}  // namespace kes
