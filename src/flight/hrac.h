// The player's rocket: launches along the aim for one second, fires in fight mode, streams the
// parallax dust while flying, can be seized by an enemy ship's beam, and handles its contacts and
// the start, continue and restart of a round (hrac_kontakty.cpp).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Collider2D;
class Line;
class ParticleSystem;
class Rigidbody2D;

class Hrac : public ComponentBase<Hrac> {
public:
    // Takes the aim line and the rigid body from this entity.
    void Start() override;
    // The attraction step while a ship's beam holds the rocket; a background trigger passed
    // without a contact (a warp flight) counts as touched.
    void Update() override;
    // Obstacles, stars, the background trigger, enemy shots and ships, by tag.
    void TriggerEnter(Collider2D& coll) override;

    // A tap of the running round: launches, or fires in fight mode.
    void Tap();
    // The warp start: a 2 s flight with the collider off.
    void TapPowerUp();
    // The last launch's flight displacement (launch vector x speed).
    Vec3 GetVyslednaPozice() const { return vyslednySmer * rychlost; }
    // Starts pulling the rocket toward pozice at 3 units per second.
    void Pritah(Vec3 pozice);
    // The seizing ship is gone or the fight is won: the pull ends and the rocket aims again
    // with its trail, as after a fight without a miss.
    void KonecPritahu();
    // Sets the velocity of the living near (resp. far) parallax particles to (0, -rychlost), a
    // calmer share of it while the player wants reduced motion.
    void NastavRychlostParticle(float rychlost);
    void NastavRychlostParticle2(float rychlost);

    // Puts the rocket and the course back to the start (leaving a finished round).
    void RestartGame();
    // A continue paid with robots; nothing happens when the wallet refuses it.
    void Continue();
    // Resumes the round at the last launch point.
    void ContinueStart();
    // Starts a round (ignored within 0.5 s of the previous one).
    void NewGame();

    int PocetPokracovani() const { return pocetPokracovani_; }
    void PocetPokracovani(int value) { pocetPokracovani_ = value; }
    bool ModFight() const { return modFight_; }
    void ModFight(bool value) { modFight_ = value; }
    Vec3 AktualniPozice() const { return aktualniPozice_; }
    void AktualniPozice(Vec3 value) { aktualniPozice_ = value; }
    bool Pritah1() const { return pritah1_; }
    void Pritah1(bool value) { pritah1_ = value; }

    float rychlost = 6;
    Ref<ParticleSystem> vlnaEfekt;
    Vec3 vyslednySmer;
    Ref<Line> miridloScript;
    Ref<Rigidbody2D> fyzikaHrace;
    EntityRef gameManager;
    EntityRef trail;
    EntityRef particle;
    EntityRef vlna;
    EntityRef starParticle;
    EntityRef projektil;
    bool pozadiZmena = false;
    EntityRef tap;
    EntityRef tutorialLine;
    Ref<ParticleSystem> pozadiParticleParallax;
    Ref<ParticleSystem> pozadiParticleParallax2;
    Vec3 cilPritah;
    bool pritah2 = false;
    bool novaHra = true;

private:
    // The share of the dust's speed that is shown: less while the player wants reduced motion.
    float DustShare() const;
    Routine DobaLetu();
    Routine DobaLetuPowerUp();
    Routine TutorialCor();
    Routine RestartBool();
    void Vystrel();
    void Let();
    // The leapfrog of a background trigger the rocket flew past untouched.
    void PozadiMinuto();
    // Takes any velocity off the body.
    void Zastavit();
    // The fatal steps every deadly contact shares.
    void Zniceni();
    // Copies a template at the rocket, destroyed after zivot seconds.
    void Efekt(const EntityRef& sablona, float zivot);

    int pocetPokracovani_ = 1;
    bool modFight_ = false;
    Vec3 aktualniPozice_;
    bool pritah1_ = false;
};

}  // namespace kes
