// The game's sound sources on the game manager: one for the effects (a new one cuts the last),
// one for the rocket's engine and one for the music, which fades between silence and 0.2.
#include "content/audio/game_sounds.h"
#include "content/world/world_parts.h"
#include "platform/audio/audio.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "settings/nastaveni.h"

namespace kes {

void BuildSounds(Scene& scene, Nastaveni& nastaveni) {
    Entity& e = scene.CreateEntity("Zvuky", &nastaveni.GetEntity());
    // Clips are set after PlayOnAwake is switched off: a source that has its clip when it is
    // enabled starts playing at once.
    auto& effects = e.AddComponent<AudioSource>();
    effects.PlayOnAwake(false);
    auto& engine = e.AddComponent<AudioSource>();
    engine.PlayOnAwake(false);
    engine.Loop(true);
    engine.Volume(0.5f);
    engine.Clip(sounds::Engine());
    auto& music = e.AddComponent<AudioSource>();
    music.PlayOnAwake(false);
    music.Loop(true);
    music.Volume(0);
    music.Clip(sounds::Music());
    nastaveni.zvuky = sounds::Effects();
    nastaveni.zdrojZvuku = &effects;
    nastaveni.motory = &engine;
    nastaveni.zvukPozadi = &music;
}

}  // namespace kes
