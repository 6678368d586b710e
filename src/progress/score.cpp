#include "progress/score.h"

#include <cstdint>
#include <string>

#include "platform/core/text_format.h"
#include "platform/device/analytics.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/analytika.h"
#include "progress/saved_keys.h"
#include "progress/uspechy.h"
#include "progress/xp_system.h"

namespace kes {

namespace {
// Where the notice rests, hidden, between rounds (its parent's units).
constexpr float kNoticeRestY = 285;
}  // namespace

void Score::Start() {
    score_ = 0;
    bestScore = Get(GetStore(), keys::bestScore);
}

void Score::KontrolaRekordu() {
    if (score_ <= bestScore) return;
    Store& store = GetStore();
    best = true;
    Set(store, keys::bestLeaderboard, 1);
    Set(store, keys::bestScore, score_);
    bestScore = score_;
}

void Score::SetScore(char zn) {
    if (zn == '+') {
        ++score_;
        if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaSkore(score_);
        KontrolaRekordu();
        if (score_ >= 1) Set(GetStore(), keys::Tu, 1);
        return;
    }
    // While the round holds the record both numbers moved together, so both go back.
    if (best) {
        --bestScore;
        Set(GetStore(), keys::bestScore, bestScore);
        best = false;
    }
    --score_;
}

void Score::SetScore(int kolik) {
    score_ += kolik;
    if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaSkore(score_);
    KontrolaRekordu();
}

// The round's score goes to analytics (while the player's consent allows it) before it is
// handed over as experience and reset. The experience is saved at once, so a game closed during
// the menu's animation keeps it; the notice and the bars show it as the animation goes.
void Score::NulovaniScore() {
    UdalostAnalytiky(GetScene(), analytics_names::kPostScore, analytics_names::kScore, score_);
    if (auto* xp = GetEntity().GetComponent<XPsystem>()) xp->PripisKolo(score_);
    StartRoutine(NastaveniXP(score_));
    score_ = 0;
    best = false;
}

Routine Score::NastaveniXP(int score) {
    co_await WaitSeconds{0.5f};
    if (score > 0) {
        if (Entity* notice = notifikace.Get()) {
            notice->SetActive(true);
            // The multiplier the experience really uses, so the notice shows what was gained.
            const int64_t multak = XPsystem::Nasobic(GetStore());
            if (auto* text = notice->GetComponent<Text>())
                text->String("+ " + CountText(int64_t{score} * multak));
            StartRoutine(RestartAnimace());
        }
    }
    co_await WaitSeconds{1.0f};
    if (auto* xp = GetEntity().GetComponent<XPsystem>()) xp->UkazKolo(score);
}

Routine Score::RestartAnimace() {
    co_await WaitSeconds{2.5f};
    if (Entity* notice = notifikace.Get()) {
        const Vec3 p = notice->LocalPosition();
        notice->LocalPosition({p.x, kNoticeRestY, 0});
        if (auto* rect = notice->GetComponent<RectTransform>())
            rect->AnchoredPosition({rect->AnchoredPosition().x, kNoticeRestY});
        notice->SetActive(false);
    }
}

}  // namespace kes
