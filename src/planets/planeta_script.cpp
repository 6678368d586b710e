/*
 * Picks one look at random for the planet, tints its sparks with the colour at the same index, and
 * passes that look to the entity tagged Manager, whose components store the planet and are told to
 * play an effect.
 */
#include "planets/planeta_script.h"

#include "planets/sprava_planet.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "settings/nastaveni.h"

namespace kes {

void PlanetaScript::Start() {
    KES_ASSERT(!vzhled.empty(), "a course planet needs at least one look");
    // The upper bound is exclusive: with 7 looks, i runs 0..6.
    const int i = GetRandom().Range(0, static_cast<int>(vzhled.size()));
    const std::shared_ptr<Sprite>& look = vzhled[static_cast<size_t>(i)];
    if (auto* renderer = GetEntity().GetComponent<SpriteRenderer>()) renderer->SetSprite(look);
    // A look past the end of barvy leaves the sparks' colour as it was.
    if (ParticleSystem* sparks = objevParticle.Get();
        sparks && static_cast<size_t>(i) < barvy.size())
        sparks->StartColor(barvy[static_cast<size_t>(i)]);
    Entity* manager = GetScene().FindWithTag("Manager");
    if (!manager) return;
    if (auto* sprava = manager->GetComponent<SpravaPlanet>()) sprava->PridejPlanetu(look);
    if (auto* nastaveni = manager->GetComponent<Nastaveni>()) nastaveni->ZvukovyEfekt(6);
}

}  // namespace kes
