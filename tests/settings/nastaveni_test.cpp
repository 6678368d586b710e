/*
 * Drives the settings component through a headless scene and checks what a player would notice:
 * saved switches, icons, sounds, vibration, music fades and the settings panel. Each test builds
 * its own Rig, presets the store or the device if it needs to, and then calls Begin(), because the
 * saved values are read on the first frame. After that it calls the component's methods directly
 * and moves time on with the driver, so fades and delays pass in simulated seconds. Results are
 * read back from the store, the fake device, the audio sources and the animator.
 */
#include "settings/nastaveni.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "content/audio/game_sounds.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/picture.h"
#include "platform/scene/entity.h"
#include "platform/scene/reduced_motion.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/fake_device.h"

namespace kes {
namespace {

using Icons = std::array<std::shared_ptr<Sprite>, 2>;

// The order is fixed: index 0 is the "on" icon and index 1 the "off" icon. Every call makes new
// sprites, so tests can tell icons apart by address alone.
Icons MakeIcons(const std::string& name) {
    auto on = std::make_shared<Sprite>(std::make_shared<Picture>(4, 4, name + " on"));
    auto off = std::make_shared<Sprite>(std::make_shared<Picture>(4, 4, name + " off"));
    return {on, off};
}

// The settings component on a manager as the game wires it: three sources, three switches
// with their icons, and the panel's animator. Nothing runs until Begin().
struct Rig {
    // Members are built in the order written and later ones use earlier ones: the driver and the
    // entities need the scene, the speakers need the manager. The store and the device come before
    // the scene, so they are destroyed after it and its pointers to them hold to the end.
    MemoryStore store;
    FakeDevice device;
    Scene scene;
    HeadlessDriver driver{scene};
    Entity& manager = scene.CreateEntity("GameManager");
    Nastaveni& n = manager.AddComponent<Nastaveni>();
    Entity& speakers = scene.CreateEntity("Zvuky", &manager);
    AudioSource& effects = speakers.AddComponent<AudioSource>();
    AudioSource& engine = speakers.AddComponent<AudioSource>();
    AudioSource& music = speakers.AddComponent<AudioSource>();
    Animator& panel = scene.CreateEntity("Panel").AddComponent<Animator>(PanelController());

    Rig() {
        // The component already exists here, but no frame has run, so its start hook will find
        // these services in place.
        scene.GetServices() = Services{nullptr, nullptr, &store, &device};
        // The clips come after PlayOnAwake(false): a source made with its clip starts at once.
        for (AudioSource* s : {&effects, &engine, &music}) s->PlayOnAwake(false);
        engine.Clip(sounds::Engine());
        music.Clip(sounds::Music());
        engine.Loop(true);
        music.Loop(true);
        // Silence is the starting point for the fades: a fade-in has to climb from 0, and a fade
        // that ends at once has to leave 0 behind.
        music.Volume(0);
        n.zvuky = sounds::Effects();
        n.zdrojZvuku = &effects;
        n.motory = &engine;
        n.zvukPozadi = &music;
        n.animace = &panel;
        n.zvukImg = MakeIcons("sound");
        n.vibraceImg = MakeIcons("vibration");
        n.hudbaImg = MakeIcons("music");
        n.zvukTlacitko = &Switch("SoundSwitch");
        n.vibraceTlacitko = &Switch("VibrationSwitch");
        n.hudbaTlacitko = &Switch("MusicSwitch");
        n.pohybImg = MakeIcons("motion");
        n.zrcadleniImg = MakeIcons("mirror");
        n.pohybTlacitko = &Switch("MotionSwitch");
        n.zrcadleniTlacitko = &Switch("MirrorSwitch");
    }

    // The panel test finds the animator in "Hidden" after the first frame, and looks up all three
    // states by these exact names.
    static std::shared_ptr<const AnimatorController> PanelController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Hidden", nullptr)
            .AddState("SettingsOpen", nullptr)
            .AddState("SettingsClose", nullptr);
        return c;
    }
    // The image sits on the same entity as the button because Icon() looks for it there.
    Button& Switch(const char* name) {
        Entity& e = scene.CreateEntity(name);
        e.AddComponent<Image>();
        return e.AddComponent<Button>();
    }
    // The first frame: the start hook reads the saved switches.
    void Begin() { driver.Step(); }
    // Returns a bare address for comparing with the icon arrays, which share ownership of the
    // sprites and so keep them alive.
    const Sprite* Icon(const Ref<Button>& button) {
        return button.Get()->GetEntity().GetComponent<Image>()->GetSprite().get();
    }
    // Music playing at its full 0.2, as after a round's start.
    void MusicUp() {
        // The fade is still on its way at 2.5 seconds and done by 5.1, hence the wait. A failed
        // ASSERT here leaves only this helper; the calling test carries on.
        n.StartRoutine(n.NastavZvuk(true));
        driver.RunFor(5.1);
        ASSERT_TRUE(music.IsPlaying());
        ASSERT_NEAR(music.Volume(), 0.2f, 1e-3f);
    }
};

// One of the three switches, seen from the outside.
struct SwitchCase {
    const char* key;
    // True means switched off, so the flag matches a saved 1 and icon index 1.
    bool Nastaveni::*off;
    void (Nastaveni::*toggle)();
    Ref<Button> Nastaveni::*button;
    Icons Nastaveni::*icons;
};
// The motion and mirror switches are not in this table because their flags run the other way: true
// means on and goes with icon 0.
const SwitchCase kSwitches[] = {
    {"Zvuk", &Nastaveni::zvuk, &Nastaveni::Zvuk, &Nastaveni::zvukTlacitko, &Nastaveni::zvukImg},
    {"Vibrace", &Nastaveni::vibrace, &Nastaveni::Vibrace, &Nastaveni::vibraceTlacitko,
     &Nastaveni::vibraceImg},
    {"Hudba", &Nastaveni::hudba, &Nastaveni::Hudba, &Nastaveni::hudbaTlacitko,
     &Nastaveni::hudbaImg},
};

TEST(NastaveniSwitches, OnlyASavedOneMeansOff) {
    // Absent, 0, 2 and -1 must all read as on. A saved 2, for example, leaves the flag false and
    // shows icon 0.
    const std::optional<int> kSaved[] = {std::nullopt, 0, 1, 2, -1};
    for (const SwitchCase& sw : kSwitches)
        for (std::optional<int> saved : kSaved) {
            SCOPED_TRACE(std::string(sw.key) + " saved " +
                         (saved ? std::to_string(*saved) : std::string("absent")));
            Rig rig;
            if (saved) rig.store.SetInt(sw.key, *saved);
            EXPECT_TRUE(rig.n.*sw.off) << "everything is off until the saved values are read";
            rig.Begin();
            // An empty optional never equals 1, so the absent case falls on the "on" side without
            // a check of its own.
            const bool off = saved == 1;
            EXPECT_EQ(rig.n.*sw.off, off);
            EXPECT_EQ(rig.Icon(rig.n.*sw.button), ((rig.n.*sw.icons)[off ? 1 : 0]).get());
        }
}

TEST(NastaveniSwitches, EachToggleSavesAndShowsItsIconAndLeavesTheOthers) {
    for (const SwitchCase& sw : kSwitches) {
        SCOPED_TRACE(sw.key);
        Rig rig;
        rig.Begin();
        const Icons& icons = rig.n.*sw.icons;

        (rig.n.*sw.toggle)();
        // Nothing was saved, so the switch began as on and the first toggle turns it off.
        EXPECT_TRUE(rig.n.*sw.off);
        EXPECT_EQ(rig.store.GetInt(sw.key), 1);
        EXPECT_EQ(rig.Icon(rig.n.*sw.button), icons[1].get());
        for (const SwitchCase& other : kSwitches) {
            if (&other == &sw) continue;
            EXPECT_FALSE(rig.n.*other.off) << other.key;
        }

        (rig.n.*sw.toggle)();
        EXPECT_FALSE(rig.n.*sw.off);
        // Switching back on writes 0 and does not merely clear the flag, so the choice survives
        // the next start.
        EXPECT_EQ(rig.store.GetInt(sw.key), 0);
        EXPECT_EQ(rig.Icon(rig.n.*sw.button), icons[0].get());
    }
}

// The player's own choice, once made, outweighs the platform's preference either way; a value
// that is neither choice counts as never made.
TEST(NastaveniReducedMotion, FollowsThePlatformUntilThePlayerChooses) {
    struct Case {
        // 1 is the choice "on" and 2 the choice "off"; any other number, or none, leaves the
        // decision to the platform.
        std::optional<int> saved;
        bool platformPrefers;
        bool on;
    };
    // With the platform preferring reduced motion, a saved 7 gives on because it is no choice,
    // while a saved 2 gives off. With no such preference, a saved 1 still gives on.
    const Case kCases[] = {
        {std::nullopt, false, false}, {std::nullopt, true, true}, {0, true, true},  {7, true, true},
        {-1, false, false},           {1, false, true},           {2, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE((c.saved ? std::to_string(*c.saved) : std::string("absent")) +
                     (c.platformPrefers ? ", platform prefers" : ""));
        Rig rig;
        if (c.saved) rig.store.SetInt("OmezitPohyb", *c.saved);
        rig.device.SetPrefersReducedMotion(c.platformPrefers);
        rig.Begin();
        EXPECT_EQ(rig.n.omezitPohyb, c.on);
        // The component's flag, the scene and the device must agree, since each is read
        // separately.
        EXPECT_EQ(ReducedMotion::IsOn(rig.scene), c.on);
        EXPECT_EQ(rig.device.MotionReduced(), c.on);
        EXPECT_EQ(rig.Icon(rig.n.pohybTlacitko), rig.n.pohybImg[c.on ? 0 : 1].get());
    }
}

TEST(NastaveniReducedMotion, TheTogglesSaveTheChoiceAndHandItOn) {
    Rig rig;
    // Reduced motion therefore starts on with nothing saved, and the first toggle turns it off.
    rig.device.SetPrefersReducedMotion(true);
    rig.Begin();
    rig.n.OmezitPohyb();
    // Off is stored as 2 because a 0 would count as no choice, and the platform's preference would
    // switch it on again at the next start.
    EXPECT_EQ(rig.store.GetInt("OmezitPohyb"), 2)
        << "off, as chosen: the platform no longer decides";
    EXPECT_FALSE(ReducedMotion::IsOn(rig.scene));
    EXPECT_FALSE(rig.device.MotionReduced());
    rig.n.OmezitPohyb();
    EXPECT_EQ(rig.store.GetInt("OmezitPohyb"), 1);
    EXPECT_TRUE(rig.device.MotionReduced());
    EXPECT_FALSE(rig.n.zrcadlit) << "the other switches are left alone";

    rig.n.Zrcadlit();
    EXPECT_TRUE(rig.n.zrcadlit);
    // Mirroring saves plain 1 and 0; it needs no third value to tell "off" from "never chosen".
    EXPECT_EQ(rig.store.GetInt("Zrcadlit"), 1);
    EXPECT_EQ(rig.Icon(rig.n.zrcadleniTlacitko), rig.n.zrcadleniImg[0].get());
    rig.n.Zrcadlit();
    EXPECT_EQ(rig.store.GetInt("Zrcadlit"), 0);
    EXPECT_EQ(rig.Icon(rig.n.zrcadleniTlacitko), rig.n.zrcadleniImg[1].get());
    EXPECT_TRUE(rig.n.omezitPohyb);
}

TEST(NastaveniEffects, ANewEffectCutsTheOneStillPlaying) {
    Rig rig;
    rig.Begin();
    rig.n.ZvukovyEfekt(6);
    rig.driver.RunFor(0.2);
    ASSERT_TRUE(rig.effects.IsPlaying());
    EXPECT_EQ(rig.effects.Clip(), sounds::Effects()[6]);

    rig.n.ZvukovyEfekt(3);
    EXPECT_EQ(rig.effects.Clip(), sounds::Effects()[3]);
    EXPECT_TRUE(rig.effects.IsPlaying());
    // No frame has run since the call, so the position must be exactly 0, not just small.
    EXPECT_EQ(rig.effects.TimeSamples(), 0) << "the new effect plays from its start";
}

TEST(NastaveniEffects, SoundOffSilencesEffectsAndTheEngineStart) {
    Rig rig;
    rig.store.SetInt("Zvuk", 1);
    rig.Begin();
    rig.n.ZvukovyEfekt(4);
    rig.n.ZvukovyEfektMotoru();
    EXPECT_FALSE(rig.effects.IsPlaying());
    // The clip is still null, so the effect was never even loaded into the source.
    EXPECT_EQ(rig.effects.Clip(), nullptr);
    EXPECT_FALSE(rig.engine.IsPlaying());
}

TEST(NastaveniEffects, EngineStopsWhateverTheSwitchAndOutlivesSwitchingSoundOff) {
    Rig rig;
    rig.Begin();
    rig.n.ZvukovyEfektMotoru();
    ASSERT_TRUE(rig.engine.IsPlaying());

    rig.n.Zvuk();
    rig.driver.RunFor(2.0);
    EXPECT_TRUE(rig.engine.IsPlaying()) << "the flight under way keeps its engine";

    // Sound is off by now, yet the stop must still work: the engine loops and would otherwise run
    // on. A second stop changes nothing.
    rig.n.StopniZvukovyEfektMotoru();
    EXPECT_FALSE(rig.engine.IsPlaying());
    rig.n.StopniZvukovyEfektMotoru();
    EXPECT_FALSE(rig.engine.IsPlaying());
}

TEST(NastaveniVibration, VibratesOnlyWhenSwitchedOn) {
    for (bool off : {false, true}) {
        SCOPED_TRACE(off ? "off" : "on");
        Rig rig;
        if (off) rig.store.SetInt("Vibrace", 1);
        // The vibration flag starts as "off" until the first frame, so this call does nothing in
        // both passes.
        rig.n.Vibruj();
        EXPECT_EQ(rig.device.Vibrations(), 0) << "nothing vibrates before the saved value is read";
        rig.Begin();
        rig.n.Vibruj();
        EXPECT_EQ(rig.device.Vibrations(), off ? 0 : 1);
    }
}

TEST(NastaveniMusic, FadeInReachesTheMusicVolumeAndFadeOutStops) {
    Rig rig;
    rig.Begin();
    rig.n.StartRoutine(rig.n.NastavZvuk(true));
    // No frame has passed yet: the fade starts the source as soon as the routine is started.
    EXPECT_TRUE(rig.music.IsPlaying());
    rig.driver.RunFor(2.5);
    const float midway = rig.music.Volume();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.2f);
    rig.driver.RunFor(2.6);
    EXPECT_NEAR(rig.music.Volume(), 0.2f, 1e-3f);
    EXPECT_TRUE(rig.music.IsPlaying());

    rig.n.StartRoutine(rig.n.NastavZvuk(false));
    rig.driver.RunFor(2.0);
    EXPECT_TRUE(rig.music.IsPlaying()) << "still fading";
    EXPECT_GT(rig.music.Volume(), 0.0f);
    // 2.0 and 3.1 seconds make 5.1, enough for the whole fade.
    rig.driver.RunFor(3.1);
    EXPECT_EQ(rig.music.Volume(), 0.0f);
    EXPECT_FALSE(rig.music.IsPlaying());
    // This fade ends in a stop, unlike NastavPauzuZvuku, which ends in a pause and keeps the
    // position.
    EXPECT_FALSE(rig.music.IsPaused());
}

TEST(NastaveniMusic, PauseFadeEndsInPauseAndResumeFadesBackUp) {
    Rig rig;
    rig.Begin();
    rig.MusicUp();

    rig.n.StartRoutine(rig.n.NastavPauzuZvuku(true));
    rig.driver.RunFor(5.1);
    EXPECT_EQ(rig.music.Volume(), 0.0f);
    EXPECT_TRUE(rig.music.IsPaused());
    // The position must stand still over the next second, which silence alone would not prove.
    const int64_t heldAt = rig.music.TimeSamples();
    rig.driver.RunFor(1.0);
    EXPECT_EQ(rig.music.TimeSamples(), heldAt);

    rig.n.StartRoutine(rig.n.NastavPauzuZvuku(false));
    EXPECT_TRUE(rig.music.IsPlaying());
    rig.driver.RunFor(5.1);
    EXPECT_NEAR(rig.music.Volume(), 0.2f, 1e-3f);
    // The music loops, so this comparison needs a clip that does not wrap round in the 5.1 seconds
    // after the resume.
    EXPECT_GT(rig.music.TimeSamples(), heldAt) << "resumed where it paused, not restarted";
}

// The window slows to 20 frames a second on a still screen such as game over; a fade stepped by
// frames must still end on silence there, or the music plays on unheard and a continue resumes
// it from later than where it stopped.
TEST(NastaveniMusic, PauseFadeEndsInPauseAtTwentyFramesASecond) {
    Rig rig;
    rig.Begin();
    rig.MusicUp();
    // A second driver on the same scene, with steps of 0.05 seconds; the rig's own driver is not
    // used again in this test.
    HeadlessDriver slow(rig.scene, 1.0 / 20);
    rig.n.StartRoutine(rig.n.NastavPauzuZvuku(true));
    slow.RunFor(5.2);
    EXPECT_EQ(rig.music.Volume(), 0.0f);
    EXPECT_TRUE(rig.music.IsPaused());

    // A continue two seconds into the next fade-out: the music comes back and stays.
    rig.n.StartRoutine(rig.n.NastavPauzuZvuku(false));
    slow.RunFor(5.2);
    rig.n.StartRoutine(rig.n.NastavPauzuZvuku(true));
    slow.RunFor(2.0);
    // The fade-out has about three seconds left when this fade-in starts. Six seconds runs well
    // past its end, so an old fade still at work would have paused the music by then.
    rig.n.StartRoutine(rig.n.NastavPauzuZvuku(false));
    slow.RunFor(6.0);
    EXPECT_FALSE(rig.music.IsPaused());
    EXPECT_TRUE(rig.music.IsPlaying());
    EXPECT_GT(rig.music.Volume(), 0.1f);
}

TEST(NastaveniMusic, AFadeStartedBeforeTheSavedValuesAreReadEndsAtOnce) {
    Rig rig;
    // The music flag still says "off" here, so the routine ends at once. Reading the saved value
    // later turns the flag on but does not bring the fade back.
    rig.n.StartRoutine(rig.n.NastavZvuk(true));
    rig.Begin();
    ASSERT_FALSE(rig.n.hudba);
    rig.driver.RunFor(1.0);
    EXPECT_FALSE(rig.music.IsPlaying());
    EXPECT_EQ(rig.music.Volume(), 0.0f);
}

TEST(NastaveniMusic, SwitchingMusicOffDuringARoundLeavesItPlaying) {
    Rig rig;
    rig.Begin();
    rig.MusicUp();
    rig.n.Hudba();
    // With music switched off neither kind of fade touches the source, so it keeps both its volume
    // and its playing state.
    rig.n.StartRoutine(rig.n.NastavPauzuZvuku(true));
    rig.n.StartRoutine(rig.n.NastavZvuk(false));
    rig.driver.RunFor(5.1);
    EXPECT_TRUE(rig.music.IsPlaying());
    EXPECT_FALSE(rig.music.IsPaused());
    EXPECT_NEAR(rig.music.Volume(), 0.2f, 1e-3f);
}

TEST(NastaveniPanel, OpensThenClosesAndIgnoresPressesWithinAThirdOfASecond) {
    Rig rig;
    rig.Begin();
    ASSERT_TRUE(rig.panel.IsInState("Hidden"));

    rig.n.Otevrit();
    EXPECT_TRUE(rig.panel.IsInState("SettingsOpen"));
    rig.driver.RunFor(0.25);
    rig.n.Otevrit();
    EXPECT_TRUE(rig.panel.IsInState("SettingsOpen")) << "a second press this soon is ignored";
    EXPECT_FALSE(rig.n.otevrit);

    // 0.25 and 0.1 make 0.35 seconds since the press that opened the panel, just over a third.
    // Only 0.1 has passed since the ignored press, so an ignored press must not restart the wait.
    rig.driver.RunFor(0.1);
    rig.n.Otevrit();
    EXPECT_TRUE(rig.panel.IsInState("SettingsClose"));
    // Closing starts the same wait as opening, so the next press also needs 0.35 seconds.
    rig.driver.RunFor(0.35);
    rig.n.Otevrit();
    EXPECT_TRUE(rig.panel.IsInState("SettingsOpen"));
}

}  // namespace
}  // namespace kes
