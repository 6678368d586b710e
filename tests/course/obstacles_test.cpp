/*
 * Builds small scenes by hand and steps them frame by frame to check how course parts slide, which
 * reward a stage shows, what the sweeper removes, how followers track the rocket and what a
 * particle hit leaves alone. The sliding parts share one table: a row builds its obstacle and
 * returns a rig, so the same two tests can measure positions without knowing the component behind
 * them. Random draws come from a script held by the fixture, and a test pushes its values before
 * stepping the scene, as the components take them in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "course/attract.h"
#include "course/follow.h"
#include "course/kolize_particle.h"
#include "course/mazac.h"
#include "course/pohyb_prekazek.h"
#include "course/prekazka.h"
#include "course/prekazka6.h"
#include "course/prekazka8.h"
#include "platform/headless/headless_driver.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "support/scripted_random.h"

namespace kes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected movements are worked out with this, so it has to equal the length of one driver step.
constexpr float kDt = 1.0f / 60.0f;
// Absorbs rounding that builds up over hundreds of frames, yet stays far below the smallest step
// in the table, 0.9 / 60 = 0.015.
constexpr float kEps = 1e-4f;

class CourseTest : public ::testing::Test {
protected:
    // Two parts about a centre, moved by Prekazka8.
    Prekazka8& RandomPair() {
        // Both parts start on the centre at the world origin, so a part's x is also the distance
        // it has moved, until it first turns.
        Entity& c = scene.CreateEntity("centre");
        auto& m = c.AddComponent<Prekazka8>();
        m.zabaleni = &c;
        m.objekt = &scene.CreateEntity("a", &c);
        m.objekt1 = &scene.CreateEntity("b", &c);
        return m;
    }
    // The scene keeps a pointer to the fixture's own script, so it is set before a test adds any
    // component that draws. The driver is built from the scene, which therefore has to be declared
    // first.
    CourseTest() { scene.GetServices().random = &random; }
    Scene scene;
    HeadlessDriver driver{scene};
    ScriptedRandom random;
};

// --- sliding parts ----------------------------------------------------------------------------

// One moving obstacle built in the scene: its centre, its parts and the speed of the first part.
struct Rig {
    Entity* centre = nullptr;
    std::vector<Entity*> parts;
    std::vector<float> directions;  // +1 or -1: where each part heads first from the centre
    // Reads the component's current speed, sign included, since the movers keep it under different
    // names. Call it only while the scene still holds the component.
    std::function<float()> firstSpeed;
};

struct Mover {
    std::string name;
    // Distance from the centre beyond which a part turns. A part may overshoot it by up to one
    // step.
    float limit;
    float speed;               // of every part, units per second
    bool turnsInTheSameFrame;  // moves, then tests (else tests, then moves)
    // Builds the obstacle around a centre at (5, 2) with every part at offset x from it.
    std::function<Rig(Scene&, float offset)> build;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the row by name.
void PrintTo(const Mover& m, std::ostream* os) {
    *os << m.name;
}

// The centre is displaced and the parts hang under another displaced entity, so a part's local
// position tells neither its world position nor its distance from the centre.
Entity& Centre(Scene& scene) {
    Entity& c = scene.CreateEntity("centre");
    c.Position({5, 2, 0});
    return c;
}
Entity& Part(Scene& scene, Entity& centre, float offset) {
    Entity& holder = scene.CreateEntity("holder");
    holder.Position({2, 1, 0});
    Entity& p = scene.CreateEntity("part", &holder);
    // With offset 0 the part is at world (5, 2.5) but local (3, 1.5), so a mover that compared
    // local x with the centre would turn at the wrong place.
    p.Position(centre.Position() + Vec3(offset, 0.5f, 0));
    return p;
}

const std::vector<Mover>& Movers() {
    // A function-local static is built on the first call, however early that comes, and keeps the
    // returned reference valid.
    static const std::vector<Mover> movers = {
        {"PohybPrekazek", 3, 1.5f, true,
         [](Scene& s, float offset) {
             Entity& c = Centre(s);
             Entity& p1 = Part(s, c, offset);
             Entity& p2 = Part(s, c, -offset);
             auto& m = c.AddComponent<PohybPrekazek>();
             m.objekt1 = &p1;
             m.objekt2 = &p2;
             m.rychlost = 1.5f;
             // The lambda refers to the component itself, not to the local name m, so it still
             // works after the builder has returned.
             return Rig{&c, {&p1, &p2}, {1, -1}, [&m] { return m.rychlost; }};
         }},
        {"Prekazka6", 1.14f, 0.9f, false,
         [](Scene& s, float offset) {
             Entity& c = Centre(s);
             Entity& p = Part(s, c, offset);
             // This component sits on the moving part and is told its centre; the other two sit on
             // the centre and are told their parts.
             auto& m = p.AddComponent<Prekazka6>();
             m.zabaleni = &c;
             m.speed = 0.9f;
             return Rig{&c, {&p}, {1}, [&m] { return m.speed; }};
         }},
        {"Prekazka8", 3, 2, false,
         [](Scene& s, float offset) {
             Entity& c = Centre(s);
             Entity& p1 = Part(s, c, offset);
             Entity& p2 = Part(s, c, -offset);
             auto& m = c.AddComponent<Prekazka8>();
             m.zabaleni = &c;
             m.objekt = &p1;
             m.objekt1 = &p2;
             m.spd = 2;  // both speeds are then exactly 2
             // Both parts head the same way at first, even though the second is placed on the
             // opposite side when the offset is not 0.
             return Rig{&c, {&p1, &p2}, {1, 1}, [&m] { return m.speed; }};
         }},
    };
    return movers;
}

class SlidingParts : public CourseTest, public ::testing::WithParamInterface<Mover> {};

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Course, SlidingParts, ::testing::ValuesIn(Movers()),
                         [](const auto& row) { return row.param.name; });

TEST_P(SlidingParts, SweepToAndFroTurningJustPastTheLimit) {
    const Mover& m = GetParam();
    Rig rig = m.build(scene, 0);
    const float step = m.speed * kDt;
    const float centreX = rig.centre->Position().x;

    // offsets[i][f]: part i's distance from the centre after frame f, signed so that its first
    // heading is positive.
    std::vector<std::vector<float>> offsets(rig.parts.size());
    int firstOut = -1;
    float speedWhenOut = 0;
    // 600 frames are ten seconds. The slowest row needs six to pass both limits: 3 out and 6 back
    // is 9 units at 1.5 per second.
    for (int f = 0; f < 600; ++f) {
        driver.Step();
        for (size_t i = 0; i < rig.parts.size(); ++i)
            offsets[i].push_back((rig.parts[i]->Position().x - centreX) * rig.directions[i]);
        // The crossing frame is looked up, not computed, because each limit is a whole number of
        // steps (3 / 0.025 = 120) and rounding decides whether that step or the next one crosses
        // it.
        if (firstOut < 0 && offsets[0].back() > m.limit) {
            firstOut = f;
            speedWhenOut = rig.firstSpeed();
        }
    }

    // Stops the test if the limit was never passed, as firstOut would then be -1 and is used as an
    // index below.
    ASSERT_GT(firstOut, 1);
    // A mover that tests after moving has already reversed its speed in the crossing frame; one
    // that tests first still has the outward speed until the next frame.
    EXPECT_EQ(speedWhenOut < 0, m.turnsInTheSameFrame);
    for (const auto& o : offsets) {
        EXPECT_NEAR(o[0], step, kEps) << "first frame moves by speed * dt towards its heading";
        EXPECT_LE(o[firstOut - 1], m.limit);
        EXPECT_GT(o[firstOut], m.limit);
        // One step out and one equal step back cancel, whichever order the mover uses: about 3,
        // 3.025 and 3 again for PohybPrekazek.
        EXPECT_NEAR(o[firstOut + 1], o[firstOut - 1], kEps) << "back inside on the next frame";
        float lowest = 0, highest = 0;
        for (float x : o) {
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        EXPECT_LE(highest, m.limit + step + kEps);
        EXPECT_LT(lowest, -m.limit) << "reaches the far side too";
        EXPECT_GE(lowest, -m.limit - step - kEps);
    }
    // Just the PohybPrekazek row has opposite headings. The offsets are already signed by heading,
    // so mirrored parts give equal values. The size is tested first because a single-part rig has
    // no second direction.
    if (rig.parts.size() == 2 && rig.directions[1] < 0) {
        for (size_t f = 0; f < offsets[0].size(); ++f)
            ASSERT_NEAR(offsets[0][f], offsets[1][f], kEps) << "mirror images at frame " << f;
    }
}

TEST_P(SlidingParts, PartFarOutsideJittersInPlace) {
    const Mover& m = GetParam();
    // 10 lies beyond every limit in the table, so the part is found outside on each frame and
    // keeps reversing instead of returning to the centre.
    Rig rig = m.build(scene, 10);
    const float step = m.speed * kDt;
    std::vector<float> start;
    for (Entity* p : rig.parts) start.push_back(p->Position().x);

    driver.Step();
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        // Along the heading first when the test follows the move; turned before moving otherwise.
        const float moved = (rig.parts[i]->Position().x - start[i]) * rig.directions[i];
        EXPECT_NEAR(moved, m.turnsInTheSameFrame ? step : -step, kEps);
    }
    // The part alternates between its start and one step away. Without the repeated turning even
    // the slowest would drift 1.8 units in these two seconds.
    for (int f = 0; f < 120; ++f) {
        driver.Step();
        for (size_t i = 0; i < rig.parts.size(); ++i)
            ASSERT_LE(std::fabs(rig.parts[i]->Position().x - start[i]), step + kEps);
    }
}

TEST_F(CourseTest, Prekazka8DrawsEachSpeedFromTwoToSpd) {
    auto& m = RandomPair();
    Entity& a = *m.objekt;
    Entity& b = *m.objekt1;
    m.spd = 3;
    // The first value goes to speed and the second to speed1.
    random.PushFloats({2.25f, 3});

    // Half a second takes the faster part 1.5 units, well inside the limit of 3, so neither part
    // turns and distance is simply speed times time.
    driver.RunFor(0.5);
    EXPECT_EQ(m.speed, 2.25f);
    EXPECT_EQ(m.speed1, 3);
    EXPECT_THAT(random.FloatRanges(),
                ElementsAre(ScriptedRandom::FloatRange{2, 3}, ScriptedRandom::FloatRange{2, 3}));
    EXPECT_NEAR(a.Position().x, 2.25f * 0.5f, kEps);
    EXPECT_NEAR(b.Position().x, 3 * 0.5f, kEps);
}

TEST_F(CourseTest, Prekazka8WithSpdTwoMovesAtExactlyTwoUnitsPerSecond) {
    auto& m = RandomPair();
    Entity& a = *m.objekt;
    Entity& b = *m.objekt1;
    // The range is then 2 to 2, which leaves a single possible speed, so no value is scripted. One
    // second covers 2 units, still short of the turn.
    m.spd = 2;

    driver.RunFor(1.0);
    EXPECT_EQ(m.speed, 2);
    EXPECT_EQ(m.speed1, 2);
    EXPECT_NEAR(a.Position().x, 2, kEps);
    EXPECT_NEAR(b.Position().x, 2, kEps);
}

// --- rewards ----------------------------------------------------------------------------------

TEST_F(CourseTest, PrekazkaActivatesExactlyTheDrawnRewardOfEachCopy) {
    Entity& stage = scene.CreateTemplate("stage");
    auto& p = stage.AddComponent<Prekazka>();
    for (int i = 0; i < 3; ++i) {
        Entity& r = scene.CreateEntity("star" + std::to_string(i), &stage);
        r.SetActive(false);
        // These pointers lead to the template's own children. A copy has to work on its own
        // children instead, or the template's star would be switched on.
        p.odmena.push_back(&r);
    }
    // The copies draw in the order they are made: 2 lights the third star of the first copy, 0 the
    // first star of the second. The range 0 to 3 excludes its upper end.
    random.PushInts({2, 0});

    Entity& first = scene.Instantiate(stage);
    Entity& second = scene.Instantiate(stage);
    driver.Step();

    auto active = [](const Entity& copy) {
        std::vector<bool> out;
        for (const Entity* child : copy.Children()) out.push_back(child->ActiveSelf());
        return out;
    };
    EXPECT_THAT(active(first), ElementsAre(false, false, true));
    EXPECT_THAT(active(second), ElementsAre(true, false, false));
    EXPECT_THAT(active(stage), ElementsAre(false, false, false)) << "the template is untouched";
    EXPECT_THAT(random.IntRanges(),
                ElementsAre(ScriptedRandom::IntRange{0, 3}, ScriptedRandom::IntRange{0, 3}));
}

// An empty reward list has no valid index to draw, so the draw is skipped. The hidden child is not
// in the list and must stay hidden.
TEST_F(CourseTest, PrekazkaWithoutRewardsActivatesNothingAndDrawsNothing) {
    Entity& stage = scene.CreateEntity("stage");
    Entity& hidden = scene.CreateEntity("hidden", &stage);
    hidden.SetActive(false);
    stage.AddComponent<Prekazka>();

    driver.Step(2);
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_THAT(random.IntRanges(), IsEmpty());
}

// --- sweeper ----------------------------------------------------------------------------------

TEST_F(CourseTest, MazacTrailsBelowTheRocketAndSweepsWhateverItTouches) {
    Entity& rocket = scene.CreateEntity("rocket");
    rocket.Tag("Player");
    // The z of 2 shows that the sweeper takes x and y from the rocket but keeps its own z at 0.
    rocket.Position({1.5f, 0, 2});
    rocket.AddComponent<Rigidbody2D>().Velocity({0, 6});

    Entity& sweeper = scene.CreateEntity("sweeper");
    sweeper.Position({1.5f, -6, 0});
    sweeper.AddComponent<Rigidbody2D>();
    // The sweeper has to reach objects beside the rocket's path: the label is 5.5 units to the
    // left of it.
    sweeper.AddComponent<BoxCollider2D>(Vec2{20, 0.5f});
    auto& mazac = sweeper.AddComponent<Mazac>();
    mazac.hrac = &rocket;

    Entity& star = scene.CreateEntity("star");
    star.Tag("Star");
    star.Position({3, 1, 0});
    star.AddComponent<CircleCollider2D>(0.3f);

    Entity& label = scene.CreateEntity("label");
    label.Tag("Score");
    label.Position({-4, 2, 0});
    label.AddComponent<BoxCollider2D>(Vec2{2, 0.5f});

    // A stage body whose part carries the collider: the part goes, the body is left.
    Entity& stage = scene.CreateEntity("stage");
    stage.Tag("Prekazka_rodic");
    stage.Position({0, 3, 0});
    stage.AddComponent<Rigidbody2D>();
    Entity& part = scene.CreateEntity("part", &stage);
    part.Tag("Prekazka");
    part.LocalPosition({2, 0, 0});
    part.AddComponent<BoxCollider2D>(Vec2{1, 0.2f});

    Entity& ahead = scene.CreateEntity("ahead");
    // Placed out of the sweeper's reach, to show that untouched objects survive.
    ahead.Position({0, 20, 0});
    ahead.AddComponent<CircleCollider2D>(0.3f);

    // An EntityRef turns false once its entity is destroyed, whereas a plain pointer would dangle.
    const EntityRef starRef = &star, labelRef = &label, partRef = &part;
    for (int f = 0; f < 120; ++f) {
        driver.Step();
        const Vec3 r = rocket.Position();
        // The comparison is exact and made after each step, so the sweeper must be placed from the
        // rocket's position of the same frame, not the previous one.
        ASSERT_EQ(sweeper.Position(), Vec3(r.x, r.y - 6, 0)) << "frame " << f;
    }
    EXPECT_GT(sweeper.Position().y, 3.5f) << "has passed every object below 20";
    EXPECT_FALSE(starRef);
    EXPECT_FALSE(labelRef);
    EXPECT_FALSE(partRef);
    EXPECT_EQ(scene.Find("stage"), &stage);
    EXPECT_EQ(scene.Find("ahead"), &ahead);
    EXPECT_EQ(scene.Find("sweeper"), &sweeper);
    EXPECT_EQ(scene.Find("rocket"), &rocket);
}

// --- followers --------------------------------------------------------------------------------

TEST_F(CourseTest, AttractReachesTheRocketExactlyAndStaysOnIt) {
    Entity& rocket = scene.CreateEntity("rocket");
    rocket.Tag("Player");
    rocket.Position({2, 1, 4});
    Entity& coin = scene.CreateEntity("coin");
    coin.Position({0, 0, 3});
    coin.AddComponent<Attract>().rychlost = 3;
    const float step = 3 * kDt;

    Vec2 previous = coin.Position().XY();
    int frames = 0;
    // The exact comparison works because the last step is cut short to land on the rocket. The cap
    // of 100 frames ends the loop if that never happens.
    while (coin.Position().XY() != Vec2{2, 1} && frames < 100) {
        driver.Step();
        ++frames;
        const Vec3 p = coin.Position();
        EXPECT_EQ(p.z, 0);
        EXPECT_LE(Distance(p.XY(), previous), step + kEps);
        // On the straight line to the rocket: never beside it, never past it.
        EXPECT_NEAR(Cross(p.XY(), Vec2{2, 1}), 0, kEps);
        EXPECT_LE(Distance(p.XY(), Vec2{}), std::sqrt(5.0f) + kEps);
        previous = p.XY();
    }
    // The distance is about 2.236 and a step 0.05, so 44.7 steps round up to 45 frames, the last
    // covering only about 0.036.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::sqrt(5.0f) / step)));
    driver.Step(30);
    EXPECT_EQ(coin.Position(), Vec3(2, 1, 0));
}

TEST_F(CourseTest, AttractStaysPutWithoutARocket) {
    Entity& rocket = scene.CreateEntity("rocket");  // untagged: not the player
    rocket.Position({2, 1, 0});
    Entity& coin = scene.CreateEntity("coin");
    coin.Position({0, 0, 3});
    coin.AddComponent<Attract>();

    driver.Step(10);
    // The rocket is found by its tag. Without one nothing is written, so even z keeps its 3
    // instead of becoming 0.
    EXPECT_EQ(coin.Position(), Vec3(0, 0, 3));
}

TEST_F(CourseTest, FollowTakesTheRocketsWorldPosition) {
    Entity& ship = scene.CreateEntity("ship");
    ship.Position({10, 0, 0});
    Entity& rocket = scene.CreateEntity("rocket", &ship);
    rocket.LocalPosition({1, 2, 3});
    Entity& holder = scene.CreateEntity("holder");
    holder.Position({-5, -5, 0});
    Entity& halo = scene.CreateEntity("halo", &holder);
    // Follow must write a world position: copying the rocket's local (1, 2, 3) under this
    // displaced holder would put the halo at (-4, -3, 3).
    halo.AddComponent<Follow>().hrac = &rocket;

    driver.Step();
    EXPECT_EQ(halo.Position(), Vec3(11, 2, 3));
    ship.Position({0, 7, 0});
    driver.Step();
    EXPECT_EQ(halo.Position(), Vec3(1, 9, 3));
}

// --- particle hits ----------------------------------------------------------------------------

class HitCount : public ComponentBase<HitCount> {
public:
    // Counts hits on the same emitter, to prove that particles really struck the body; otherwise
    // the test would also pass with no contact.
    void ParticleHit(Entity&) override { ++hits; }
    int hits = 0;
};

TEST_F(CourseTest, KolizeParticleLeavesA2DBodyAlone) {
    Entity& body = scene.CreateEntity("body");
    body.AddComponent<Rigidbody2D>();
    body.AddComponent<CircleCollider2D>();

    Entity& emitter = scene.CreateEntity("emitter");
    ParticleSettings settings;
    // With automatic emission off, the three particles emitted by hand are the only ones. At speed
    // 0 they stay at the emitter, which shares the body's position.
    settings.playOnAwake = false;
    settings.rateOverTime = 0;
    settings.startSpeed = 0;
    auto& particles = emitter.AddComponent<ParticleSystem>(settings);
    emitter.AddComponent<KolizeParticle>();
    auto& probe = emitter.AddComponent<HitCount>();
    particles.CollidesWith(&body, 0.5f);
    particles.Emit(3);

    driver.Step(2);
    EXPECT_GT(probe.hits, 0);
    EXPECT_EQ(scene.Find("body"), &body);
    // Destruction may be requested before it is carried out, so a pending request is ruled out as
    // well.
    EXPECT_FALSE(body.IsDestroyPending());
}

}  // namespace
}  // namespace kes
