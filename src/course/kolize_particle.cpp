#include "course/kolize_particle.h"

namespace kes {

// Only 3D rigid bodies are destroyed by a hit, and this 2D game has none, so no hit ever qualifies.
void KolizeParticle::ParticleHit(Entity& /*other*/) {}

}  // namespace kes
