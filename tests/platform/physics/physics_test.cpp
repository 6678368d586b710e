/*
 * Drives small scenes through a headless driver and checks which trigger events reach which
 * entities, and how bodies, transforms and scale move the shapes. A test builds entities, advances
 * simulated time, then compares the strings that the loggers put into a shared recorder. The
 * fixture's scene serves tests that tell one story, while the table-driven tests mostly build a
 * fresh scene, driver and recorder per case so that no contact or event leaks from one case to the
 * next. Distances, radii and speeds are chosen so that the moment of contact can be worked out by
 * hand.
 */
#include "platform/physics/physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_driver.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/convex_outline.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/picture.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "support/recorder.h"

namespace kes {
namespace {

using test::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Records "target<other" for every trigger its entity receives.
class TriggerLog : public ComponentBase<TriggerLog> {
public:
    explicit TriggerLog(Recorder* r) : rec(r) {}
    // The receiver comes first and the owner of the other collider second, so a contact between
    // two logged entities leaves two lines, one from each side. Which side is told first is not
    // part of the contract, hence the unordered matchers.
    void TriggerEnter(Collider2D& other) override {
        rec->Add(GetEntity().Name() + "<" + other.GetEntity().Name());
    }
    // Not owned. All loggers of a test write to the same recorder, so its list covers the whole
    // scene.
    Recorder* rec;
};

// Runs an action on the first trigger it receives.
class OnTrigger : public ComponentBase<OnTrigger> {
public:
    explicit OnTrigger(std::function<void(Entity& self, Collider2D& other)> f)
        : action(std::move(f)) {}
    // Nothing here limits the action to one call: it runs for each trigger delivered, so an action
    // that keeps a value keeps the one from the latest contact.
    void TriggerEnter(Collider2D& other) override { action(GetEntity(), other); }
    std::function<void(Entity&, Collider2D&)> action;
};

class PhysicsTest : public ::testing::Test {
protected:
    // An entity with a circle trigger that logs what it receives; with a Rigidbody2D when asked.
    Entity& Ball(const std::string& name, Vec2 at, bool body = true, float radius = 0.5f,
                 Entity* parent = nullptr) {
        Entity& e = scene.CreateEntity(name, parent);
        // This is the world position, even under a parent. A caller that wants an offset from the
        // parent sets LocalPosition on the returned entity afterwards.
        e.Position(Vec3(at));
        if (body) e.AddComponent<Rigidbody2D>();
        e.AddComponent<CircleCollider2D>(radius);
        e.AddComponent<TriggerLog>(&rec);
        return e;
    }
    Scene scene;
    // Must stay below scene: members are built in declaration order and this one is constructed
    // from the scene.
    HeadlessDriver driver{scene};
    Recorder rec;
};

TEST_F(PhysicsTest, EnterFiresOncePerContactInTheStepThatMadeItAndAgainAfterReentry) {
    Entity& a = Ball("a", {-2, 0});
    Entity& b = Ball("b", {2, 0});
    a.GetComponent<Rigidbody2D>()->Velocity({2, 0});
    b.GetComponent<Rigidbody2D>()->Velocity({-2, 0});
    // Starts at an impossible distance, so the lower bound below fails if the hook never ran.
    float gapAtEnter = -1;
    a.AddComponent<OnTrigger>([&](Entity& self, Collider2D& other) {
        gapAtEnter = Distance(self.Position(), other.GetEntity().Position());
    });

    driver.RunFor(1.0);  // they touch after 0.75 s and overlap until 1.25 s
    EXPECT_THAT(rec.events, UnorderedElementsAre("a<b", "b<a"));
    // Reported in the step in which they began to overlap (they close 0.08 per step).
    EXPECT_LE(gapAtEnter, 1.0f + 1e-4f);
    // In the step before, the gap was still above 1, the sum of the radii. One step closes 4
    // units/s * 0.02 s = 0.08, so a report that came a step late would find a gap below 0.92.
    EXPECT_GT(gapAtEnter, 1.0f - 0.08f - 1e-4f);

    rec.Clear();
    // After 2 s in all, a is at x = 2 and b at x = -2, so this stretch covers both the rest of the
    // overlap and the separation.
    driver.RunFor(1.0);  // through each other and apart
    EXPECT_THAT(rec.events, IsEmpty()) << "a lasting overlap does not fire again";

    // Sends both back the way they came. They are 4 apart again, so they touch after 0.75 s and
    // part at 1.25 s, inside the 1.5 s run, which gives exactly one more contact.
    a.GetComponent<Rigidbody2D>()->Velocity({-2, 0});
    b.GetComponent<Rigidbody2D>()->Velocity({2, 0});
    driver.RunFor(1.5);
    EXPECT_THAT(rec.events, UnorderedElementsAre("a<b", "b<a"));
}

// Each case alters the circle in every frame in a different way. An implementation that rebuilds
// its shape on such a change must still treat the overlap as the same contact.
TEST_F(PhysicsTest, ReshapingWhileOverlappingDoesNotFireAgain) {
    struct Case {
        const char* name;
        std::function<void(Entity& shape, int frame)> change;
    };
    const Case cases[] = {
        {"scale pulses",
         [](Entity& e, int f) {
             // The scale swings between 0.8 and 1.2 with a period of about 21 frames, so the 60
             // frames hold almost three pulses.
             float s = 1 + 0.2f * std::sin(0.3f * static_cast<float>(f));
             e.LocalScale({s, s, 1});
         }},
        {"slides on its body",
         [](Entity& e, int f) {
             // The offset grows to 0.19 and then jumps back to 0 every 20 frames, so both small
             // slides and a sudden return are covered.
             e.LocalPosition({0.01f * static_cast<float>(f % 20), 0, 0});
         }},
        {"radius changes",
         [](Entity& e, int f) {
             e.GetComponent<CircleCollider2D>()->Radius(0.5f + 0.01f * static_cast<float>(f % 10));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        HeadlessDriver d(s);
        Recorder r;
        Entity& body = s.CreateEntity("body");
        body.AddComponent<Rigidbody2D>();
        Entity& shape = s.CreateEntity("shape", &body);
        shape.AddComponent<CircleCollider2D>(0.5f);
        shape.AddComponent<TriggerLog>(&r);
        Entity& target = s.CreateEntity("target");
        target.Position({0.6f, 0, 0});
        target.AddComponent<BoxCollider2D>();
        // The change comes before the step, so each frame simulates a shape that differs from the
        // last one.
        for (int f = 0; f < 60; ++f) {
            c.change(shape, f);
            d.Step(1);
        }
        // A single line, because the target carries no logger.
        EXPECT_THAT(r.events, ElementsAre("shape<target"));
    }
}

// Every row is another way to take b out of the simulation, and all of them have to behave alike:
// silence while off, and a new contact when switched on over something it already overlaps.
TEST_F(PhysicsTest, SwitchedOffColliderFiresNothingAndFiresWhenSwitchedBackOnWhileOverlapping) {
    struct Case {
        const char* name;
        std::function<void(Entity& b, bool on)> set;
    };
    const Case cases[] = {
        {"collider enabled", [](Entity& b, bool on) { b.GetComponent<Collider2D>()->Enabled(on); }},
        {"entity active", [](Entity& b, bool on) { b.SetActive(on); }},
        {"parent active", [](Entity& b, bool on) { b.Parent()->SetActive(on); }},
        {"body simulated",
         [](Entity& b, bool on) { b.GetComponent<Rigidbody2D>()->Simulated(on); }},
        {"body enabled", [](Entity& b, bool on) { b.GetComponent<Rigidbody2D>()->Enabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        HeadlessDriver d(s);
        Recorder r;
        auto ball = [&](const char* name, Vec2 at, Entity* parent) -> Entity& {
            Entity& e = s.CreateEntity(name, parent);
            e.Position(Vec3(at));
            e.AddComponent<Rigidbody2D>();
            e.AddComponent<CircleCollider2D>(0.5f);
            e.AddComponent<TriggerLog>(&r);
            return e;
        };
        // Exists for the "parent active" row, which needs a parent to switch. The other rows run
        // under it too, so the setup is the same for all.
        Entity& holder = s.CreateEntity("holder");
        ball("a", {0, 0}, nullptr);
        Entity& b = ball("b", {0.5f, 0}, &holder);
        // Switched off before the first step. The centres are 0.5 apart with radii of 0.5 each, so
        // only the switch keeps the pair from firing.
        c.set(b, false);
        d.Step(10);
        EXPECT_THAT(r.events, IsEmpty());

        c.set(b, true);
        d.Step(3);
        EXPECT_THAT(r.events, UnorderedElementsAre("a<b", "b<a"));

        // The second round starts from a contact that has already fired. Switching off must forget
        // it, or switching on again would count as a lasting overlap and stay silent.
        r.Clear();
        c.set(b, false);
        d.Step(3);
        c.set(b, true);
        d.Step(3);
        EXPECT_THAT(r.events, UnorderedElementsAre("a<b", "b<a"));
    }
}

TEST_F(PhysicsTest, ColliderOnChildOfMovedParentFollowsAndFires) {
    struct Case {
        const char* name;
        std::function<void(Entity& parent)> move;
    };
    // The child sits at (2, 0) in its parent; each move brings it onto the target at (0, 2).
    const Case cases[] = {
        {"moved",
         [](Entity& p) {
             // The parent does not turn here, so the child ends at (-2, 2) + (2, 0) = (0, 2),
             // right on the target.
             p.Position({-2, 2, 0});
         }},
        {"turned", [](Entity& p) { p.Rotation(90); }},
        {"moved in steps",
         [](Entity& p) {
             p.Translate({-0.1f, 0.1f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        HeadlessDriver d(s);
        Recorder r;
        Entity& target = s.CreateEntity("target");
        target.Position({0, 2, 0});
        target.AddComponent<Rigidbody2D>();
        target.AddComponent<CircleCollider2D>(0.5f);
        target.AddComponent<TriggerLog>(&r);
        Entity& parent = s.CreateEntity("parent");
        parent.AddComponent<TriggerLog>(&r);
        Entity& child = s.CreateEntity("child", &parent);
        child.LocalPosition({2, 0, 0});
        child.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        child.AddComponent<TriggerLog>(&r);
        d.Step(5);
        EXPECT_THAT(r.events, IsEmpty());

        // The first two moves set an absolute pose, so repeating them changes nothing. The
        // stepwise move needs up to 20 rounds of 0.1 to cover the 2 units on each axis. The loop
        // stops at the first event so that the parent does not carry the child past the target.
        for (int i = 0; i < 20 && r.events.empty(); ++i) {
            c.move(parent);
            // Two frames of 1/60 s are longer than a physics step of 0.02 s, so each move is seen
            // by at least one step.
            d.Step(2);
        }
        EXPECT_THAT(r.events, UnorderedElementsAre("child<target", "target<child"))
            << "the parent has neither body nor collider, so it hears nothing";
    }
}

TEST_F(PhysicsTest, BodyEntityHearsTheTriggersOfColliderOnItsChild) {
    Entity& ship = scene.CreateEntity("ship");
    ship.AddComponent<Rigidbody2D>().Velocity({2, 0});
    ship.AddComponent<TriggerLog>(&rec);
    // The wing has a collider but no body of its own, so it rides on the ship's. It starts 3 units
    // left of the pebble at the same height, and at 2 units/s the two circles touch after 1 s.
    Ball("wing", {0, 0}, false, 0.5f, &ship).LocalPosition({0, 1, 0});
    Entity& rock = scene.CreateEntity("rock");
    rock.Position({3, 0, 0});
    rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<TriggerLog>(&rec);
    Ball("pebble", {3, 1}, false, 0.5f, &rock);
    driver.RunFor(1.5);
    // One contact gives four lines: each side tells the entity that holds the collider and the
    // entity that holds its body. Both are handed the other collider, so the ship logs "pebble"
    // and not "rock".
    EXPECT_THAT(rec.events,
                UnorderedElementsAre("wing<pebble", "ship<pebble", "pebble<wing", "rock<wing"));
    EXPECT_EQ(scene.Find("wing")->GetComponent<Collider2D>()->AttachedRigidbody(),
              ship.GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, TurningBodyCarriesTheColliderOnItsChild) {
    Entity& arm = scene.CreateEntity("arm");
    arm.AddComponent<Rigidbody2D>().AngularVelocity(90);
    Ball("tip", {2, 0}, false, 0.25f, &arm);
    Ball("bell", {0, 2}, false, 0.25f);
    // At 90 degrees per second the tip has turned 72 degrees by now. It is then 2 * 2 * sin(9
    // degrees) = 0.63 from the bell, more than the radii's sum of 0.5.
    driver.RunFor(0.8);
    EXPECT_THAT(rec.events, IsEmpty());
    driver.RunFor(0.4);  // the tip passes (0, 2) after 1 s
    EXPECT_THAT(rec.events, UnorderedElementsAre("tip<bell", "bell<tip"));
    EXPECT_NEAR(scene.Find("tip")->Position().y, 2, 0.3);
}

TEST_F(PhysicsTest, VelocityIntegratesWithoutGravityOrDrag) {
    Entity& e = scene.CreateEntity("mover");
    e.Position({1, 2, 5});
    auto& rb = e.AddComponent<Rigidbody2D>();
    rb.Velocity({3, 0});
    rb.AngularVelocity(90);
    driver.RunFor(1.0);
    // The position is summed up over many steps, so x gets a tolerance. Nothing moves y or z, so
    // those are compared far more tightly.
    EXPECT_NEAR(e.Position().x, 4, 1e-3);
    EXPECT_FLOAT_EQ(e.Position().y, 2);
    EXPECT_FLOAT_EQ(e.Position().z, 5) << "depth is the game's, not the physics'";
    EXPECT_NEAR(e.Rotation(), 90, 1e-2);
    // Compared exactly: even a little drag or gravity would change the stored velocity.
    EXPECT_EQ(rb.Velocity(), Vec2(3, 0));
    EXPECT_FLOAT_EQ(rb.AngularVelocity(), 90);
}

TEST_F(PhysicsTest, SettingTheEntityTransformMovesTheBodyAndKeepsItsVelocity) {
    Entity& e = Ball("runner", {0, 0});
    e.GetComponent<Rigidbody2D>()->Velocity({1, 0});
    Ball("post", {10.5f, 0}, false);
    driver.RunFor(0.5);
    // A jump while the body is moving at 1 unit/s. It lands 0.5 from the post, already
    // overlapping, and the old velocity then carries it on to x = 11.
    e.Position({10, 0, 0});
    driver.RunFor(1.0);
    EXPECT_NEAR(e.Position().x, 11, 1e-2);
    EXPECT_THAT(rec.events, UnorderedElementsAre("runner<post", "post<runner"));
}

TEST_F(PhysicsTest, ScaleAppliesToEveryShape) {
    struct Case {
        const char* name;
        std::function<void(Entity&)> add;
    };
    const Case cases[] = {
        {"circle", [](Entity& e) { e.AddComponent<CircleCollider2D>(0.5f); }},
        {"box",
         [](Entity& e) {
             e.AddComponent<BoxCollider2D>(Vec2{1, 1});
         }},
        {"polygon",
         [](Entity& e) {
             e.AddComponent<PolygonCollider2D>(
                 std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        HeadlessDriver d(s);
        Recorder r;
        Entity& target = s.CreateEntity("target");
        // With radius 0.5 the target's left edge is at x = 0.7, between the half widths of 0.5
        // before scaling and 1 after it.
        target.Position({1.2f, 0, 0});
        target.AddComponent<Rigidbody2D>();
        target.AddComponent<CircleCollider2D>(0.5f);
        target.AddComponent<TriggerLog>(&r);
        Entity& parent = s.CreateEntity("parent");
        Entity& shape = s.CreateEntity("shape", &parent);
        c.add(shape);
        d.Step(5);
        EXPECT_THAT(r.events, IsEmpty()) << "half width 0.5 does not reach the target";
        // The scale is set on the parent, so it has to reach the shape through the hierarchy. It
        // is uneven on purpose: a circle cannot become an ellipse, and a radius scaled by the
        // smaller factor (0.25) or by the average (0.625) would not reach 0.7.
        parent.LocalScale({2, 0.5f, 1});
        d.Step(2);
        EXPECT_THAT(r.events, ElementsAre("target<shape")) << "half width 1 does";
    }
}

TEST_F(PhysicsTest, DestroyingOrSwitchingOffTheOtherSideInTheHookIsSafe) {
    // A bomb over three targets: every target destroys itself and the bomb on contact.
    Entity& bomb = Ball("bomb", {0, 0});
    // The targets sit at x = 0, 0.3 and 0.6, all well within the bomb's reach, so several contacts
    // are due together and later hooks can run after an earlier one has destroyed the bomb.
    for (int i = 0; i < 3; ++i) {
        Entity& t = Ball("t" + std::to_string(i), {0.3f * static_cast<float>(i), 0.2f}, false);
        t.AddComponent<OnTrigger>([](Entity& self, Collider2D& other) {
            self.GetScene().Destroy(other.GetEntity());
            self.GetScene().Destroy(self);
        });
    }
    // The plain reference is useless once the entity is gone. This handle can still be asked, and
    // turns false.
    EntityRef bombRef(&bomb);
    driver.Step(3);
    EXPECT_FALSE(bombRef);
    // Covers the targets too: one whose destruction got lost because the bomb was already going
    // would still be counted.
    EXPECT_EQ(scene.LiveEntityCount(), 0u);

    // A hook that switches the other side off ends the delivery of that contact: whichever
    // side hears first, the other hears nothing.
    rec.Clear();
    for (const char* name : {"a", "b"})
        Ball(name, {name[0] == 'a' ? 0.0f : 0.5f, 0})
            .AddComponent<OnTrigger>([](Entity&, Collider2D& other) { other.Enabled(false); });
    driver.Step(3);
    EXPECT_EQ(rec.events.size(), 1u) << ::testing::PrintToString(rec.events);
}

TEST_F(PhysicsTest, InstantiatedCopiesGetBodiesOfTheirOwn) {
    Entity& tmpl = scene.CreateTemplate("bullet");
    tmpl.AddComponent<Rigidbody2D>().Velocity({1, 0});
    tmpl.AddComponent<CircleCollider2D>(0.25f);
    tmpl.AddComponent<TriggerLog>(&rec);
    Entity& first = scene.Instantiate(tmpl, Vec3{0, 0, 0});
    // Copied from a live instance and not from the template, so the name gains a second "(Clone)"
    // and the velocity has to survive two copies.
    Entity& second = scene.Instantiate(first, Vec3{0, 5, 0});
    // Only the second bullet can reach it: the radii add up to 0.75, so they touch after 0.75 s,
    // while the first bullet flies 5 units below.
    Ball("wall", {1.5f, 5}, false);
    driver.RunFor(1.0);
    EXPECT_NEAR(first.Position().x, 1, 1e-3);
    EXPECT_NEAR(second.Position().x, 1, 1e-3);
    EXPECT_NEAR(second.Position().y, 5, 1e-6);
    EXPECT_EQ(PhysicsWorld::Of(scene).BodyCount(), 3) << "two bullets and the wall, no template";
    EXPECT_THAT(rec.events,
                UnorderedElementsAre("bullet(Clone)(Clone)<wall", "wall<bullet(Clone)(Clone)"));
}

TEST_F(PhysicsTest, ColliderJoinsABodyAddedAfterIt) {
    Entity& e = Ball("late", {0, 0}, false);
    Ball("goal", {2, 0}, false);
    // Lets the collider settle into the simulation without a Rigidbody2D first. It then has an
    // internal body, which is why the count is already 2, and adding the component has to replace
    // that body.
    driver.Step(3);
    EXPECT_EQ(PhysicsWorld::Of(scene).BodyCount(), 2);
    e.AddComponent<Rigidbody2D>().Velocity({2, 0});
    driver.RunFor(1.0);
    EXPECT_EQ(PhysicsWorld::Of(scene).BodyCount(), 2)
        << "the internal body gave way to the Rigidbody2D";
    EXPECT_NEAR(e.Position().x, 2, 0.05);
    EXPECT_THAT(rec.events, UnorderedElementsAre("late<goal", "goal<late"));
}

TEST_F(PhysicsTest, CollidersWithoutBodies) {
    // Two on one entity never meet; two on different entities meet unless switched off.
    for (bool bodyless : {true, false}) {
        SCOPED_TRACE(bodyless ? "bodyless contacts on" : "bodyless contacts off");
        Scene s;
        HeadlessDriver d(s);
        Recorder r;
        // The switch belongs to the world of one scene, so each pass sets it on its own scene.
        PhysicsWorld::Of(s).BodylessContacts(bodyless);
        Entity& pair = s.CreateEntity("pair");
        pair.AddComponent<CircleCollider2D>(0.5f);
        pair.AddComponent<BoxCollider2D>();
        pair.AddComponent<TriggerLog>(&r);
        Entity& other = s.CreateEntity("other");
        other.Position({5, 0, 0});
        other.AddComponent<CircleCollider2D>(0.5f);
        other.AddComponent<TriggerLog>(&r);
        d.Step(3);
        EXPECT_THAT(r.events, IsEmpty());
        // Now the circle overlaps both shapes of the pair. That makes two contacts with two
        // listeners each, hence four lines when bodyless contacts are on.
        other.Position({0.5f, 0, 0});
        d.Step(3);
        if (bodyless)
            EXPECT_THAT(r.events, UnorderedElementsAre("pair<other", "pair<other", "other<pair",
                                                       "other<pair"));
        else
            EXPECT_THAT(r.events, IsEmpty());
    }
}

TEST_F(PhysicsTest, PolygonPathsNeverAbortTheStep) {
    // A fixed seed gives the same points in each run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Vec2> circle, random;
    for (int i = 0; i < 20; ++i) circle.push_back(Rotate({1, 0}, 18.0f * static_cast<float>(i)));
    for (int i = 0; i < 100; ++i) random.push_back({u(gen), u(gen)});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two valid clouds with too many points, then coincident points, points on one line, too few
    // points, no points, and points that are not numbers. None of the last five is usable as a
    // polygon as it stands.
    const std::vector<std::vector<Vec2>> paths = {
        circle,
        random,
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{0, 0}, {1, 0}},
        {},
        {{nan, 0}, {0, nan}, {0, 0}, {1, 0}, {0, 1}},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(::testing::PrintToString(path.size()) + " points");
        Entity& e = scene.CreateEntity("poly");
        auto& poly = e.AddComponent<PolygonCollider2D>(path);
        // Whatever the input was, the stored path must be a usable polygon: 3 to 8 corners,
        // counter-clockwise, with an area above zero.
        EXPECT_GE(poly.Path().size(), 3u);
        EXPECT_LE(poly.Path().size(), 8u);
        EXPECT_GT(SignedArea2(poly.Path()), 0);
        // Flattened, mirrored and tiny versions of it too.
        for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{0, 1, 1}, Vec3{-1, 1, 1}, Vec3{1e-4f, 1e-4f, 1}}) {
            // A zero factor squashes the polygon to a line, and a negative one reverses its
            // winding, so a path that was valid when stored can turn invalid here.
            e.LocalScale(scale);
            driver.Step(2);
        }
        scene.Destroy(e);
    }
    // One more step after the last polygon was destroyed, to show that its removal leaves the
    // world able to run.
    driver.Step(1);
}

TEST_F(PhysicsTest, PolygonTakesASpriteOutline) {
    auto picture = std::make_shared<Picture>(8, 8);
    // Fills a disc of radius 4 pixels around the middle of the picture, which lies between pixels
    // 3 and 4. At 8 pixels per unit its radius is 0.5 units.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x - 3.5f) * (x - 3.5f) + (y - 3.5f) * (y - 3.5f) < 16)
                picture->SetPixel(x, y, Color::White());
    Sprite sprite(picture, 8.0f);  // 1 x 1 units around its centre
    Entity& e = scene.CreateEntity("disc");
    auto& poly = e.AddComponent<PolygonCollider2D>();
    poly.SetPath(sprite);
    EXPECT_GE(poly.Path().size(), 3u);
    EXPECT_LE(poly.Path().size(), 8u);
    e.AddComponent<TriggerLog>(&rec);
    // Its left edge is at x = 0.2, so it meets the disc as long as the outline comes near its true
    // radius of 0.5.
    Ball("probe", {0.7f, 0});
    driver.Step(2);
    EXPECT_THAT(rec.events, UnorderedElementsAre("disc<probe", "probe<disc"));
}

}  // namespace
}  // namespace kes
