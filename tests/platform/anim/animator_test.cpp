/*
 * Drives Animator and AnimatorController on real entities, with a headless driver supplying the
 * frames. The tests build a controller out of parameters, states with clips and transitions, add
 * an Animator for it to an entity, then set parameters or let time run and read back the state,
 * the normalised time or the pose. Setting a parameter changes its value at once, but a transition
 * acts in the next update, so the order of set, check and step matters. Entering a state applies
 * its first pose immediately. Bad references are counted through the captured log lines.
 */
#include "platform/anim/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/colorable.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "support/log_capture.h"

namespace kes {
namespace {

using test::LogCapture;

// A stand-in for anything that draws with a colour (an image, a sprite).
class Tint : public ComponentBase<Tint>, public Colorable {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    // Public, so a test can read what the animator wrote through SetColor without going through
    // the interface.
    Color color = Color::White();
};

// A clip with no tracks: it gives a state a length and a loop flag, so time and transitions can be
// tested without anything moving.
std::shared_ptr<const AnimationClip> Clip(std::string name, float length, bool loop = false) {
    return std::make_shared<const AnimationClip>(std::move(name), length, loop);
}

// Members initialise in declaration order, so scene has to stay first: driver and root are both
// made from it, and it is destroyed last.
struct Rig {
    Scene scene;
    HeadlessDriver driver{scene};
    Entity& root = scene.CreateEntity("root");
};

TEST(AnimatorParameters, DefaultsThenSetAndGetPerType) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("grounded", true).AddInteger("lives", 3).AddFloat("speed", 1.5f);
    // The first state added is the default one, entered when the animator is enabled.
    controller->AddState("Idle", Clip("idle", 1));
    Rig rig;
    Animator& a = rig.root.AddComponent<Animator>(controller);

    EXPECT_TRUE(a.GetBool("grounded"));
    EXPECT_EQ(a.GetInteger("lives"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1.5f);

    a.SetBool("grounded", false);
    a.SetInteger("lives", -2);
    a.SetFloat("speed", 0.25f);
    EXPECT_FALSE(a.GetBool("grounded"));
    EXPECT_EQ(a.GetInteger("lives"), -2);
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 0.25f);
}

// The controller has no states at all; parameters have to work without one.
TEST(AnimatorParameters, UnknownNamesWrongTypesAndNonFiniteValuesAreLoggedAndIgnored) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddInteger("lives", 3).AddFloat("speed", 1);
    Rig rig;
    Animator& a = rig.root.AddComponent<Animator>(controller);
    LogCapture log;

    a.SetBool("lives", true);    // wrong type
    a.SetInteger("missing", 1);  // unknown
    a.SetFloat("speed", NAN);    // not finite
    EXPECT_EQ(a.GetInteger("lives"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1);
    // Reading an unknown name is also refused: it yields false and logs a line of its own.
    EXPECT_FALSE(a.GetBool("missing"));
    // Three refused sets plus the unknown read above make four; the two reads with the right name
    // and type add nothing.
    EXPECT_EQ(log.lines.size(), 4u);
}

// One condition with two ways to set its parameter: makeFalse leaves the condition unmet, makeTrue
// meets it.
struct TransitionCase {
    const char* name;
    AnimCondition condition;
    std::function<void(Animator&)> makeFalse;
    std::function<void(Animator&)> makeTrue;
};

TEST(AnimatorTransitions, FireOnTheirConditionAndNotOtherwise) {
    // The comparison cases use the limit itself as the false value, which pins them as strict:
    // "int >" with limit 2 must stay put at 2 and fire at 3.
    const TransitionCase cases[] = {
        {"bool", AnimCondition::BoolIs("b", true), [](Animator& a) { a.SetBool("b", false); },
         [](Animator& a) { a.SetBool("b", true); }},
        {"bool false", AnimCondition::BoolIs("b", false), [](Animator& a) { a.SetBool("b", true); },
         [](Animator& a) { a.SetBool("b", false); }},
        {"int ==", AnimCondition::IntEquals("i", 3), [](Animator& a) { a.SetInteger("i", 4); },
         [](Animator& a) { a.SetInteger("i", 3); }},
        {"int !=", AnimCondition::IntNotEqual("i", 0), [](Animator& a) { a.SetInteger("i", 0); },
         [](Animator& a) { a.SetInteger("i", -1); }},
        {"int >", AnimCondition::IntGreater("i", 2), [](Animator& a) { a.SetInteger("i", 2); },
         [](Animator& a) { a.SetInteger("i", 3); }},
        {"int <", AnimCondition::IntLess("i", 0), [](Animator& a) { a.SetInteger("i", 0); },
         [](Animator& a) { a.SetInteger("i", -1); }},
        {"float >", AnimCondition::FloatGreater("f", 0.5f),
         [](Animator& a) { a.SetFloat("f", 0.5f); }, [](Animator& a) { a.SetFloat("f", 0.51f); }},
        {"float <", AnimCondition::FloatLess("f", -1), [](Animator& a) { a.SetFloat("f", -1); },
         [](Animator& a) { a.SetFloat("f", -1.5f); }},
        {"trigger", AnimCondition::Triggered("t"), [](Animator& a) { a.ResetTrigger("t"); },
         [](Animator& a) { a.SetTrigger("t"); }},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<AnimatorController>();
        // Every case declares all four parameters, so whichever one its condition names exists
        // with the right type.
        controller->AddBool("b").AddInteger("i").AddFloat("f").AddTrigger("t");
        controller->AddState("Idle", Clip("idle", 1, true)).AddState("Next", Clip("next", 1, true));
        controller->AddTransition("Idle", "Next", {c.condition});
        Rig rig;
        Animator& a = rig.root.AddComponent<Animator>(controller);
        EXPECT_TRUE(a.IsInState("Idle"));

        // Must come before the first step: b starts false, so the "bool false" condition already
        // holds here and would fire in the first update.
        c.makeFalse(a);
        rig.driver.Step(3);
        EXPECT_EQ(a.CurrentStateName(), "Idle");
        c.makeTrue(a);
        EXPECT_EQ(a.CurrentStateName(), "Idle") << "parameters act in the next Update";
        rig.driver.Step(1);
        EXPECT_EQ(a.CurrentStateName(), "Next");
        // The update that takes the transition does not also advance the new state, so Next is
        // still at its start.
        EXPECT_FLOAT_EQ(a.NormalisedTime(), 0);
    }
}

TEST(AnimatorTransitions, TriggerIsSpentAndAnyStateSkipsItsOwnTarget) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("hit").AddBool("dead");
    controller->AddState("Idle", Clip("idle", 1, true))
        .AddState("Hurt", Clip("hurt", 0.2f))
        .AddState("Dead", Clip("dead", 1, true));
    controller->AddTransition("Idle", "Hurt", {AnimCondition::Triggered("hit")});
    // With no conditions, the exit time alone decides: Hurt returns to Idle once its 0.2 s clip
    // has played through.
    controller->AddTransition("Hurt", "Idle", {}, 1.0f);
    controller->AddAnyStateTransition("Dead", {AnimCondition::BoolIs("dead", true)});
    Rig rig;
    Animator& a = rig.root.AddComponent<Animator>(controller);

    a.SetTrigger("hit");
    rig.driver.Step(1);
    EXPECT_TRUE(a.IsInState("Hurt"));
    // Long enough for Hurt to end and Idle to run on for some frames; a trigger still set would
    // send Idle back to Hurt.
    rig.driver.RunFor(0.5);
    EXPECT_TRUE(a.IsInState("Idle")) << "one SetTrigger fires one transition";

    a.SetBool("dead", true);
    // The condition stays true while in Dead. Were the transition taken again in each update, the
    // time would keep returning to 0 and never pass 0.1.
    rig.driver.Step(10);
    EXPECT_TRUE(a.IsInState("Dead"));
    EXPECT_GT(a.NormalisedTime(), 0.1f)
        << "an any-state transition does not restart its own target";
}

TEST(AnimatorTransitions, ExitTimeWaitsForTheNormalisedTime) {
    auto controller = std::make_shared<AnimatorController>();
    // True from the start, so the exit time is the only thing holding the transition back.
    controller->AddBool("go", true);
    controller->AddState("Intro", Clip("intro", 0.5f)).AddState("Loop", Clip("loop", 1, true));
    controller->AddTransition("Intro", "Loop", {AnimCondition::BoolIs("go", true)}, 1.0f);
    Rig rig;
    Animator& a = rig.root.AddComponent<Animator>(controller);

    rig.driver.RunFor(0.45);
    EXPECT_TRUE(a.IsInState("Intro")) << "condition holds, exit time not yet";
    // Normalised time is a fraction of the clip's length: 0.45 s of 0.5 s is 0.9.
    EXPECT_NEAR(a.NormalisedTime(), 0.9f, 1e-3f);
    rig.driver.RunFor(0.1);
    EXPECT_TRUE(a.IsInState("Loop"));
}

TEST(AnimatorStates, PlayRestartsFromTheStartAndEnableEntersTheDefault) {
    auto clip = std::make_shared<AnimationClip>("move", 1.0f);
    // Ten units in one second, so the x position reads as time: 5 after 0.5 s, and 2.5 at 0.25 s
    // after the restart.
    clip->AddPositionTrack("", {{0, {0, 0}}, {1, {10, 0}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Move", clip).AddState("Other", Clip("other", 1));
    Rig rig;
    Animator& a = rig.root.AddComponent<Animator>(controller);

    rig.driver.RunFor(0.5);
    EXPECT_NEAR(rig.root.LocalPosition().x, 5, 1e-3f);
    a.Play("Move");
    EXPECT_FLOAT_EQ(a.NormalisedTime(), 0);
    EXPECT_FLOAT_EQ(rig.root.LocalPosition().x, 0) << "the first pose is applied at once";
    rig.driver.RunFor(0.25);
    EXPECT_NEAR(rig.root.LocalPosition().x, 2.5f, 1e-3f);

    // Leaves the default state first, so that finding Move after the entity is switched off and on
    // proves it was entered anew.
    a.Play("Other");
    rig.root.SetActive(false);
    rig.root.SetActive(true);
    EXPECT_TRUE(a.IsInState("Move")) << "enabling enters the default state";
    EXPECT_FLOAT_EQ(a.NormalisedTime(), 0);

    LogCapture log;
    // An unknown state is logged, and the current one keeps playing.
    a.Play("Missing");
    EXPECT_TRUE(a.IsInState("Move"));
    EXPECT_EQ(log.lines.size(), 1u);
}

// Set to resume, an animator woken after time asleep shows the pose it would have had playing
// on, the same as one that never slept, also across a change of speed; its transitions wait for
// its next update.
TEST(AnimatorStates, AResumingAnimatorWakesWhereItWouldHavePlayedTo) {
    // Ten units a second, and long enough that neither animator reaches the end, where the held
    // pose would hide a difference in time.
    auto clip = std::make_shared<AnimationClip>("move", 4.0f);
    clip->AddPositionTrack("", {{0, {0, 0}}, {4, {40, 0}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("Stop");
    controller->AddState("Move", clip).AddState("Still", Clip("still", 1));
    controller->AddTransition("Move", "Still", {AnimCondition::BoolIs("Stop", true)});
    Rig rig;
    Entity& awake = rig.scene.CreateEntity("awake");
    Animator& sleeper = rig.root.AddComponent<Animator>(controller);
    Animator& never = awake.AddComponent<Animator>(controller);
    sleeper.Resumes(true);
    never.Resumes(true);

    rig.driver.RunFor(0.5);
    rig.root.SetActive(false);
    rig.driver.RunFor(0.75);
    // Changed in mid-sleep: the 0.75 s already slept must count at speed 1 and only the next 0.5 s
    // at speed 2. Clip time is then 0.5 + 0.75 + 1.0 = 2.25 s, x about 22.5. Losing the sleep
    // would give 5, and ignoring the new speed 17.5, both under the 20 checked below.
    sleeper.Speed(2);
    never.Speed(2);
    rig.driver.RunFor(0.5);
    // Set while asleep, and only on the sleeper: waking must still show Move, and the other
    // animator stays in Move for comparison.
    sleeper.SetBool("Stop", true);
    rig.root.SetActive(true);
    EXPECT_TRUE(sleeper.IsInState("Move"));
    EXPECT_FLOAT_EQ(sleeper.NormalisedTime(), never.NormalisedTime());
    // Compared exactly, not nearly: catching up has to give the very position that playing on
    // gave.
    EXPECT_EQ(rig.root.LocalPosition().x, awake.LocalPosition().x);
    EXPECT_GT(rig.root.LocalPosition().x, 20);
    rig.driver.Step();
    EXPECT_TRUE(sleeper.IsInState("Still"));
}

TEST(AnimatorTracks, DrivePositionScaleColourAndActiveOfChildren) {
    Rig rig;
    Entity& panel = rig.scene.CreateEntity("Panel", &rig.root);
    Entity& title = rig.scene.CreateEntity("Title", &panel);
    Entity& badge = rig.scene.CreateEntity("Badge", &rig.root);
    Tint& tint = title.AddComponent<Tint>();

    auto clip = std::make_shared<AnimationClip>("show", 1.0f);
    // Paths start at the animator's own entity: "" is root itself and "Panel/Title" its
    // grandchild. Two tracks write Title's colour; the colour keys keep alpha at 1, so the fade
    // expected below comes from the alpha track.
    clip->AddPositionTrack("", {{0, {0, 0}}, {1, {4, -2}}})
        .AddScaleTrack("Panel", {{0.5f, {1, 1, 1}}, {1, {3, 3, 1}}})
        .AddColorTrack("Panel/Title", {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}})
        .AddAlphaTrack("Panel/Title", {{0, 1}, {1, 0}})
        .AddActiveTrack("Badge", {{0, false}, {0.5f, true}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Show", clip);
    Animator& a = rig.root.AddComponent<Animator>(controller);
    EXPECT_FALSE(badge.ActiveSelf()) << "pose at time 0 applied on enable";

    struct Expect {
        double time;
        Vec3 position;
        float scale;
        Color color;
        bool badgeActive;
    };
    // Values between keys are linear, and a track holds its first key until that key's time. Scale
    // starts at 0.5 s, so it is still 1 at 0.25 s and halfway from 1 to 3, so 2, at 0.75 s. Active
    // does not blend; it switches at its key.
    const Expect table[] = {
        {0.25, {1, -0.5f}, 1, {0.75f, 0, 0.25f, 0.75f}, false},
        {0.75, {3, -1.5f}, 2, {0.25f, 0, 0.75f, 0.25f}, true},
        {1.5, {4, -2}, 3, {0, 0, 1, 0}, true},  // held at the end: not looping
    };
    double now = 0;
    for (const Expect& e : table) {
        SCOPED_TRACE(e.time);
        // The table's times count from the start, so each row runs just the difference from the
        // row before.
        rig.driver.RunFor(e.time - now);
        now = e.time;
        EXPECT_NEAR(rig.root.LocalPosition().x, e.position.x, 1e-3f);
        EXPECT_NEAR(rig.root.LocalPosition().y, e.position.y, 1e-3f);
        EXPECT_NEAR(panel.LocalScale().x, e.scale, 1e-3f);
        EXPECT_NEAR(tint.color.r, e.color.r, 1e-3f);
        EXPECT_NEAR(tint.color.b, e.color.b, 1e-3f);
        EXPECT_NEAR(tint.color.a, e.color.a, 1e-3f);
        EXPECT_EQ(badge.ActiveSelf(), e.badgeActive);
    }
    // On a clip that does not loop, normalised time goes on past 1 (about 1.5 here) while the pose
    // stays at the last key.
    EXPECT_GT(a.NormalisedTime(), 1.4f);
}

TEST(AnimatorTracks, LoopingClipWrapsAndMissingTargetsAreLoggedOnce) {
    Rig rig;
    auto clip = std::make_shared<AnimationClip>("spin", 1.0f, true);
    clip->AddScaleTrack("", {{0, {1, 1, 1}}, {1, {2, 2, 2}}})
        .AddPositionTrack("Nope", {{0, {1, 1}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Spin", clip);
    // Starts before the animator is added, so a line logged while it is being added counts too.
    LogCapture log;
    rig.root.AddComponent<Animator>(controller);
    rig.driver.RunFor(1.25);
    // 1.25 s wraps to 0.25 s into the second round, a quarter of the way from 1 to 2. The track
    // without a target does not stop this one.
    EXPECT_NEAR(rig.root.LocalScale().x, 1.25f, 1e-3f);
    // One line for the whole run, not one for each frame.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AnimatorTemplates, InstantiateCopiesParametersAndSharesTheController) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddBool("open").AddInteger("level", 1);
    controller->AddState("Closed", Clip("closed", 1)).AddState("Open", Clip("open", 1));
    controller->AddTransition("Closed", "Open", {AnimCondition::BoolIs("open", true)});
    Scene scene;
    HeadlessDriver driver(scene);
    Entity& prefab = scene.CreateTemplate("Door");
    Animator& original = prefab.AddComponent<Animator>(controller);
    // Set on the template, away from the controller's defaults, so the copy can only have got
    // these values from the template's animator.
    original.SetBool("open", true);
    original.SetInteger("level", 7);

    Entity& copy = scene.Instantiate(prefab);
    Animator* a = copy.GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Controller(), original.Controller());
    EXPECT_TRUE(a->GetBool("open"));
    EXPECT_EQ(a->GetInteger("level"), 7);
    // The copy starts in the default state although "open" came over as true; the transition waits
    // for the first step.
    EXPECT_TRUE(a->IsInState("Closed"));
    driver.Step(1);
    EXPECT_TRUE(a->IsInState("Open"));

    a->SetInteger("level", 9);
    EXPECT_EQ(original.GetInteger("level"), 7) << "values are per instance";
}

TEST(AnimatorController, BadReferencesAreLoggedOnceAndNeverFire) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("f");
    controller->AddState("A", Clip("a", 1)).AddState("B", Clip("b", 1));
    controller->AddTransition("A", "Nowhere", {});
    // f starts at 0, so a check that ignored the type would find this condition met and go to B.
    controller->AddTransition("A", "B", {AnimCondition::IntEquals("f", 0)});  // wrong type
    // An unknown bool reads as false, which would satisfy this condition; the transition must be
    // dropped, not judged on that value.
    controller->AddTransition("A", "B", {AnimCondition::BoolIs("missing", false)});
    Rig rig;
    // Starts after the controller is built, so the lines counted come from adding and running the
    // animator.
    LogCapture log;
    Animator& a = rig.root.AddComponent<Animator>(controller);
    rig.driver.Step(5);
    EXPECT_TRUE(a.IsInState("A"));
    // One line for each bad transition, still three after five updates.
    EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
}  // namespace kes
