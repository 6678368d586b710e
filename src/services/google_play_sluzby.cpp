/*
 * Connects the menu's buttons and the saved progress to the scene's game service. Each button
 * method and each post first asks Prihlasen, which also covers a scene without a service, so the
 * code after that check uses Sluzba() without testing it again. Posts finish later through
 * completions, which record in the store whether a retry is due.
 */
#include "services/google_play_sluzby.h"

#include "platform/device/game_service.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/saved_keys.h"
#include "services/gpgs_ids.h"
#include "settings/nastaveni.h"

namespace kes {

GameService* GooglePlaySluzby::Sluzba() const {
    return GetScene().GetServices().games;
}

bool GooglePlaySluzby::Prihlasen() const {
    const GameService* s = Sluzba();
    return s && s->IsAuthenticated();
}

void GooglePlaySluzby::Start() {
    if (GameService* s = Sluzba()) {
        s->Activate();
        Prihlasit();
    }
}

void GooglePlaySluzby::Prihlasit() {
    if (GameService* s = Sluzba()) s->Authenticate({});
}

void GooglePlaySluzby::Klik() {
    if (auto* n = GetEntity().GetComponent<Nastaveni>()) n->ZvukovyEfekt(0);
}

void GooglePlaySluzby::OtevritLeaderboard() {
    if (!Prihlasen()) {
        // This press is spent on the sign-in; the player has to press again once signed in.
        Prihlasit();
        return;
    }
    Klik();
    Store& store = GetStore();
    PridejDoLeaderboarduPlanety(Get(store, keys::PocetPlanet));
    if (Get(store, keys::bestLeaderboard) == 1) {
        // Cleared before the post, so that a failure reported by its completion can set it again
        // and is not overwritten.
        Set(store, keys::bestLeaderboard, 0);
        PridejDoLeaderboardu(Get(store, keys::bestScore));
    }
    PridejDoLeaderboarduLevel(Get(store, keys::lvlXP));
    Sluzba()->ShowLeaderboards();
}

void GooglePlaySluzby::OtevritUspechy() {
    if (!Prihlasen()) {
        Prihlasit();
        return;
    }
    Klik();
    Sluzba()->ShowAchievements();
}

void GooglePlaySluzby::PridejDoLeaderboardu(int score) {
    if (!Prihlasen()) return;
    // The completion holds the store and not this component, so it does not depend on the
    // component still existing; the store must outlive the post.
    Store* store = &GetStore();
    // With 500 posted and a best of 700 reached meanwhile, success leaves the flag alone and 700
    // is still posted later.
    Sluzba()->ReportScore(Ids().leaderboard_high_score, score, [store, score](bool ok) {
        if (!ok) {
            Set(*store, keys::bestLeaderboard, 1);
        } else if (Get(*store, keys::bestScore) == score) {
            // A newer best reached while this post was under way keeps its flag.
            Set(*store, keys::bestLeaderboard, 0);
        }
    });
}

void GooglePlaySluzby::PridejDoLeaderboarduLevel(int level) {
    if (!Prihlasen()) return;
    Sluzba()->ReportScore(Ids().leaderboard_level, level, {});
}

void GooglePlaySluzby::PridejDoLeaderboarduPlanety(int pocet) {
    if (!Prihlasen()) return;
    Store* store = &GetStore();
    Sluzba()->ReportScore(Ids().leaderboard_planets, pocet,
                          [store](bool ok) { Set(*store, keys::bestPlanets, ok ? 0 : 1); });
}

}  // namespace kes
