/*
 * Simulate is the heart of this code: it ages and moves the particle list, drops the dead, adds
 * new particles through EmitOne and finishes with CheckCollisions. Settings structs pass through
 * Sanitized on the way in, so the emission code can count on finite numbers, ordered ranges and a
 * duration above zero without testing again. Created registers the component for drawing and seeds
 * its random stream, OnEnable restarts it, Update drives Simulate, and Draw only reads the result.
 * Positions stay in the simulation space until WorldPosition converts them for drawing and
 * collisions.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {

// The entity's name for a log line; a component not yet attached has none.
std::string OwnerName(const Component& c) {
    return c.Id().generation != 0 ? c.GetEntity().Name() : std::string("(unattached)");
}

// Emission counts are sums of rate * dt; a frame time like 1/60 adds up a hair short of the
// whole number, and 10 per second should give 10 after one second, not 9.
constexpr double kEmitSlack = 1e-4;
// Sanitized holds maxParticles to this, and EmitOne and SetParticles hold the list to
// maxParticles, so this bounds the list whatever the settings ask for.
constexpr int kMaxParticlesCap = 100000;

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Logs and fixes one number; `what` names it for the log.
float Fix(float v, float lo, float hi, float fallback, const char* what) {
    // This must come before the range test: both comparisons there are false for NaN, which would
    // pass through unchanged.
    if (!std::isfinite(v)) {
        LogWarning("particle settings: ", what, " is not finite; using ", fallback);
        return fallback;
    }
    if (v < lo || v > hi) {
        float fixed = Clamp(v, lo, hi);
        LogWarning("particle settings: ", what, " (", v, ") out of range; using ", fixed);
        return fixed;
    }
    return v;
}

// The ends are fixed one by one and ordered last: with lo 0, {3, -1} first becomes {3, 0} and then
// {0, 3}.
ParticleValue Fix(ParticleValue v, float lo, float hi, const char* what) {
    v.min = Fix(v.min, lo, hi, lo, what);
    v.max = Fix(v.max, lo, hi, lo, what);
    if (v.min > v.max) std::swap(v.min, v.max);
    return v;
}

ParticleSettings Sanitized(ParticleSettings s) {
    constexpr float kBig = 1e6f;
    // The negated comparison also catches NaN. Simulate divides the time into cycles with fmod,
    // which has no usable result for a duration of 0.
    if (!(s.duration > 0) || !std::isfinite(s.duration)) {
        LogWarning("particle settings: duration (", s.duration, ") must be above 0; using 1");
        s.duration = 1;
    }
    s.startLifetime = Fix(s.startLifetime, 0, kBig, "start lifetime");
    s.startSpeed = Fix(s.startSpeed, -kBig, kBig, "start speed");
    s.startSize = Fix(s.startSize, 0, kBig, "start size");
    s.gravityModifier = Fix(s.gravityModifier, -kBig, kBig, 0, "gravity modifier");
    s.rateOverTime = Fix(s.rateOverTime, 0, kBig, 0, "rate over time");
    s.radius = Fix(s.radius, 0, kBig, 0, "radius");
    s.coneAngle = Fix(s.coneAngle, 0, 180, 0, "cone angle");
    if (s.maxParticles < 0 || s.maxParticles > kMaxParticlesCap) {
        int fixed = std::clamp(s.maxParticles, 0, kMaxParticlesCap);
        LogWarning("particle settings: max particles (", s.maxParticles, ") out of range; using ",
                   fixed);
        s.maxParticles = fixed;
    }
    // A burst time at or beyond the duration is kept as it is, but does not fire, because the
    // spans Simulate passes to EmitBursts end at the duration.
    for (ParticleBurst& b : s.bursts) {
        b.time = Fix(b.time, 0, kBig, 0, "burst time");
        if (b.count < 0) {
            LogWarning("particle settings: burst count (", b.count, ") below 0; using 0");
            b.count = 0;
        }
    }
    return s;
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings settings)
    : settings_(Sanitized(std::move(settings))) {}

// Time, emission credit and live particles carry on. Lifetime, speed, size and colour were copied
// into each particle at emission, so new start values reach only later ones, while gravity and the
// lifetime tint act on live particles too.
void ParticleSystem::Settings(ParticleSettings settings) {
    settings_ = Sanitized(std::move(settings));
}

void ParticleSystem::Created() {
    // The registration is a member, so the draw entry goes away together with the component. The
    // seeding after it respects a seed set earlier through SetRandomSeed.
    registration_.Register(*this, *this);
    // Copies of one template would otherwise all emit the same pattern; the creation serial is
    // the same in every run, so this stays deterministic.
    if (!seeded_) random_.Seed(kDefaultSeed ^ (GetEntity().Serial() * 0x9E3779B97F4A7C15ull));
}

void ParticleSystem::OnEnable() {
    if (!settings_.playOnAwake) return;
    Clear();
    // Play returns at once while emitting_ is set, so without this a system disabled in mid-cycle
    // would resume with its old time and credit.
    emitting_ = false;
    Play();
}

void ParticleSystem::Update() {
    Simulate(GetScene().DeltaTime());
}

// Particles left from an earlier run stay alive. Only the clock and the credit go back to zero, so
// a burst at time 0 fires again.
void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    emitCredit_ = 0;
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

Random& ParticleSystem::Rng() {
    // Effects keep a stream of their own: if they drew from the game's random source, adding a
    // spark somewhere would shift every later draw of the game logic and break replays.
    return random_;
}

float ParticleSystem::Pick(ParticleValue v) {
    return Rng().Range(v.min, v.max);
}

void ParticleSystem::EmitOne() {
    // Tested before the first draw, so a particle dropped at the limit leaves the random stream
    // where it was.
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    Particle p;
    // The order of the draws (lifetime, speed, size, then shape) is part of the result: changing
    // it gives another pattern for the same seed.
    p.startLifetime = Pick(settings_.startLifetime);
    p.remainingLifetime = p.startLifetime;
    float speed = Pick(settings_.startSpeed) * speedShare_;
    p.size = Pick(settings_.startSize);
    p.color = settings_.startColor;

    Vec2 origin, direction;
    switch (settings_.shape) {
        case ParticleShape::Point:
            direction = Rotate({1, 0}, Rng().Range(0.0f, 360.0f));
            break;
        // One direction serves both the starting point and the flight. With radius 2, a draw of
        // 0.25 starts the particle at distance 1.
        case ParticleShape::Circle: {
            direction = Rotate({1, 0}, Rng().Range(0.0f, 360.0f));
            // The square root spreads the points evenly over the disc rather than the radius.
            origin = direction * (settings_.radius * std::sqrt(Rng().Range(0.0f, 1.0f)));
            break;
        }
        case ParticleShape::Cone:
            origin = {Rng().Range(-settings_.radius, settings_.radius), 0};
            direction = Rotate({0, 1}, Rng().Range(-settings_.coneAngle, settings_.coneAngle));
            break;
    }
    // In World space the entity's transform is applied once, here, so later moves of the entity
    // leave the particle alone. In Local space it is applied at each use, so the particles follow
    // the entity.
    if (settings_.simulationSpace == SimulationSpace::World) {
        const Entity& e = GetEntity();
        p.position = e.TransformPoint(Vec3(origin));
        direction = Rotate(direction, e.Rotation());
    } else {
        p.position = Vec3(origin);
    }
    p.velocity = Vec3(direction * speed);
    particles_.push_back(p);
}

// With reduced motion a burst is a calmer puff: fewer sparks, thrown more slowly.
void ParticleSystem::EmitBursts(double from, double to) {
    const bool calm = ReducedMotion::IsOn(GetScene());
    for (const ParticleBurst& b : settings_.bursts) {
        if (b.time < from || b.time >= to) continue;
        if (!calm) {
            Emit(b.count);
            continue;
        }
        const int fewer =
            static_cast<int>(std::ceil(static_cast<float>(b.count) * ReducedMotion::kBurstShare));
        // EmitOne multiplies the start speed by this. It goes back to 1 right after the burst so
        // that rate emission and direct Emit calls keep full speed.
        speedShare_ = ReducedMotion::kBurstSpeed;
        // A burst that had particles keeps at least one, and a burst of 0 stays at 0.
        Emit(b.count > 0 ? std::max(fewer, 1) : 0);
        speedShare_ = 1;
    }
}

void ParticleSystem::Simulate(float dt) {
    // The negated test turns away NaN along with zero and negative steps, and such a step checks
    // no collisions either.
    if (!(dt > 0)) return;

    Vec3 gravity{0, -kGravity * settings_.gravityModifier, 0};
    // Gravity points down in the world, so for local particles it is turned back by the entity's
    // rotation. With modifier 1 and an entity turned 90 degrees counter-clockwise, (0, -9.81)
    // becomes (-9.81, 0) in local space.
    if (settings_.simulationSpace == SimulationSpace::Local && settings_.gravityModifier != 0)
        gravity = Vec3(Rotate(gravity.XY(), -GetEntity().Rotation()));
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Velocity changes before position, so a resting particle with modifier 1 and dt 0.1
        // reaches -0.981 and already falls 0.0981 in the same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emission frees their places under maxParticles. The survivors keep
    // their order, which Draw relies on to go from oldest to newest.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (emitting_) {
        const double duration = settings_.duration;
        double from = time_;
        double to = time_ + dt;
        double emitTime = dt;
        // Only the part of the step inside the last cycle earns particles: with duration 5, time
        // 4.9 and dt 0.3 it is 0.1 seconds, or one particle at a rate of 10.
        if (to >= duration && !settings_.looping) emitTime = duration - from;
        emitCredit_ += settings_.rateOverTime * emitTime;
        // At a rate of 10 and steps of 1/60 each step earns about 0.167, so every sixth step pays
        // out one. The slack is not added to the credit, which may dip just below zero, so the
        // total does not drift.
        int owed = static_cast<int>(std::floor(emitCredit_ + kEmitSlack));
        emitCredit_ -= owed;
        Emit(owed);
        // Bursts fire on the half-open span [from, to) of each cycle, so a burst at 0 fires in
        // the first step and none fires twice across a wrap.
        EmitBursts(from, std::min(to, duration));
        if (to >= duration) {
            if (settings_.looping) {
                // With duration 5, a step from 4.9 to 5.2 has just fired the bursts in [4.9, 5);
                // it wraps to 0.2 and fires those in [0, 0.2).
                to = std::fmod(to, duration);
                EmitBursts(0, to);
            } else {
                emitting_ = false;
                to = duration;
            }
        }
        time_ = to;
    }

    // Particles emitted in this step take part as well, so one born within reach of a target dies
    // before it is drawn.
    CheckCollisions();
}

void ParticleSystem::CollidesWith(const EntityRef& target, float radius) {
    if (!target) {
        LogWarning("particle system on '", OwnerName(*this), "': empty collision target ignored");
        return;
    }
    if (!std::isfinite(radius) || radius < 0) {
        LogWarning("particle system on '", OwnerName(*this), "': bad collision radius (", radius,
                   "); using 0");
        radius = 0;
    }
    // Adding a target again appends a second entry. A particle in reach of both still counts as
    // one hit, since the first entry already ends its life.
    targets_.push_back({target, radius});
}

void ParticleSystem::CheckCollisions() {
    if (targets_.empty() || particles_.empty()) return;
    // The loop below uses Get() without a null test and relies on this sweep of vanished targets.
    std::erase_if(targets_, [](const CollisionTarget& t) { return !t.target; });
    std::vector<EntityRef> hits;
    for (const CollisionTarget& t : targets_) {
        Entity* target = t.target.Get();
        if (!target->ActiveInHierarchy() || target->IsDestroyPending()) continue;
        Vec2 centre = target->Position().XY();
        for (Particle& p : particles_) {
            if (p.remainingLifetime <= 0) continue;
            // With radius 0.5 and size 0.2 the reach is 0.6, compared as squares (0.36) to spare a
            // square root.
            float reach = t.radius + p.size * 0.5f;
            if ((WorldPosition(p).XY() - centre).LengthSquared() <= reach * reach) {
                // Marked rather than erased, because the loop is walking the list. The mark also
                // hides the particle from later targets, so the earliest added target in reach
                // gets the hit.
                p.remainingLifetime = 0;
                hits.push_back(t.target);
            }
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    // Dispatched after the particle list is settled: a hit handler may well Clear() or
    // SetParticles() on this very system.
    Scene& scene = GetScene();
    // There is one entry per particle, so three particles on one target dispatch three times. Both
    // ends are tested again each time because an earlier handler may have destroyed or deactivated
    // either.
    for (const EntityRef& hit : hits) {
        Entity* target = hit.Get();
        if (target && target->ActiveInHierarchy() && GetEntity().ActiveInHierarchy())
            scene.DispatchParticleHit(GetEntity(), *target);
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    int n =
        std::clamp(count, 0, std::min(static_cast<int>(particles.size()), settings_.maxParticles));
    particles_.clear();
    int dropped = 0;
    for (int i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        // A NaN lifetime would never compare as 0 or below, so such a particle would hold its
        // place for good.
        bool ok = Finite(p.position) && Finite(p.velocity) && std::isfinite(p.remainingLifetime) &&
                  std::isfinite(p.startLifetime) && std::isfinite(p.size);
        if (ok)
            particles_.push_back(p);
        else
            ++dropped;
    }
    if (dropped > 0)
        LogWarning("particle system on '", OwnerName(*this), "': ", dropped,
                   " particle(s) with non-finite values dropped");
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings_.simulationSpace == SimulationSpace::World
               ? p.position
               : GetEntity().TransformPoint(p.position);
}

Color ParticleSystem::DrawnColor(const Particle& p) const {
    if (!settings_.colorOverLifetime) return p.color;
    // With a start lifetime of 2 and 0.5 left the age is 0.75. A start lifetime of 0 counts as
    // fully aged, which avoids the division by zero.
    const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
    return Multiply(p.color, Lerp(settings_.startTint, settings_.endTint, age));
}

void ParticleSystem::Draw(DrawList& out) const {
    if (!drawnInWorld_) return;
    DrawQuad q;
    // Without a picture the quad keeps its default picture and uv, which draws it solid.
    if (sprite_ && sprite_->GetPicture()) {
        const Picture& pic = *sprite_->GetPicture();
        q.picture = &pic;
        RectI r = sprite_->Rect();
        float pw = static_cast<float>(pic.Width()), ph = static_cast<float>(pic.Height());
        // The pixel rectangle becomes fractions of the picture: x 64 and width 32 in a picture 128
        // wide give 0.5 and 0.25.
        q.uv = {static_cast<float>(r.x) / pw, static_cast<float>(r.y) / ph,
                static_cast<float>(r.w) / pw, static_cast<float>(r.h) / ph};
    }
    for (const Particle& p : particles_) {
        const Color tint = DrawnColor(p);
        if (tint.a <= 0 || p.size <= 0) continue;
        q.tint = tint;
        Vec2 c = WorldPosition(p).XY();
        float h = p.size * 0.5f;
        // Corners run clockwise from the top left and are built along the world axes, so the
        // entity's rotation moves the particles but does not turn their quads.
        q.corners[0] = {c.x - h, c.y + h};
        q.corners[1] = {c.x + h, c.y + h};
        q.corners[2] = {c.x + h, c.y - h};
        q.corners[3] = {c.x - h, c.y - h};
        out.AddQuad(DrawSpace::World, layer_, order_, q);
    }
}

}  // namespace kes
