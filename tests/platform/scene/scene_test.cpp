/*
 * Covers the scene's core: the order in which component hooks run, time and fixed steps,
 * destruction, handles, lookup, templates, transforms and services. Most tests build a small
 * scene, advance it with Frame or the headless driver, and compare recorded hooks or object state.
 * Structural changes take effect at different moments: AddComponent runs Created and OnEnable at
 * once on an active entity, Start waits for a frame, and Destroy waits for the end of a phase.
 * Several tests depend on these delays and on a fixed step of 0.02 s, so their frame lengths are
 * chosen with care.
 */
#include "platform/scene/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/headless/headless_driver.h"
#include "platform/store/memory_store.h"
#include "support/fake_device.h"
#include "support/recorder.h"

namespace kes {
namespace {

using test::Recorder;
using ::testing::ElementsAre;

// Logs every hook it receives, prefixed with its label.
class HookLog : public ComponentBase<HookLog> {
public:
    // The label tells components apart when several write to one recorder.
    HookLog(Recorder* r, std::string label) : rec(r), label(std::move(label)) {}
    void Created() override { rec->Add(label + ".Created"); }
    void OnEnable() override { rec->Add(label + ".OnEnable"); }
    void Start() override { rec->Add(label + ".Start"); }
    void FixedStep() override { rec->Add(label + ".Fixed"); }
    void Update() override { rec->Add(label + ".Update"); }
    void LateUpdate() override { rec->Add(label + ".Late"); }
    Recorder* rec;
    std::string label;
};

class OnlyUpdate : public ComponentBase<OnlyUpdate> {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class RenderMark : public SceneSystem {
public:
    explicit RenderMark(Recorder* r) : rec(r) {}
    void Render() override { rec->Add("Render"); }
    Recorder* rec;
};

TEST(SceneHooks, OrderWithinFramesAndStartOnce) {
    Scene scene;
    Recorder rec;
    scene.AddSystem<RenderMark>(&rec);
    Entity& e = scene.CreateEntity("a");
    e.AddComponent<HookLog>(&rec, "a");
    EXPECT_THAT(rec.events, ElementsAre("a.Created", "a.OnEnable"));
    rec.Clear();

    // 0.025 s pays for one 0.02 s step and leaves 0.005; the next frame raises that to 0.015, too
    // little for another. Start runs before the first fixed step, not just before the first
    // Update.
    scene.Frame(0.025);  // one fixed step
    scene.Frame(0.01);   // none (accumulated 0.015)
    EXPECT_THAT(rec.events, ElementsAre("a.Start", "a.Fixed", "a.Update", "a.Late", "Render",
                                        "a.Update", "a.Late", "Render"));
}

TEST(SceneHooks, OnlyOverriddenHooksAreRegistered) {
    // The mask names the hooks a class overrides, so the scene can leave a component out of passes
    // it has no code for. It is available without a scene or an entity.
    EXPECT_EQ(OnlyUpdate().Hooks(), kHookUpdate);
    Recorder rec;
    EXPECT_EQ(HookLog(&rec, "x").Hooks(), kHookCreated | kHookOnEnable | kHookStart |
                                              kHookFixedStep | kHookUpdate | kHookLateUpdate);
}

TEST(SceneHooks, OnEnableOnEveryActivationCreatedAndStartOnce) {
    Scene scene;
    Recorder rec;
    Entity& parent = scene.CreateEntity("p");
    Entity& child = scene.CreateEntity("c", &parent);
    parent.SetActive(false);
    // The child is active itself, but its parent is not, and the state of the whole chain decides.
    child.AddComponent<HookLog>(&rec, "c");
    EXPECT_TRUE(rec.events.empty()) << "an inactive entity's component is not created yet";

    parent.SetActive(true);
    scene.Frame(0.01);
    parent.SetActive(false);
    // The accumulated time reaches 0.02 s in this frame, while the child is inactive. That is why
    // no "c.Fixed" appears in the list below.
    scene.Frame(0.01);
    parent.SetActive(true);
    scene.Frame(0.01);
    // Reactivation repeats OnEnable only; Created and Start belong to the first activation.
    EXPECT_THAT(rec.events, ElementsAre("c.Created", "c.OnEnable", "c.Start", "c.Update", "c.Late",
                                        "c.OnEnable", "c.Update", "c.Late"));
    // Switching the parent never touched the child's own flag.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST(SceneHooks, DisabledComponentIsNotTicked) {
    Scene scene;
    auto& c = scene.CreateEntity("a").AddComponent<OnlyUpdate>();
    scene.Frame(0.01);
    // Only the component is switched off; its entity stays active. The middle one of three frames
    // is missed, which leaves two updates.
    c.Enabled(false);
    scene.Frame(0.01);
    c.Enabled(true);
    scene.Frame(0.01);
    EXPECT_EQ(c.updates, 2);
}

// Creates a new entity from inside Update: it must not be ticked in the same pass.
class Spawner : public ComponentBase<Spawner> {
public:
    explicit Spawner(Recorder* r) : rec(r) {}
    void Update() override {
        // Without this flag each frame would add another entity and spoil the expected list.
        if (!spawned) {
            spawned = true;
            GetScene().CreateEntity("late").AddComponent<HookLog>(rec, "late");
        }
    }
    Recorder* rec;
    bool spawned = false;
};

TEST(SceneHooks, EntityMadeDuringUpdateStartsNextFrame) {
    Scene scene;
    Recorder rec;
    scene.CreateEntity("s").AddComponent<Spawner>(&rec);
    scene.Frame(0.01);
    EXPECT_THAT(rec.events, ElementsAre("late.Created", "late.OnEnable"))
        << "it is not started yet, so even LateUpdate skips it";
    rec.Clear();
    // Kept short so the total stays at 0.015 s, below one fixed step; otherwise "late.Fixed" would
    // show up as well.
    scene.Frame(0.005);
    EXPECT_THAT(rec.events, ElementsAre("late.Start", "late.Update", "late.Late"));
}

TEST(SceneHooks, FixedStepsFollowElapsedTime) {
    Scene scene;
    Recorder rec;
    scene.CreateEntity("a").AddComponent<HookLog>(&rec, "a");
    HeadlessDriver driver(scene);
    driver.RunFor(1.0);
    // One second at 60 frames per second gives 60 updates but 50 fixed steps of 0.02 s, so some
    // frames run no fixed step.
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "a.Fixed"), 50);
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "a.Update"), 60);
    EXPECT_NEAR(scene.Time(), 1.0f, 1e-5f);
}

TEST(SceneTime, LongFrameIsClampedButRealTimeIsNot) {
    Scene scene;
    scene.Frame(5.0);
    // Game time advances by at most kMaxDeltaTime per frame, which also bounds the fixed steps a
    // long stall can trigger. Real time keeps the full 5 s.
    EXPECT_FLOAT_EQ(scene.Time(), static_cast<float>(Scene::kMaxDeltaTime));
    EXPECT_FLOAT_EQ(scene.RealTime(), 5.0f);
    // Negative and NaN lengths count as no time at all; a NaN added to the clock would stay there
    // for good.
    scene.Frame(-1.0);
    scene.Frame(std::nan(""));
    EXPECT_FLOAT_EQ(scene.Time(), static_cast<float>(Scene::kMaxDeltaTime));
}

// --- destroying, handles, finding

class DestroyOther : public ComponentBase<DestroyOther> {
public:
    void Update() override {
        // The handle reads empty once the target is gone, so later frames do not destroy it again.
        if (target) GetScene().Destroy(*target);
    }
    EntityRef target;
};

TEST(SceneDestroy, HandlesReadEmptyAfterDestroyAtTheEndOfThePhase) {
    Scene scene;
    Entity& victim = scene.CreateEntity("victim");
    auto& counter = victim.AddComponent<OnlyUpdate>();
    Ref<OnlyUpdate> counterRef(&counter);
    EntityRef victimRef(&victim);
    Entity& killer = scene.CreateEntity("killer");
    // The killer acts during Update, so the victim is destroyed while a pass over the components
    // is under way. This is the case that deferred destruction exists for.
    killer.AddComponent<DestroyOther>().target = victimRef;
    Entity& child = scene.CreateEntity("child", &victim);
    EntityRef childRef(&child);

    scene.Frame(0.01);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    // A component handle goes empty together with the entity that owned the component.
    EXPECT_FALSE(counterRef);
    EXPECT_EQ(scene.Find("victim"), nullptr);

    // The freed slot is reused; old handles must not see the new occupant.
    Entity& reuse = scene.CreateEntity("reuse");
    reuse.AddComponent<OnlyUpdate>();
    // With the same index in use again, the index alone cannot tell old from new. The new occupant
    // also has an OnlyUpdate, so a component handle that checked only slot and type would wrongly
    // find it.
    ASSERT_EQ(reuse.Id().index, victimRef.Id().index) << "the fixture relies on slot reuse";
    EXPECT_EQ(victimRef.Get(), nullptr);
    EXPECT_EQ(counterRef.Get(), nullptr);
}

TEST(SceneDestroy, AfterDelayInGameTime) {
    Scene scene;
    HeadlessDriver driver(scene);
    EntityRef e(&scene.CreateEntity("fx"));
    scene.Destroy(*e, 0.5f);
    // A later request must not extend the life already set to 0.5 s.
    scene.Destroy(*e, 2.0f);  // the earlier request wins
    // The checks fall at 0.45 s and 0.55 s, on either side of the delay.
    driver.RunFor(0.45);
    EXPECT_TRUE(e);
    driver.RunFor(0.1);
    EXPECT_FALSE(e);
}

TEST(SceneFind, ByTagInCreationOrderAndByName) {
    Scene scene;
    Entity& a = scene.CreateEntity("a");
    Entity& b = scene.CreateEntity("b");
    Entity& c = scene.CreateEntity("c");
    // c is tagged before a, so the order a, c below cannot come from the order of tagging.
    c.Tag("Star");
    a.Tag("Star");
    b.Tag("Score");
    EXPECT_THAT(scene.FindAllWithTag("Star"), ElementsAre(&a, &c));
    EXPECT_EQ(scene.FindWithTag("Star"), &a);
    b.Tag("Star");
    EXPECT_THAT(scene.FindAllWithTag("Star"), ElementsAre(&a, &b, &c))
        << "retagging keeps creation order";
    c.SetActive(false);
    EXPECT_THAT(scene.FindAllWithTag("Star"), ElementsAre(&a, &b))
        << "only active entities are found";
    EXPECT_EQ(scene.Find("b"), &b);
    EXPECT_EQ(scene.Find("nobody"), nullptr);
    Entity& t = scene.CreateTemplate("tpl");
    t.Tag("Star");
    // The two are a and b: c is inactive and the template does not count.
    EXPECT_EQ(scene.FindAllWithTag("Star").size(), 2u) << "templates are never found";
}

// --- templates and copies

class Linker : public ComponentBase<Linker> {
public:
    void Created() override { ++created; }
    // These fields cover the kinds of reference a copy has to deal with: a child, an entity
    // outside the copied tree, the component itself, a component on a child, and a list mixing
    // both sides.
    EntityRef child;
    EntityRef outside;
    Ref<Linker> self;
    Ref<OnlyUpdate> childCounter;
    std::vector<EntityRef> list;
    int value = 0;
    int created = 0;
};

TEST(SceneTemplates, CopyIsDeepWithRemappedReferences) {
    Scene scene;
    Entity& outside = scene.CreateEntity("world");
    Entity& tpl = scene.CreateTemplate("Ship");
    tpl.Tag("EnemyShipRodic");
    // A child created under a template belongs to the template, so it is not live and tag searches
    // miss it.
    Entity& body = scene.CreateEntity("Body", &tpl);
    body.Tag("EnemyShip");
    body.LocalPosition({0, 1, 0});
    auto& counter = body.AddComponent<OnlyUpdate>();
    auto& link = tpl.AddComponent<Linker>();
    link.child = &body;
    link.outside = &outside;
    link.self = &link;
    link.childCounter = &counter;
    link.list = {&body, &outside};
    EXPECT_EQ(link.created, 0) << "templates are not live";
    EXPECT_EQ(scene.FindWithTag("EnemyShip"), nullptr);

    link.value = 7;  // code may change a template before copying it
    // Position and rotation apply to the root of the copy; children keep their local transforms.
    Entity& copy = scene.Instantiate(tpl, Vec3{2, 3, 0}, 90.0f);
    EXPECT_EQ(copy.Name(), "Ship(Clone)");
    ASSERT_EQ(copy.ChildCount(), 1u);
    Entity& copyBody = *copy.Child(0);
    EXPECT_EQ(copyBody.Name(), "Body");
    EXPECT_EQ(copyBody.Tag(), "EnemyShip");
    EXPECT_EQ(copy.Position(), (Vec3{2, 3, 0}));
    // The body's local (0, 1) turns by 90 degrees into (-1, 0), and adding (2, 3) gives (1, 3).
    EXPECT_NEAR(copyBody.Position().x, 1.0f, 1e-5f) << "child rotated with the 90-degree copy";
    EXPECT_NEAR(copyBody.Position().y, 3.0f, 1e-5f);

    auto* copyLink = copy.GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    EXPECT_EQ(copyLink->value, 7);
    // Exactly one call: the template was never live, so its count was copied as 0.
    EXPECT_EQ(copyLink->created, 1);
    // References that point inside the template are redirected to the matching object in the copy;
    // those pointing outside keep their target. Without this, copies would act on the template's
    // children.
    EXPECT_EQ(copyLink->child.Get(), &copyBody);
    EXPECT_EQ(copyLink->outside.Get(), &outside);
    EXPECT_EQ(copyLink->self.Get(), copyLink);
    EXPECT_EQ(copyLink->childCounter.Get(), copyBody.GetComponent<OnlyUpdate>());
    EXPECT_THAT(copyLink->list, ElementsAre(EntityRef(&copyBody), EntityRef(&outside)));
    EXPECT_EQ(link.child.Get(), &body) << "the template keeps its own references";

    EXPECT_THAT(scene.FindAllWithTag("EnemyShip"), ElementsAre(&copyBody));
    // A live entity can be copied just like a template, and its name gains another suffix.
    Entity& second = scene.Instantiate(copy);
    EXPECT_EQ(second.Name(), "Ship(Clone)(Clone)");
    EXPECT_EQ(scene.FindAllWithTag("EnemyShipRodic").back(), &second) << "the newest is last";
}

TEST(SceneTemplates, InactiveTemplateCopiesStayInactiveUntilActivated) {
    Scene scene;
    Recorder rec;
    Entity& tpl = scene.CreateTemplate("fx");
    // The inactive state is copied too, so the caller can set up a copy before its hooks run.
    tpl.SetActive(false);
    tpl.AddComponent<HookLog>(&rec, "fx");
    Entity& copy = scene.Instantiate(tpl);
    EXPECT_FALSE(copy.ActiveInHierarchy());
    EXPECT_TRUE(rec.events.empty());
    copy.SetActive(true);
    EXPECT_THAT(rec.events, ElementsAre("fx.Created", "fx.OnEnable"));
}

// --- transform

TEST(SceneTransform, WorldFollowsRotatedScaledParent) {
    Scene scene;
    Entity& parent = scene.CreateEntity("p");
    parent.Position({10, 0, 0});
    parent.Rotation(90);
    parent.LocalScale({2, 2, 1});
    Entity& child = scene.CreateEntity("c", &parent);
    child.LocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by (10, 0), which gives
    // (10, 2).
    EXPECT_NEAR(child.Position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(child.Position().y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.Rotation(), 90.0f);

    // Setting a world position solves for the local one: the offset from the parent is (-10, 0),
    // turned back by 90 degrees it is (0, 10), and divided by the scale it is (0, 5).
    child.Position({0, 0, 0});
    EXPECT_NEAR(child.LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.LocalPosition().y, 5.0f, 1e-5f);

    child.SetParent(nullptr);  // keeps the world transform
    EXPECT_NEAR(child.Position().x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.Rotation(), 90.0f);
    // With no parent left, its scale of 2 has to move into the child's own scale to keep the world
    // size.
    EXPECT_FLOAT_EQ(child.LocalScale().x, 2.0f);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

// Overrides no hooks; it only gives access to what the base class offers.
class Plain : public ComponentBase<Plain> {};

TEST(ComponentServices, EachAccessorReturnsTheSceneService) {
    Scene scene;
    SeededRandom random(1);
    ManualClock clock;
    MemoryStore store;
    FakeDevice device;
    scene.GetServices() = Services{&random, &clock, &store, &device};
    // Bound as const, so the test also requires the accessors to be callable on a const component.
    const auto& c = scene.CreateEntity("a").AddComponent<Plain>();
    // Addresses are compared because a component must reach the very object the scene was given,
    // not an equal one.
    EXPECT_EQ(&c.GetRandom(), &random);
    EXPECT_EQ(&c.GetClock(), &clock);
    EXPECT_EQ(&c.GetStore(), &store);
    EXPECT_EQ(&c.GetDevice(), &device);
}

TEST(ComponentServicesDeathTest, AMissingServiceStopsNamingTheServiceAndTheEntity) {
    // No services are set here, so each accessor finds nothing to return.
    Scene scene;
    const auto& c = scene.CreateEntity("Rocket").AddComponent<Plain>();
    // Each EXPECT_DEATH runs its call in a separate process and matches the error output, so four
    // fatal stops fit into one test.
    EXPECT_DEATH(c.GetStore(), "on 'Rocket' needs the scene's store");
    EXPECT_DEATH(c.GetRandom(), "on 'Rocket' needs the scene's random source");
    EXPECT_DEATH(c.GetClock(), "on 'Rocket' needs the scene's clock");
    EXPECT_DEATH(c.GetDevice(), "on 'Rocket' needs the scene's device services");
}

}  // namespace
}  // namespace kes
