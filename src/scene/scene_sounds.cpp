// The game's sound sources on the game manager: one for the effects (a new one cuts the last),
// one for the rocket's engine and one for the music, which fades between silence and 0.2.
#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/scene.h"
#include "scene/game_sounds.h"
#include "scene/scene_parts.h"
#include "settings/nastaveni.h"

namespace kes {

void BuildSounds(Scene& scene, Nastaveni& nastaveni) {
    Entity& e = scene.CreateEntity("Zvuky", &nastaveni.GetEntity());
    auto& effects = e.AddComponent<AudioSource>();
    effects.PlayOnAwake(false);
    auto& engine = e.AddComponent<AudioSource>(sounds::Engine());
    engine.PlayOnAwake(false);
    engine.Loop(true);
    engine.Volume(0.5f);
    auto& music = e.AddComponent<AudioSource>(sounds::Music());
    music.PlayOnAwake(false);
    music.Loop(true);
    music.Volume(0);
    nastaveni.zvuky = sounds::Effects();
    nastaveni.zdrojZvuku = &effects;
    nastaveni.motory = &engine;
    nastaveni.zvukPozadi = &music;
}

}  // namespace kes
