#include "progress/score.h"

#include "platform/entity.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "progress/uspechy.h"

namespace kes {

void Score::Start() {
    score_ = 0;
    bestScore = GetScene().GetServices().store->GetInt("bestScore");
}

void Score::KontrolaRekordu() {
    if (score_ <= bestScore) return;
    Store& store = *GetScene().GetServices().store;
    best = true;
    store.SetInt("bestLeaderboard", 1);
    store.SetInt("bestScore", score_);
    bestScore = score_;
}

void Score::SetScore(char zn) {
    if (zn == '+') {
        ++score_;
        if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaSkore(score_);
        KontrolaRekordu();
        if (score_ >= 1) GetScene().GetServices().store->SetInt("Tu", 1);
        return;
    }
    // While the round holds the record both numbers moved together, so both go back.
    if (best) {
        --bestScore;
        GetScene().GetServices().store->SetInt("bestScore", bestScore);
        best = false;
    }
    --score_;
}

void Score::SetScore(int kolik) {
    score_ += kolik;
    if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaSkore(score_);
    KontrolaRekordu();
}

void Score::NulovaniScore() {
    score_ = 0;
    best = false;
}

}  // namespace kes
