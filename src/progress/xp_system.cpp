#include "progress/xp_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/text_format.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/economy.h"
#include "progress/saved_keys.h"

namespace kes {

namespace {

constexpr float kBarStep = 0.01f;  // of the way per frame: the bars arrive within 100 frames
constexpr float kEffectSeconds = 4;

void Show(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->String(value);
}

void Play(const Ref<ParticleSystem>& system) {
    if (ParticleSystem* p = system.Get()) p->Play();
}

void Stop(const Ref<ParticleSystem>& system) {
    if (ParticleSystem* p = system.Get()) p->Stop();
}

void SetActive(const EntityRef& e, bool active) {
    if (Entity* p = e.Get()) p->SetActive(active);
}

void Raise(const EntityRef& background, float height) {
    if (Entity* e = background.Get()) {
        const Vec3 p = e->LocalPosition();
        e->LocalPosition({p.x, height, 0});
    }
}

}  // namespace

namespace xp_rules {

int64_t Prah(int64_t level) {
    const EconomyTable::Experience& e = Economy().experience;
    return e.firstLevel + int64_t{e.perLevel} * level + int64_t{e.growth} * level * (level - 1) / 2;
}

// Counted once per curve: the curve only changes between scenes, with the table.
int MaxLevel() {
    static thread_local EconomyTable::Experience curve{};
    static thread_local int level = -1;
    const EconomyTable::Experience& e = Economy().experience;
    if (level < 0 || e.firstLevel != curve.firstLevel || e.perLevel != curve.perLevel ||
        e.growth != curve.growth) {
        curve = e;
        level = 0;
        while (static_cast<float>(Prah(level)) <= kMaxXP) ++level;
    }
    return level;
}

int UrovniNaHodnost() {
    return Economy().experience.levelsPerRank;
}

}  // namespace xp_rules

int XPsystem::Nasobic(const Store& store) {
    const int stored = Get(store, keys::XPMultak);
    const int held = std::clamp(stored, 1, 4);
    // Absent reads 0 until the laboratory's first start writes it; only other values are news.
    if (held != stored && stored != 0)
        LogWarning("experience: saved XPMultak ", stored, " is outside 1..4; using ", held);
    return held;
}

// A replaced value is written back, so the store is sound again and says so only once.
void XPsystem::NactiLevel(Store& store) {
    const int storedLevel = Get(store, keys::lvlXP);
    level = std::clamp(storedLevel, 0, MaxLevel());
    if (level != storedLevel) {
        LogWarning("experience: saved lvlXP ", storedLevel, " is outside 0..", MaxLevel(),
                   "; using ", level);
        Set(store, keys::lvlXP, level);
    }
    // Every level-up writes the thresholds of the new level, so any other pair is damage.
    const int next = static_cast<int>(Prah(level));
    const int floor = level == 0 ? 0 : static_cast<int>(Prah(level - 1));
    const int storedNext = Get(store, keys::zakladni);
    zakladni = storedNext == 0 ? 40 : storedNext;
    if (zakladni != next) {
        LogWarning("experience: saved zakladni ", storedNext, " is not the threshold of level ",
                   level, "; using ", next);
        zakladni = next;
        Set(store, keys::zakladni, zakladni);
    }
    min = Get(store, keys::mini);
    if (min != floor) {
        LogWarning("experience: saved mini ", min, " is not the start of level ", level, "; using ",
                   floor);
        min = floor;
        Set(store, keys::mini, min);
    }
}

float XPsystem::NactiXP(Store& store) const {
    const float stored = Get(store, keys::XPcka);
    // Experience only grows, so below the start of the level it reached it is damage (a value
    // the store could not read, a NaN, arrives here as 0); the start of the level replaces it.
    if (std::isfinite(stored) && stored >= static_cast<float>(min) && stored <= kMaxXP)
        return stored;
    LogWarning("experience: saved XPcka ", FloatText(stored), " is not within ", min, "..",
               FloatText(kMaxXP), "; using ", min, ", the start of level ", level);
    Set(store, keys::XPcka, static_cast<float>(min));
    return static_cast<float>(min);
}

int XPsystem::NactiKolo(const Store& store) {
    const int stored = Get(store, keys::XPcekajici);
    // The best score rises with the round's score and falls back with it, so it is never below.
    const int best = Get(store, keys::bestScore);
    if (stored <= best) return stored;
    LogWarning("experience: the waiting round's score ", stored, " is above the best score ", best,
               "; using ", best);
    return best;
}

float XPsystem::SPridanym(Store& store, float kolik) {
    NactiLevel(store);
    const float gained = static_cast<float>(Nasobic(store)) * kolik;
    float total = NactiXP(store) + gained;
    if (total > kMaxXP) {
        LogWarning("experience: ", FloatText(total), " held to ", FloatText(kMaxXP));
        total = kMaxXP;
    }
    return total;
}

void XPsystem::Start() {
    Store& store = GetStore();
    NactiLevel(store);
    // The game closed between a round's end and its hand-over: the round counts now.
    if (const int kolo = NactiKolo(store); kolo > 0) {
        LogInfo("experience: crediting the round of score ", kolo,
                " that ended before the game closed");
        Set(store, keys::XPcka, SPridanym(store, static_cast<float>(kolo)));
    }
    if (store.GetInt(keys::XPcekajici.name) != 0) Set(store, keys::XPcekajici, 0);
    xp = NactiXP(store);
    barAnimace = false;
    Obnov();
}

void XPsystem::PridejXP(float kolik) {
    if (!std::isfinite(kolik)) {
        LogWarning("experience: a gain of ", FloatText(kolik), " ignored");
        return;
    }
    if (kolik <= 0) return;
    Store& store = GetStore();
    xp = SPridanym(store, kolik);
    Set(store, keys::XPcka, xp);
    Obnov();
}

void XPsystem::ZapisKolo(int score) {
    Set(GetStore(), keys::XPcekajici, std::max(score, 0));
}

void XPsystem::PripisKolo(int score) {
    Store& store = GetStore();
    if (score > 0) Set(store, keys::XPcka, SPridanym(store, static_cast<float>(score)));
    if (store.GetInt(keys::XPcekajici.name) != 0) Set(store, keys::XPcekajici, 0);
}

void XPsystem::UkazKolo(int score) {
    if (score <= 0) return;
    Store& store = GetStore();
    NactiLevel(store);
    xp = NactiXP(store);
    Obnov();
}

void XPsystem::PridejXP() {
    PridejXP(static_cast<float>(Economy().experience.bonus));
}

void XPsystem::Aktualizuj() {
    NactiLevel(GetStore());
    Obnov();
}

void XPsystem::Obnov() {
    Store& store = GetStore();
    bool raised = false;
    // Bounded: xp is at most kMaxXP, which lies below the threshold of MaxLevel().
    while (xp >= static_cast<float>(zakladni) && level < MaxLevel()) {
        min = zakladni;
        zakladni = static_cast<int>(Prah(level + 1));
        ++level;
        raised = true;
    }
    if (raised) {
        Set(store, keys::zakladni, zakladni);
        Set(store, keys::lvlXP, level);
        Set(store, keys::mini, min);
        SpustitEfekt();
    }

    const int rank = Hodnost(level);
    const float height = rank < 2 ? vyskaPozadi : vyskaPozadiVyssi;
    Raise(pozadiHodnosti, height);
    Raise(pozadiHodnostiPlanet, height);
    for (const Ref<Image>* image : {&hodnostMenu, &hodnostPlanet})
        if (Image* i = image->Get()) i->SetSprite(hodnosti[static_cast<size_t>(rank)]);
    for (int i = 0; i < kRanks; ++i)
        if (Entity* mark = hodnostVyznaceni[static_cast<size_t>(i)].Get())
            mark->SetActive(i == rank);

    for (const Ref<Slider>* bar : {&xpBar, &xpBarMenu})
        if (Slider* s = bar->Get()) s->Range(static_cast<float>(min), static_cast<float>(zakladni));
    zmena = 0;
    barAnimace = true;

    const std::string levelNow = CountText(int64_t{level}),
                      levelNext = CountText(int64_t{level} + 1);
    const std::string amount = CountText(double{xp}) + " / " + CountText(int64_t{zakladni});
    Show(levelText, levelNow);
    Show(levelTextMenu, levelNow);
    Show(nextLevelText, levelNext);
    Show(nextLevelTextMenu, levelNext);
    Show(xpText, amount);
    Show(xpTextMenu, amount);
}

void XPsystem::Update() {
    if (!barAnimace) {
        Stop(startGameParticle);
        Stop(planetsGameParticle);
        return;
    }
    Play(startGameParticle);
    Play(planetsGameParticle);
    zmena += kBarStep;
    const float t = std::clamp(zmena, 0.0f, 1.0f);
    for (const Ref<Slider>* bar : {&xpBar, &xpBarMenu}) {
        Slider* s = bar->Get();
        if (!s) continue;
        // At the end the bar is set to the experience itself: the blend alone may stop a
        // rounding step short of it and never be done.
        s->Value(t >= 1 ? xp : Lerp(s->Value(), xp, t));
    }
    const Slider* lead = xpBar ? xpBar.Get() : xpBarMenu.Get();
    if (!lead || lead->Value() >= xp || t >= 1) {
        zmena = 0;
        barAnimace = false;
    }
}

void XPsystem::SpustitEfekt() {
    SetActive(levelUpGO, true);
    Play(levelUPMenu);
    SetActive(levelUpGOPlanets, true);
    Play(levelUPPlanets);
    // A new level-up while one shows makes it last 4 s from now, not a second effect.
    StopRoutine(efekt_);
    efekt_ = StartRoutine(NewLevelEfekt());
}

Routine XPsystem::NewLevelEfekt() {
    co_await WaitSeconds{kEffectSeconds};
    Stop(levelUPMenu);
    SetActive(levelUpGO, false);
    Stop(levelUPPlanets);
    SetActive(levelUpGOPlanets, false);
}

}  // namespace kes
