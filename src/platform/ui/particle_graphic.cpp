/*
 * Draws an entity's particles as interface rectangles: Created switches off the system's own
 * drawing, then Paint reads the live particles on every call, maps each through the widget's frame
 * and hands the visible ones to the painter.
 */
#include "platform/ui/particle_graphic.h"

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_painter.h"

namespace kes {

void ParticleGraphic::Created() {
    auto* system = GetEntity().GetComponent<ParticleSystem>();
    KES_ASSERT(system, "a particle graphic shows the particle system of its own entity");
    KES_ASSERT(system->Settings().simulationSpace == SimulationSpace::Local,
               "a particle graphic needs a system that simulates in its local space");
    system->DrawnInWorld(false);
}

void ParticleGraphic::Paint(UiPainter& painter, const UiFrame& frame, Color color) const {
    const auto* system = GetEntity().GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) return;
    const Sprite* sprite = system->GetSprite().get();
    const Picture* picture = sprite ? sprite->GetPicture().get() : nullptr;
    const RectF uv = SpriteUv(sprite);
    // The buffer outlives the call, one per thread, so its memory is reused from paint to paint.
    static thread_local std::vector<Particle> particles;
    system->GetParticles(particles);
    // Sizes take the magnitude of the scale: at scale -2 a particle of size 3 is still 6 wide,
    // while ToCanvas mirrors its position.
    const float sx = std::fabs(frame.scale.x), sy = std::fabs(frame.scale.y);
    for (const Particle& p : particles) {
        const Color tint = Multiply(system->DrawnColor(p), color);
        if (tint.a <= 0 || p.size <= 0) continue;
        const Vec2 c = frame.ToCanvas(p.position.XY());
        const float w = p.size * sx, h = p.size * sy;
        painter.Rect({c.x - w / 2, c.y - h / 2, w, h}, picture, uv, tint);
    }
}

}  // namespace kes
