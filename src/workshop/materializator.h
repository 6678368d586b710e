// The materializer: each run of its button costs its price in stars (the economy's) and draws one
// outcome from the table of mozne_odmeny.h (power-ups, stars, aurus, antimon, a part of a buildable
// ship, a jackpot, or nothing), grants it at once, shows its animation and adds a line to the
// scrolling log. A run is refused (a vibration) without the price and for 0.4 s after the previous
// one. The list of rewards shows each outcome's chance from the same table.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "workshop/mozne_odmeny.h"

namespace kes {

class Animator;
class ScrollRect;
class Sprite;
class Text;

class Materializator : public ComponentBase<Materializator> {
public:
    // The state the effects' animators play from its start at every run.
    static constexpr const char* kEfekt = "Efekt";
    // The log keeps this many lines, the newest; older ones are removed.
    static constexpr int kMaxRadkuLogu = 100;
    // A run's price in stars, and the pause before the next run is accepted.
    static int Cena();
    static constexpr float kProdleva = 0.4f;

    // The button accepts a run; the list of rewards shows the chances as they stand.
    void Start() override;
    // Keeps the newest log line in view for a moment after each run.
    void Update() override;

    // One run (the machine's button).
    void Tlacitko();
    // Grants an outcome, shows its animation and prepares the log line with its icon.
    void Odmena(MozneOdmeny odmena, std::shared_ptr<Sprite> sprite);
    // The list of rewards' chances, for the ships as they stand now.
    void AktualizaceSanci();
    // The log was emptied (the laboratory closed): its line for an empty log shows again.
    void PrazdnyLog();

    // Scene references and state, in the order the materializer's screen lists them.
    Ref<Animator> efektMaterializatoru;
    EntityRef efektMaterializatoruGO;
    EntityRef cil;
    // The log line: its child 0 holds the text, its child 3 the icon.
    EntityRef logCelk;
    EntityRef listBox;
    Ref<ScrollRect> scrollRect;
    // What the log shows while it has no line ("Nothing materialized yet").
    EntityRef prazdnyLog;
    std::string log;
    bool obnov = false;
    std::shared_ptr<Sprite> failed, star1, star2, star3, starJackpot, aurus, antimon, aurusJackpot,
        antimonJackpot, lod1, lod2, lod3, emp, ai, warp;
    EntityRef starAnim, starAnimMed, starAnimMax, starAnimJackpot, antimonAnim, aurusAnim,
        antimonAnimJackpot, aurusAnimJackpot, lod1Anim, lod2Anim, lod3Anim, EMPanim, Warpanim,
        AIanim;
    bool tlacitko = true;
    Ref<Animator> particlePoKliku;
    // The list of rewards: each outcome's chance, and the chance of a failed run.
    std::array<Ref<Text>, kPocetOdmen> sance;
    Ref<Text> sanceNeuspechu;

private:
    Routine RestartAnimace();
    Routine Obnova();
    // The ships whose parts are no longer given.
    odmeny::HotoveLode Hotove() const;
    // The outcome's icon among the sprites above.
    std::shared_ptr<Sprite> Ikona(MozneOdmeny odmena) const;
    // The animation copied under `cil`.
    void Animace(const EntityRef& sablona);
    // The log line's icon: the sprite at 50 x 50.
    void IkonaLogu(std::shared_ptr<Sprite> sprite, bool opaque);
    // Appends the log line and removes the oldest beyond the limit.
    void PridejRadek();
};

}  // namespace kes
