/*
 * Runs the particle system in a scene without a window and checks emission, playback, particle
 * data, drawing, collisions and the repair of bad settings. Most tests build a fresh rig, add a
 * system with nearly deterministic settings, advance simulated time through the driver, and then
 * compare counts or particle values. Because time moves in steps of 1/60 s, expected numbers can
 * be worked out from rate, lifetime and speed. Settings are completed before the system is
 * constructed from them, and a log capture is put in place just before the call whose messages are
 * counted.
 */
#include "platform/render/particle_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"
#include "support/log_capture.h"
#include "support/scripted_random.h"

namespace kes {
namespace {

using test::LogCapture;

// Settings that keep every particle alive through a test and fly straight up.
ParticleSettings Steady(float rate = 10) {
    ParticleSettings s;
    s.rateOverTime = rate;
    // Longer than the longest run here that relies on this default, 2.5 s, so a count equals the
    // number emitted. Tests about dying particles set their own lifetime.
    s.startLifetime = 5;
    s.startSpeed = 1;
    // No spread, so the direction is fixed and the speed alone decides the velocity.
    s.coneAngle = 0;
    return s;
}

// Member order matters: driver and emitter are initialised from scene, so scene has to be declared
// first.
struct Rig {
    Scene scene;
    HeadlessDriver driver{scene};
    Entity& emitter = scene.CreateEntity("emitter");
};

struct EmissionCase {
    const char* name;
    float rate;
    // Pairs of time in seconds and particle count. In the "bursts" case 5 at 0 s and 3 at 0.5 s
    // make 8; the 100 due at 4 s lie beyond the 1 s run.
    std::vector<ParticleBurst> bursts;
    double seconds;
    int expected;
};

TEST(ParticleEmission, CountsFollowRateAndBursts) {
    const EmissionCase cases[] = {
        {"rate 10, 1 s", 10, {}, 1.0, 10},
        {"rate 10, 0.5 s", 10, {}, 0.5, 5},
        {"rate 25, 2 s", 25, {}, 2.0, 50},
        {"bursts", 0, {{0, 5}, {0.5f, 3}, {4, 100}}, 1.0, 8},
        {"rate and burst", 10, {{0.25f, 2}}, 1.0, 12},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        ParticleSettings s = Steady(c.rate);
        s.bursts = c.bursts;
        ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
        EXPECT_TRUE(ps.IsPlaying()) << "play on awake";
        rig.driver.RunFor(c.seconds);
        EXPECT_EQ(ps.ParticleCount(), c.expected);
    }
}

// Reduced motion calms a burst (half the sparks, at half the speed; a burst of one still
// throws one) and leaves the steady emission alone.
TEST(ParticleEmission, ReducedMotionCalmsBurstsOnly) {
    struct Case {
        int burst;
        float rate;
        int plain, calm;
    };
    for (const Case& c : {Case{40, 0, 40, 20}, Case{1, 0, 1, 1}, Case{0, 10, 10, 10}}) {
        SCOPED_TRACE(std::to_string(c.burst) + " in a burst");
        for (bool calm : {false, true}) {
            Rig rig;
            // Set before the component is added, so that the burst at time 0 already sees it.
            ReducedMotion::Of(rig.scene).On(calm);
            ParticleSettings s = Steady(c.rate);
            s.startSpeed = 2;
            if (c.burst) s.bursts = {{0, c.burst}};
            ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
            rig.driver.RunFor(1);
            EXPECT_EQ(ps.ParticleCount(), calm ? c.calm : c.plain);
            std::vector<Particle> particles;
            ps.GetParticles(particles);
            // Half of startSpeed 2 applies only to a calmed burst; steadily emitted particles keep
            // 2 even with reduced motion on.
            const float speed = calm && c.burst ? 1 : 2;
            for (const Particle& p : particles) EXPECT_NEAR(p.velocity.Length(), speed, 1e-4f);
        }
    }
}

TEST(ParticleEmission, LoopingRepeatsBurstsAndMaxParticlesCaps) {
    Rig rig;
    ParticleSettings s = Steady(0);
    s.duration = 1;
    s.bursts = {{0, 4}};
    s.maxParticles = 10;
    ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
    rig.driver.RunFor(2.5);  // bursts at 0, 1 and 2 s
    // Three bursts of 4 would give 12, and none has died after 2.5 s of a 5 s lifetime, so the 10
    // comes from the cap.
    EXPECT_EQ(ps.ParticleCount(), 10);
}

TEST(ParticleEmission, SameSeedSameParticles) {
    // Each run has its own scene and system, so nothing carries over from one to the other and
    // equal results must come from equal seeding.
    auto run = [] {
        Rig rig;
        ParticleSettings s = Steady(20);
        s.startSpeed = {1, 3};
        s.coneAngle = 40;
        s.shape = ParticleShape::Cone;
        ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
        rig.driver.RunFor(1.0);
        std::vector<Particle> out;
        ps.GetParticles(out);
        return out;
    };
    std::vector<Particle> a = run(), b = run();
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, without a tolerance: the same seed must repeat the same draws, not merely
    // similar ones.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].velocity, b[i].velocity);
    // Without this check, a system that gave all particles one fixed velocity would pass the
    // comparison above.
    EXPECT_NE(a[0].velocity, a[1].velocity) << "speed and direction are drawn per particle";
}

TEST(ParticleEmission, NeverDrawsFromTheGamesRandomSource) {
    Rig rig;
    ScriptedRandom random;  // asserts if anything draws from it
    rig.scene.GetServices().random = &random;
    ParticleSettings s = Steady(0);
    // Ranges for speed and direction make every emitted particle need random numbers, which is
    // what gives the test its force.
    s.startSpeed = {2, 4};
    s.coneAngle = 45;
    // Keeps the system from starting by itself, so the five particles come from Emit alone.
    s.playOnAwake = false;
    ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 5);
    EXPECT_FALSE(random.WasAsked(2.0f, 4.0f));
}

TEST(ParticlePlayback, StopEndsEmissionAndIsPlayingLastsUntilTheLastParticleDies) {
    Rig rig;
    ParticleSettings s = Steady(10);
    s.startLifetime = 0.3f;
    ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
    rig.driver.RunFor(0.5);
    ps.Stop();
    int alive = ps.ParticleCount();
    EXPECT_GT(alive, 0);
    rig.driver.RunFor(0.1);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()) << "live particles finish their lives";
    EXPECT_LE(ps.ParticleCount(), alive) << "nothing new is emitted";
    // 0.1 + 0.25 = 0.35 s since Stop, more than the 0.3 s lifetime, so even the particle emitted
    // last is gone.
    rig.driver.RunFor(0.25);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());

    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    rig.driver.RunFor(0.2);
    // 0.2 s at 10 per second gives 2, and both are still younger than 0.3 s.
    EXPECT_EQ(ps.ParticleCount(), 2);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying()) << "still emitting";
}

TEST(ParticlePlayback, NonLoopingSystemEndsAfterItsDuration) {
    Rig rig;
    ParticleSettings s = Steady(10);
    s.looping = false;
    s.duration = 0.5f;
    s.startLifetime = 0.2f;
    ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
    // Emission ends at 0.5 s, but particles born shortly before live 0.2 s longer. At 0.55 s some
    // remain; by 0.8 s the last has died and playing ends too.
    rig.driver.RunFor(0.55);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    rig.driver.RunFor(0.25);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleData, ReadWriteLiveParticles) {
    Rig rig;
    ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(Steady(10));
    rig.driver.RunFor(0.5);
    std::vector<Particle> particles;
    ASSERT_EQ(ps.GetParticles(particles), 5);
    ASSERT_EQ(particles.size(), 5u);

    particles[0].position = {0, 0};
    // Chosen so that one step of 1/60 s moves the particle by exactly (1, -0.5), which the checks
    // below expect.
    particles[0].velocity = {60, -30};
    particles[0].remainingLifetime = 1;
    ps.SetParticles(particles, 3);
    ASSERT_EQ(ps.ParticleCount(), 3) << "only the first count are kept";
    // From here on only deaths may change the count; a system still emitting would add particles
    // during the steps.
    ps.Stop();
    rig.driver.Step(1);  // 1/60 s
    // The vector is refilled with the 3 live particles, and the two left over from the earlier
    // read are gone.
    ps.GetParticles(particles);
    EXPECT_NEAR(particles[0].position.x, 1, 1e-4f);
    EXPECT_NEAR(particles[0].position.y, -0.5f, 1e-4f);
    EXPECT_NEAR(particles[0].remainingLifetime, 1 - 1 / 60.0f, 1e-4f);

    particles[1].remainingLifetime = 0;
    particles[2].position.x = NAN;
    LogCapture log;
    // A count beyond the vector's size is limited to what it holds: 3 particles, less the one with
    // the NaN position, leave 2. The drop is logged once.
    ps.SetParticles(particles, 100);
    EXPECT_EQ(ps.ParticleCount(), 2) << "a non-finite particle is dropped";
    EXPECT_EQ(log.lines.size(), 1u);
    rig.driver.Step(1);
    EXPECT_EQ(ps.ParticleCount(), 1) << "a spent lifetime dies in the next step";
}

TEST(ParticleData, StartColorAppliesToNewParticlesOnly) {
    Rig rig;
    ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(Steady(10));
    rig.driver.RunFor(0.5);
    const Color red{1, 0, 0, 1};
    ps.StartColor(red);
    EXPECT_EQ(ps.StartColor(), red);
    rig.driver.RunFor(0.5);
    std::vector<Particle> particles;
    ASSERT_EQ(ps.GetParticles(particles), 10);
    // Particles come back oldest first, so the first five, emitted before the change, are still
    // white.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(particles[i].color, i < 5 ? Color::White() : red) << i;
}

TEST(ParticleDrawing, QuadsInWorldSpaceFollowTheSimulationSpace) {
    struct Case {
        SimulationSpace space;
        // The particle is emitted at the origin before the move. In Local space it follows the
        // emitter to 5; in World space it stays at 0.
        float expectedX;  // after the emitter moved by 5 on x
    };
    for (Case c : {Case{SimulationSpace::Local, 5}, Case{SimulationSpace::World, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.space));
        Rig rig;
        ParticleSettings s = Steady(0);
        s.simulationSpace = c.space;
        // At rest, so the emitter's move alone can shift the quad.
        s.startSpeed = 0;
        s.startSize = 0.5f;
        s.startLifetime = 2;
        s.colorOverLifetime = true;
        ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
        ps.SortingLayer(3);
        ps.OrderInLayer(7);
        ps.Emit(1);
        rig.emitter.LocalPosition({5, 0});
        rig.driver.RunFor(1.0);  // half the lifetime

        const DrawList& frame = DrawRegistry::Of(rig.scene).Frame();
        ASSERT_EQ(frame.Size(), 1u);
        const DrawItem& item = frame.Items()[0];
        EXPECT_EQ(item.space, DrawSpace::World);
        EXPECT_EQ(item.layer, 3);
        EXPECT_EQ(item.order, 7);
        EXPECT_EQ(item.quad.picture, nullptr);
        // Size 0.5 reaches 0.25 to each side of the centre, so in Local space x runs from 4.75 to
        // 5.25. The top edge has the larger y because y points up.
        EXPECT_NEAR(item.quad.corners[0].x, c.expectedX - 0.25f, 1e-4f);  // top left
        EXPECT_NEAR(item.quad.corners[0].y, 0.25f, 1e-4f);
        EXPECT_NEAR(item.quad.corners[2].x, c.expectedX + 0.25f, 1e-4f);  // bottom right
        // After 1 s of a 2 s lifetime the alpha is about 0.5; the tolerance leaves room for a
        // frame step, worth 1/120 of the fade.
        EXPECT_NEAR(item.quad.tint.a, 0.5f, 0.02f) << "faded half-way";
    }
}

// Records the ParticleHit calls its entity receives.
class HitLog : public ComponentBase<HitLog> {
public:
    // Keeps the name rather than the entity, so the log does not depend on how long the entity
    // lives.
    void ParticleHit(Entity& other) override { hits.push_back(other.Name()); }
    std::vector<std::string> hits;
};

TEST(ParticleCollision, AHitIsDispatchedToTheEmittersComponentsAndKillsTheParticle) {
    Rig rig;
    HitLog& log = rig.emitter.AddComponent<HitLog>();
    Entity& body = rig.scene.CreateEntity("body");
    body.LocalPosition({0, 1});
    Entity& far = rig.scene.CreateEntity("far");
    far.LocalPosition({5, 0});
    ParticleSettings s = Steady(0);
    // Each step covers 10/60, about 0.17 units, less than the 0.5 units across which the body can
    // be hit, so the particle cannot jump over it.
    s.startSpeed = 10;
    s.startSize = 0.1f;
    ParticleSystem& ps = rig.emitter.AddComponent<ParticleSystem>(s);
    ps.CollidesWith(&body, 0.2f);
    ps.CollidesWith(&far, 0.2f);
    ps.Emit(1);

    rig.driver.RunFor(0.05);  // 0.5 units up: out of reach
    EXPECT_TRUE(log.hits.empty());
    rig.driver.RunFor(0.05);  // about 1 unit up: within 0.2 + 0.05
    // Exactly one entry: the particle dies on its first hit and cannot report again, and "far", 5
    // units to the side, is never reached.
    EXPECT_THAT(log.hits, ::testing::ElementsAre("body"));
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST(ParticleSettingsCheck, BadValuesAreReplaced) {
    ParticleSettings s;
    s.duration = 0;
    s.rateOverTime = -3;
    s.startLifetime = {4, 2};
    s.maxParticles = -1;
    s.coneAngle = 500;
    LogCapture log;
    // Built without a scene, which shows that the constructor itself checks the settings.
    ParticleSystem ps(s);
    // Five settings end up changed but four lines are expected, so not every correction has a line
    // of its own.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(ps.Settings().duration, 1);
    EXPECT_EQ(ps.Settings().rateOverTime, 0);
    // A reversed range has its ends swapped, {4, 2} becoming 2 to 4, so neither number is lost.
    EXPECT_EQ(ps.Settings().startLifetime.min, 2);
    EXPECT_EQ(ps.Settings().startLifetime.max, 4);
    EXPECT_EQ(ps.Settings().maxParticles, 0);
    EXPECT_EQ(ps.Settings().coneAngle, 180);
}

}  // namespace
}  // namespace kes
