// Experience, levels and ranks. Experience comes from finished rounds and from planet
// production, multiplied by the laboratory's multiplier ("XPMultak", 1 to 4); it never drops.
// Levels follow from thresholds that grow with the level (the economy's curve: by default leaving
// level L takes 40 + 50 L + 25 L (L - 1) / 2 experience in all), and every three levels (the
// economy's levels a rank) make a rank, one of seven pictures. Two displays show the state, the
// menu's and the planets screen's; each has a bar that runs up to the experience, its texts, a
// level-up effect and the rank picture. Either display may be missing from a scene; its references
// then stay empty.
//
// The saved values are read through checks, so a damaged or edited store cannot loop, overflow
// or flood the screen with effects: experience must be finite and within kMaxXP (else it reads
// as the start of the current level), the level within 0 to kMaxLevel, and the two thresholds
// must be the ones of that level (else they are recomputed). Each is logged when replaced, and
// the replacement is saved.
//
// A round's experience is certain from its game over on: its score waits in the store
// ("XPcekajici") until the return to the menu credits it, and a game closed or killed before
// that credits it at its next start. Crediting and clearing land in the same frame, and so in
// the same commit, so a round counts exactly once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Image;
class ParticleSystem;
class Slider;
class Sprite;
class Store;
class Text;

namespace xp_rules {
// More experience than any real play reaches (years of play stay below a tenth of it).
inline constexpr float kMaxXP = 1e9f;
// Total experience needed to leave level L, on the economy's curve (40 + 50 L + 25 L (L - 1) / 2
// by default).
int64_t Prah(int64_t level);
// The level kMaxXP lies in on that curve; no level above it can be reached (8,943 by default).
// The economy's ranges keep its threshold within the saved integers.
int MaxLevel();
// Levels a rank (3 by default).
int UrovniNaHodnost();
}  // namespace xp_rules

class XPsystem : public ComponentBase<XPsystem> {
public:
    static constexpr float kMaxXP = xp_rules::kMaxXP;
    static int MaxLevel() { return xp_rules::MaxLevel(); }
    static int64_t Prah(int64_t level) { return xp_rules::Prah(level); }
    static constexpr int kRanks = 7;
    // Rank index of a level: the economy's levels a rank (three: rank 6 from level 18 on).
    static int Hodnost(int level) {
        const int rank = level < 0 ? 0 : level / xp_rules::UrovniNaHodnost();
        return rank < kRanks - 1 ? rank : kRanks - 1;
    }
    // The experience multiplier: saved "XPMultak" held to 1..4 (logged when outside).
    static int Nasobic(const Store& store);

    // Credits a round left waiting by a game that closed after it, then reads the experience
    // and shows it (no bar run, no effect unless a level is due).
    void Start() override;
    // Runs the bars toward the experience.
    void Update() override;

    // Adds kolik times the multiplier; 0 or less (or a value that is not finite) adds nothing.
    void PridejXP(float kolik);
    // The economy's fixed bonus (50) before the multiplier (for a control or an animation event).
    void PridejXP();
    // A round ended with this score: its experience waits in the store until it is credited.
    // A continue and a later game over of the same round replace it; 0 or less leaves none.
    void ZapisKolo(int score);
    // The round is handed over: its score times the multiplier is saved as experience and the
    // waiting round cleared, in this frame. The displays show it at UkazKolo.
    void PripisKolo(int score);
    // Shows the experience a round handed over (the bars run, levels it reached are raised);
    // a score of 0 or less shows nothing new.
    void UkazKolo(int score);
    // Raises every level the experience has reached, then refreshes both displays and starts the
    // bars. At most one level-up effect starts, however many levels were raised.
    void Aktualizuj();

    // State (copies of the saved values, see above).
    int zakladni = 40;
    float xp = 0;
    int level = 0;
    int min = 0;
    float zmena = 0;
    bool barAnimace = false;

    // The planets screen's display.
    Ref<Text> xpText;
    Ref<Text> levelText;
    Ref<Text> nextLevelText;
    Ref<Slider> xpBar;
    // The menu's display.
    Ref<Text> xpTextMenu;
    Ref<Text> levelTextMenu;
    Ref<Text> nextLevelTextMenu;
    Ref<Slider> xpBarMenu;
    // Play while the bars move.
    Ref<ParticleSystem> startGameParticle;
    Ref<ParticleSystem> planetsGameParticle;
    // The level-up effects: shown and played for 4 s.
    EntityRef levelUpGO;
    Ref<ParticleSystem> levelUPMenu;
    EntityRef levelUpGOPlanets;
    Ref<ParticleSystem> levelUPPlanets;
    // Rank pictures, lowest rank first, and the images and backgrounds that show them.
    std::array<std::shared_ptr<Sprite>, kRanks> hodnosti;
    Ref<Image> hodnostMenu;
    Ref<Image> hodnostPlanet;
    EntityRef pozadiHodnosti;
    EntityRef pozadiHodnostiPlanet;
    // The rank list's marks, one a rank: only the player's own rank shows its mark.
    std::array<EntityRef, kRanks> hodnostVyznaceni;
    // Heights of the rank backgrounds: the two lowest ranks, and from rank 2 on.
    float vyskaPozadi = 90;
    float vyskaPozadiVyssi = 111;

private:
    // The saved level and thresholds, checked.
    void NactiLevel(Store& store);
    // Saved "XPcka", checked; `min` must already be read.
    float NactiXP(Store& store) const;
    // Saved "XPcekajici", checked: a round cannot have scored above the saved best.
    static int NactiKolo(const Store& store);
    // The saved experience plus kolik times the multiplier, held to kMaxXP; reads the level.
    float SPridanym(Store& store, float kolik);
    // Aktualizuj on the level already read.
    void Obnov();
    void SpustitEfekt();
    Routine NewLevelEfekt();
    RoutineHandle efekt_;
};

}  // namespace kes
