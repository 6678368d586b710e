// The ParticleSystem component: emits small quads that fly, fall and fade, simulated each
// Update with the scene's DeltaTime and drawn in World space.
//
// Life cycle (as in the familiar engine): Play() starts emitting; Stop() only stops emitting,
// so live particles finish their lives; IsPlaying() stays true until the last of them has
// died. A system that does not loop stops emitting by itself after `duration`. With
// playOnAwake the system is cleared and restarted every time it is enabled.
//
// Each step: live particles age (and die when their lifetime is spent), gravity changes their
// velocity, velocity moves them; then the new particles of the step are emitted at the shape's
// origin and first move in the next step; then the collision targets are checked.
//
// Randomness comes from the system's own stream, seeded from its entity's creation serial (or
// SetRandomSeed), never from the game's random source, so effects cannot shift game draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_registry.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

struct Particle {
    Vec3 position;  // in the simulation space (the entity's local space, or the world)
    Vec3 velocity;  // units per second, same space
    float remainingLifetime = 0;  // seconds; at 0 or below the particle dies in the next step
    float startLifetime = 0;
    float size = 0.1f;  // edge of the quad in world units
    Color color = Color::White();
};

// A start value: constant, or drawn evenly from [min, max] for each particle.
struct ParticleValue {
    float min = 0, max = 0;
    constexpr ParticleValue() = default;
    constexpr ParticleValue(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a number
    constexpr ParticleValue(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleShape : uint8_t {
    Point,   // from the origin, in every direction of the xy plane
    Circle,  // from a point inside `radius`, moving outwards from the centre
    Cone,    // from a point on a segment of 2 * radius across the local up axis, moving within
             // coneAngle degrees either side of up
};

enum class SimulationSpace : uint8_t { Local, World };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 5;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;
    ParticleValue startLifetime{1};
    ParticleValue startSpeed{1};
    ParticleValue startSize{0.1f};
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 units/s² down the world y axis
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;  // emission beyond it is dropped

    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float radius = 0;
    float coneAngle = 25;

    // Colour over lifetime: when on, the drawn colour is the particle's colour times a tint
    // running from startTint at birth to endTint at death (a fade: alpha 1 to 0).
    bool colorOverLifetime = false;
    Color startTint = Color::White();
    Color endTint = {1, 1, 1, 0};
};

class ParticleSystem : public ComponentBase<ParticleSystem>, public Drawable {
public:
    static constexpr float kGravity = 9.81f;
    static constexpr uint64_t kDefaultSeed = 0x5eed;

    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings);

    // --- settings. Bad values are logged and replaced by safe ones: non-finite numbers, a
    // duration not above 0 (1), negative rates, sizes, lifetimes, radii or counts (0), a cone
    // angle outside 0..180 (clamped), min above max (swapped).
    const ParticleSettings& Settings() const { return settings_; }
    void Settings(ParticleSettings settings);
    // The colour of particles emitted from now on; live ones keep theirs.
    Color StartColor() const { return settings_.startColor; }
    void StartColor(Color color) { settings_.startColor = color; }

    // --- playing
    // Starts emitting from the start of a cycle; a no-op while emitting.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Removes every live particle at once (emission goes on if playing).
    void Clear();
    // Emits count particles now, playing or not; bad counts (below 0) emit nothing.
    void Emit(int count);
    // True from Play() until emission has ended and every particle has died.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(time_); }
    // Advances the simulation by dt seconds (Update does this with the scene's DeltaTime).
    void Simulate(float dt);
    // Restarts the own random stream (used when the scene has no Random).
    void SetRandomSeed(uint64_t seed) {
        random_.Seed(seed);
        seeded_ = true;
    }

    // --- live particles
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Copies the live particles into out (resized to fit); returns their number.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first count of particles (count clamped to its size
    // and to maxParticles); particles with non-finite values are logged and dropped.
    void SetParticles(const std::vector<Particle>& particles, int count);

    // --- collisions (minimal): a particle whose centre comes within radius + size / 2 of the
    // target's world position (in xy) dies, and the scene dispatches ParticleHit(target) to the
    // components of this system's entity. Only active targets not pending destruction count.
    void CollidesWith(const EntityRef& target, float radius);
    void ClearCollisionTargets() { targets_.clear(); }

    // --- drawing
    // Optional picture for every quad (whole sprite rectangle); null draws solid quads.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    int SortingLayer() const { return layer_; }
    void SortingLayer(int layer) { layer_ = layer; }
    int OrderInLayer() const { return order_; }
    void OrderInLayer(int order) { order_ = order; }
    // One quad per visible particle, in World space, oldest first; nothing while another
    // drawable shows the particles instead (an interface widget, see ParticleGraphic).
    void Draw(DrawList& out) const override;
    bool DrawnInWorld() const { return drawnInWorld_; }
    void DrawnInWorld(bool v) { drawnInWorld_ = v; }
    // The colour a particle is drawn in now (its colour times the tint of its age).
    Color DrawnColor(const Particle& p) const;

    void Created() override;
    void OnEnable() override;
    void Update() override;

private:
    struct CollisionTarget {
        EntityRef target;
        float radius;
    };
    Random& Rng();
    float Pick(ParticleValue v);
    void EmitOne();
    void EmitBursts(double from, double to);
    void CheckCollisions();
    Vec3 WorldPosition(const Particle& p) const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    double time_ = 0;        // seconds into the cycle
    double emitCredit_ = 0;  // particles owed by rateOverTime, carried between steps
    float speedShare_ = 1;   // of the start speed, below 1 only inside a calm burst
    SeededRandom random_{kDefaultSeed};
    bool seeded_ = false;
    bool drawnInWorld_ = true;
    std::vector<CollisionTarget> targets_;
    std::shared_ptr<Sprite> sprite_;
    int layer_ = 0;
    int order_ = 0;
    DrawRegistration registration_;
};

}  // namespace kes
