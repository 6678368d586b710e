/*
 * Checks audio playback, mixing, buffering and sound synthesis by stepping a scene in simulated
 * time. Most playback tests build a Rig, start its source, and advance the driver; the scene's
 * mixer then turns playing sources into samples and pushes them into a ring buffer. Clips come
 * from the synth functions, or from futures that another thread fulfils, in which case playing has
 * to wait for that thread. The ring and the device's pull function are also tested directly,
 * without a scene. Expected numbers follow from 44100 samples a second and 60 steps a second, so
 * one step is 735 samples.
 */
#include "platform/audio/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/core/log.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/sdl/sdl_audio.h"
#include "support/log_capture.h"

namespace kes {
namespace {

using test::LogCapture;

// The length is the held time plus the release: 0.45 s + 0.05 s = 0.5 s, or 22050 samples. The
// tests below rely on this length and on the tone's default peak of about 0.5.
std::shared_ptr<const AudioClip> HalfSecond() {
    return synth::MakeClip("beep", synth::Tone(synth::Wave::Sine, 440, 0.45f, {.release = 0.05f}));
}

// A scene with one source that does not play on its own; no device anywhere.
struct Rig {
    // An output nobody reads: the mixer mixes only for one.
    AudioRingBuffer ring{16384};
    // Members are built top to bottom and destroyed in reverse, so the order matters: the driver,
    // entity and source need the scene, and the ring must outlive the scene whose mixer is given
    // its address.
    Scene scene;
    HeadlessDriver driver{scene};
    Entity& entity = scene.CreateEntity("speaker");
    AudioSource& source = MakeSource(entity);

    // Runs after the members are built, so the source already exists when the mixer gets its
    // output. Tests that want no mixing set the output back to null.
    Rig() { AudioMixer::Of(scene).SetOutput(&ring); }

    // Static because it runs as a member initialiser, before the Rig is complete. Play on awake is
    // turned off before the clip is set, so a test decides itself when time starts to count.
    static AudioSource& MakeSource(Entity& e) {
        AudioSource& s = e.AddComponent<AudioSource>();
        s.PlayOnAwake(false);
        s.Clip(HalfSecond());
        return s;
    }
};

// Samples the state on both sides of the end: 0.45 s is inside the 0.5 s clip, and a further 0.1 s
// makes 0.55 s, which is past it.
TEST(AudioSourceStates, ANonLoopingClipEndsAfterItsLengthOfGameTime) {
    Rig rig;
    ASSERT_NEAR(rig.source.Clip()->Length(), 0.5f, 1e-4f);
    EXPECT_FALSE(rig.source.IsPlaying());
    rig.source.Play();
    EXPECT_TRUE(rig.source.IsPlaying());
    rig.driver.RunFor(0.45);
    EXPECT_TRUE(rig.source.IsPlaying());
    EXPECT_NEAR(rig.source.Time(), 0.45f, 1e-3f);
    rig.driver.RunFor(0.1);
    EXPECT_FALSE(rig.source.IsPlaying());
    EXPECT_EQ(rig.source.Time(), 0) << "a finished clip rewinds";
}

// A clip still being made on another thread goes to a source at once; the source holds it
// without touching its samples until it plays, and playing it then waits for them.
TEST(AudioSourceStates, PendingClipIsSetNowAndPlaysOnceMade) {
    // The promise stands in for a slow maker: the clip wraps its future, and no samples exist
    // until set_value runs.
    std::promise<std::shared_ptr<const AudioClip>> made;
    auto pending = std::make_shared<const AudioClip>("later", made.get_future().share());
    EXPECT_EQ(pending->Name(), "later");
    EXPECT_FALSE(pending->Ready());
    Rig rig;
    rig.source.Clip(pending);
    rig.driver.RunFor(0.1);  // not playing: nothing waits
    // The maker has to be running before the driver steps a playing source, because that step
    // blocks until the clip is made. Fulfilling the promise on this thread after RunFor would
    // deadlock.
    std::thread maker([&made] { made.set_value(HalfSecond()); });
    rig.source.Play();
    rig.driver.RunFor(0.2);
    maker.join();
    EXPECT_TRUE(pending->Ready());
    EXPECT_NEAR(pending->Length(), 0.5f, 1e-4f);
    EXPECT_NEAR(rig.source.Time(), 0.2f, 1e-3f);
    // A position of 0.2 s alone could come from counting time, so the peak shows that the made
    // samples really reached the mix.
    EXPECT_GT(synth::Peak(AudioMixer::Of(rig.scene).LastMix()), 0.1f);

    std::promise<std::shared_ptr<const AudioClip>> failed;
    // The future has already failed before the clip sees it. The exception does not reach the
    // caller: the clip counts as having 0 samples, and the log tells what happened.
    failed.set_exception(std::make_exception_ptr(std::runtime_error("no memory")));
    LogCapture log;
    AudioClip broken("broken", failed.get_future().share());
    EXPECT_EQ(broken.SampleCount(), 0);
    EXPECT_EQ(log.lines.size(), 2u) << "the failure and the silence, once";
}

// Without an output nothing is mixed, yet a clip of a known length plays and ends on time
// without ever being made; once there is an output, mixing starts the maker and waits for it.
TEST(AudioMixer, WithoutAnOutputMixesNothingAndMakesNoClip) {
    std::promise<std::shared_ptr<const AudioClip>> made;
    int starts = 0;
    // Half a second in samples, 22050. Declaring it up front lets the clip answer SampleCount
    // while its future is still pending.
    const int64_t length = kAudioSampleRate / 2;
    // The last argument is called when the samples are first needed; counting the calls shows
    // whether anything asked for them.
    auto pending = std::make_shared<const AudioClip>("later", made.get_future().share(), length,
                                                     [&starts] { ++starts; });
    EXPECT_EQ(pending->SampleCount(), length);
    Rig rig;
    AudioMixer& mixer = AudioMixer::Of(rig.scene);
    // Takes away the ring that the Rig attached. No thread will fulfil the promise during the next
    // steps, so a mixer that touched the samples here would hang the test.
    mixer.SetOutput(nullptr);
    rig.source.Clip(pending);
    rig.source.Play();
    rig.driver.RunFor(0.3);
    EXPECT_TRUE(rig.source.IsPlaying());
    EXPECT_NEAR(rig.source.Time(), 0.3f, 1e-3f);
    // 0.3 s + 0.25 s = 0.55 s, beyond the declared 0.5 s, so the source ends by its length alone.
    rig.driver.RunFor(0.25);
    EXPECT_FALSE(rig.source.IsPlaying()) << "ends after its length of game time";
    EXPECT_EQ(mixer.MixedSamples(), 0u);
    EXPECT_TRUE(mixer.LastMix().empty());
    EXPECT_EQ(starts, 0) << "nothing asked for the samples";
    EXPECT_FALSE(pending->Ready());

    mixer.SetOutput(&rig.ring);
    rig.source.Play();
    // Started before the step for the same reason as above: with an output attached, the step
    // waits for the samples.
    std::thread maker([&made] { made.set_value(HalfSecond()); });
    rig.driver.Step(1);
    maker.join();
    EXPECT_EQ(starts, 1);
    // One step is 44100 / 60 = 735 samples. The earlier 0.55 s added nothing to this total.
    EXPECT_EQ(mixer.MixedSamples(), 735u);
    EXPECT_GT(synth::Peak(mixer.LastMix()), 0.0f);
}

// A maker that gets the length wrong cannot leave play heads past the samples.
TEST(AudioSourceStates, ClipMadeAtAnotherLengthIsFittedToTheOneDeclared) {
    std::promise<std::shared_ptr<const AudioClip>> made;
    made.set_value(HalfSecond());
    LogCapture log;
    // Declares 44100 samples while the made clip holds 22050. The missing second half is filled
    // with zeros, hence the silent last sample, and the mismatch is logged once. The empty last
    // argument means there is no maker to start.
    AudioClip clip("long", made.get_future().share(), kAudioSampleRate, {});
    EXPECT_EQ(clip.Samples().size(), static_cast<size_t>(kAudioSampleRate));
    EXPECT_EQ(clip.Samples().back(), 0.0f);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioSourceStates, PauseHoldsResumeContinuesStopRewinds) {
    Rig rig;
    AudioSource& s = rig.source;
    s.Play();
    rig.driver.RunFor(0.2);
    s.Pause();
    // Kept so the later check can demand exact equality: a pause must not let the position drift
    // at all, even over a wait longer than the clip.
    const float held = s.Time();
    EXPECT_NEAR(held, 0.2f, 1e-3f);
    rig.driver.RunFor(1.0);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    EXPECT_EQ(s.Time(), held);

    s.Resume();
    EXPECT_TRUE(s.IsPlaying());
    rig.driver.RunFor(0.25);
    EXPECT_TRUE(s.IsPlaying()) << "0.45 s of 0.5 s played";
    EXPECT_NEAR(s.Time(), 0.45f, 1e-3f);

    // Unlike Pause, Stop clears the paused state and returns the position to 0, so there is
    // nothing left to resume.
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsPaused());
    EXPECT_EQ(s.Time(), 0);
    s.Play();
    rig.driver.RunFor(0.3);
    // Called while the source is still playing at 0.3 s, to show that a second Play restarts
    // instead of being ignored.
    s.Play();
    EXPECT_EQ(s.Time(), 0) << "Play starts over";
}

TEST(AudioSourceStates, LoopingNeverEndsAndInactiveSourcesHold) {
    Rig rig;
    AudioSource& s = rig.source;
    s.Loop(true);
    s.Play();
    // 5.1 s over a 0.5 s clip is ten full rounds and 0.1 s into the eleventh.
    rig.driver.RunFor(5.1);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.1f, 1e-3f) << "wrapped ten times";

    // Deactivating the entity freezes the position without stopping the source, and the source
    // adds nothing to the mix.
    rig.entity.SetActive(false);
    rig.driver.RunFor(0.2);
    EXPECT_NEAR(s.Time(), 0.1f, 1e-3f);
    EXPECT_THAT(AudioMixer::Of(rig.scene).LastMix(), ::testing::Each(0.0f));
}

// Builds its own scene because the Rig switches play on awake off. No output is set, so the ends
// are timed by game time alone.
TEST(AudioSourceStates, PlayOnAwakeAndOneShots) {
    Scene scene;
    HeadlessDriver driver(scene);
    Entity& e = scene.CreateEntity("sfx");
    AudioSource& s = e.AddComponent<AudioSource>(HalfSecond());
    EXPECT_TRUE(s.IsPlaying()) << "plays on awake by default";
    // Silences the awake clip first, so that IsPlaying afterwards can be true only because of the
    // one-shot.
    s.Stop();
    // The click lasts 0.05 s held + 0.05 s release = 0.1 s, so it is over after the 0.12 s run.
    s.PlayOneShot(synth::MakeClip("click", synth::Noise(0.05f, {.release = 0.05f})));
    EXPECT_TRUE(s.IsPlaying());
    driver.RunFor(0.12);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(AudioSourceStates, VolumeIsClamped) {
    struct Case {
        float set;
        float expected;
    };
    Rig rig;
    LogCapture log;
    // The order of the cases matters: NaN comes after 0.3 and must leave that value in place. 2
    // and -1 are clamped to 1 and 0 without a log line.
    for (Case c : {Case{2, 1}, Case{-1, 0}, Case{0.3f, 0.3f}, Case{NAN, 0.3f}}) {
        rig.source.Volume(c.set);
        EXPECT_FLOAT_EQ(rig.source.Volume(), c.expected) << c.set;
    }
    EXPECT_EQ(log.lines.size(), 1u) << "only the non-finite volume is logged";
}

TEST(AudioMixer, MixesSourcesByVolumeAndKeepsSampleCountWithGameTime) {
    Rig rig;
    AudioMixer& mixer = AudioMixer::Of(rig.scene);
    EXPECT_EQ(mixer.SourceCount(), 1u);
    rig.source.Loop(true);
    rig.source.Play();
    // Adds up the steps of one second: 60 × 735 = 44100. A mixer that lost or gained a sample per
    // step would drift away from game time.
    size_t total = 0;
    float loudFull = 0;
    for (int i = 0; i < 60; ++i) {
        rig.driver.Step(1);
        total += mixer.LastMix().size();
        // The largest peak over many steps is used because one step covers just 735 samples and
        // may fall in the quiet attack or release of the loop.
        loudFull = std::max(loudFull, synth::Peak(mixer.LastMix()));
    }
    EXPECT_EQ(total, static_cast<size_t>(kAudioSampleRate)) << "one second of frames";
    EXPECT_NEAR(loudFull, 0.5f, 0.01f);

    rig.source.Volume(0.5f);
    float loudHalf = 0;
    // 30 steps are 0.5 s, one whole round of the loop, so its loudest part is included. Half the
    // volume gives 0.5 × 0.5 = 0.25.
    for (int i = 0; i < 30; ++i) {
        rig.driver.Step(1);
        loudHalf = std::max(loudHalf, synth::Peak(mixer.LastMix()));
    }
    EXPECT_NEAR(loudHalf, 0.25f, 0.01f);

    rig.source.Pause();
    rig.driver.Step(1);
    EXPECT_THAT(mixer.LastMix(), ::testing::Each(0.0f));
}

TEST(AudioMixer, FillsItsOutputButNeverBeyondTheQueueLimit) {
    Rig rig;
    rig.source.Play();
    // Two steps with no reader leave 2 × 735 = 1470 samples in the ring.
    rig.driver.Step(2);
    EXPECT_EQ(rig.ring.Available(), 1470u);
    // Another second would add 44100 samples, far more than the ring's 16384. The queue stops at
    // the mixer's own limit, which keeps the delay between game and sound bounded.
    rig.driver.RunFor(1.0);  // nobody reads
    EXPECT_EQ(rig.ring.Available(), AudioMixer::kMaxQueuedSamples);
}

TEST(AudioRing, WritesWhatFitsAndReadsInOrder) {
    AudioRingBuffer ring(5);
    // The requested 5 is rounded up to 8, so the room left below is counted from 8.
    EXPECT_EQ(ring.Capacity(), 8u);
    const float in[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ring.Write(in, 6), 6u);
    // After 6 of 8 places are taken, only 7 and 8 fit. Write returns how many it accepted, and the
    // caller must offer the rest again.
    EXPECT_EQ(ring.Write(in + 6, 4), 2u) << "full: the rest is dropped";
    float out[10] = {};
    EXPECT_EQ(ring.Read(out, 3), 3u);
    // Reading 3 left 5 queued and 3 free, so 9 and 10 fit and go past the end of the storage to
    // its start. The next read asks for 10 and gets the 7 that are there.
    EXPECT_EQ(ring.Write(in + 8, 2), 2u) << "wraps around";
    EXPECT_EQ(ring.Read(out + 3, 10), 7u);
    EXPECT_THAT(std::vector<float>(out, out + 10),
                ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_EQ(ring.Available(), 0u);
}

// Runs one writing and one reading thread without a lock around the ring. The chunk sizes 37 and
// 53 do not divide the capacity of 256, so the wrap falls at many different places in a chunk.
TEST(AudioRing, OneWriterOneReaderSeeEverySampleInOrder) {
    AudioRingBuffer ring(256);
    // Stays below 2^24, so each counter value is exact as a float and can be compared with ==.
    constexpr int kCount = 200000;
    std::thread writer([&] {
        float chunk[37];
        int next = 0;
        while (next < kCount) {
            int n = std::min(37, kCount - next);
            for (int i = 0; i < n; ++i) chunk[i] = static_cast<float>(next + i);
            size_t done = 0;
            while (done < static_cast<size_t>(n)) done += ring.Write(chunk + done, n - done);
            next += n;
        }
    });
    int expected = 0;
    // Collected in one flag and checked at the end, which avoids an assertion per sample. Only the
    // reading thread touches it.
    bool inOrder = true;
    float buffer[53];
    while (expected < kCount) {
        size_t got = ring.Read(buffer, 53);
        for (size_t i = 0; i < got; ++i) inOrder &= buffer[i] == static_cast<float>(expected++);
    }
    writer.join();
    EXPECT_TRUE(inOrder);
}

// Pull fills the whole output in every case and returns whether it was filled from the ring. The
// waiting flag belongs to the caller and carries the state from one call to the next.
TEST(SdlAudio, PullWaitsForAStartAmountAndPadsUnderrunsWithSilence) {
    AudioRingBuffer ring(8192);
    bool waiting = true;
    // Filled with 9 so that leftover values show up if Pull fails to write the silence.
    std::vector<float> out(1024, 9.0f);
    std::vector<float> ones(3000, 1.0f);
    ring.Write(ones.data(), 1000);
    EXPECT_FALSE(SdlAudioDevice::Pull(ring, out.data(), out.size(), waiting));
    EXPECT_THAT(out, ::testing::Each(0.0f)) << "still waiting for the start amount";
    EXPECT_EQ(ring.Available(), 1000u);

    ring.Write(ones.data(), 1200);  // 2200 queued
    // The start amount lies above 1000 and at most at 2200, so this call begins to play. It takes
    // 1024 and leaves 1176; the next call leaves 152.
    EXPECT_TRUE(SdlAudioDevice::Pull(ring, out.data(), out.size(), waiting));
    EXPECT_THAT(out, ::testing::Each(1.0f));
    EXPECT_TRUE(SdlAudioDevice::Pull(ring, out.data(), out.size(), waiting));  // 152 left
    // Only 152 samples remain for 1024 places: indexes 0 to 151 hold sound, and the other 872 are
    // zero.
    EXPECT_FALSE(SdlAudioDevice::Pull(ring, out.data(), out.size(), waiting));
    EXPECT_EQ(out[151], 1.0f);
    EXPECT_EQ(out[152], 0.0f) << "padded with silence";
    EXPECT_TRUE(waiting) << "ran dry: wait again";
}

TEST(SdlAudio, OpensOnTheDummyDriverOrRunsSilent) {
    // The final 0 keeps a driver that the environment already names; the dummy is just the
    // default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Rig rig;
    SdlAudioDevice device;
    LogCapture log;
    bool open = device.Open();
    EXPECT_EQ(device.IsOpen(), open);
    EXPECT_EQ(log.lines.size(), 1u) << "one line either way";
    AudioMixer::Of(rig.scene).SetOutput(&device.Ring());
    rig.source.Play();
    rig.driver.RunFor(0.6);
    EXPECT_FALSE(rig.source.IsPlaying()) << "game time drives the source, device or not";
    // The device is declared after the Rig and so destroyed before it. Detaching its ring first
    // keeps the mixer from holding a pointer to a ring that is gone.
    AudioMixer::Of(rig.scene).SetOutput(nullptr);
    device.Close();
    // A second Close must be harmless.
    device.Close();
    EXPECT_FALSE(device.IsOpen());
}

TEST(AudioClip, ConvertsInt16AndCleansBadSamples) {
    // 16-bit values are divided by 32768: 16384 gives 0.5 and -32768 gives exactly -1.
    AudioClip fromInt("i", std::vector<int16_t>{0, 16384, -32768});
    EXPECT_THAT(fromInt.Samples(), ::testing::ElementsAre(0.0f, 0.5f, -1.0f));
    LogCapture log;
    // NaN and infinity become 0, while a finite value out of range is clamped, so 2 becomes 1.
    AudioClip bad("b", std::vector<float>{NAN, 2, -0.5f, INFINITY});
    EXPECT_THAT(bad.Samples(), ::testing::ElementsAre(0.0f, 1.0f, -0.5f, 0.0f));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_NEAR(AudioClip("x", std::vector<float>(22050)).Length(), 0.5f, 1e-6f);
}

struct SoundCase {
    const char* name;
    std::vector<float> samples;
    // Total length with the release included: a 0.2 s tone with a 0.1 s release is listed as 0.3
    // s.
    float seconds;
    // Upper bound for the peak of the whole sound, not of one voice: the three notes of the chord
    // together stay within 0.6. Two full squares in the mix would add up to 2, but are held to 1.
    float volume;
};

TEST(Synth, SoundsHaveTheirLengthAndAreAudibleAndBounded) {
    using namespace synth;
    const Envelope env{.attack = 0.01f, .decay = 0.05f, .sustain = 0.6f, .release = 0.1f};
    const SoundCase cases[] = {
        {"sine", Tone(Wave::Sine, 440, 0.2f, env, 0.5f), 0.3f, 0.5f},
        {"square", Tone(Wave::Square, 220, 0.1f, env, 0.8f), 0.2f, 0.8f},
        {"triangle", Tone(Wave::Triangle, 330, 0.1f, env, 0.4f), 0.2f, 0.4f},
        {"saw", Tone(Wave::Saw, 110, 0.1f, env, 0.4f), 0.2f, 0.4f},
        {"noise", Noise(0.15f, env, 0.3f, 9), 0.25f, 0.3f},
        {"sweep", Sweep(Wave::Square, 200, 1200, 0.3f, env, 0.5f), 0.4f, 0.5f},
        {"chord", Chord(Wave::Sine, {261.6f, 329.6f, 392}, 0.4f, env, 0.6f), 0.5f, 0.6f},
        {"fm", Fm(500, 140, 3, 0.2f, env, 0.5f), 0.3f, 0.5f},
        {"mix", Mix({Tone(Wave::Square, 100, 1, {}, 1), Tone(Wave::Square, 100, 0.5f, {}, 1)}),
         1.1f, 1},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.samples.size(), SampleCountFor(c.seconds));
        float peak = Peak(c.samples);
        // The lower bound is loose because waveform and envelope decide how near a sound gets to
        // its volume; it rules out near silence.
        EXPECT_GT(peak, c.volume * 0.3f);
        EXPECT_LE(peak, c.volume + 1e-5f);
        EXPECT_TRUE(std::all_of(c.samples.begin(), c.samples.end(),
                                [](float s) { return std::isfinite(s); }));
        EXPECT_NEAR(c.samples.back(), 0, 0.01f) << "released to silence";
    }
}

TEST(Synth, IsDeterministicAndSeedsMatter) {
    using namespace synth;
    // Whole sample vectors are compared, so equal seeds must give identical samples and not merely
    // similar noise.
    EXPECT_EQ(Noise(0.1f, {}, 0.5f, 4), Noise(0.1f, {}, 0.5f, 4));
    EXPECT_NE(Noise(0.1f, {}, 0.5f, 4), Noise(0.1f, {}, 0.5f, 5));
    EXPECT_EQ(Fm(300, 90, 2, 0.1f), Fm(300, 90, 2, 0.1f));
}

TEST(Synth, EnvelopeShape) {
    const synth::Envelope e{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    struct Case {
        float t, held, level;
    };
    // With a hold of 1 s, 0.15 s is halfway through the decay from 1 to 0.5, giving 0.75, and 1.1
    // s is halfway through the release, giving 0.25. The last case lets go at 0.05 s, in
    // mid-attack at level 0.5; 0.1 s later half the release has passed, so 0.25.
    for (Case c : {Case{0, 1, 0}, Case{0.05f, 1, 0.5f}, Case{0.15f, 1, 0.75f}, Case{0.5f, 1, 0.5f},
                   Case{1.1f, 1, 0.25f}, Case{1.3f, 1, 0}, Case{0.15f, 0.05f, 0.25f}}) {
        EXPECT_NEAR(synth::EnvelopeLevel(e, c.t, c.held), c.level, 1e-4f) << c.t << " / " << c.held;
    }
}

TEST(Synth, NoteNames) {
    LogCapture log;
    struct Case {
        const char* name;
        int midi;
    };
    // The number is 12 × (octave + 1) plus the semitone above C: A4 is 12 × 5 + 9 = 69 and Bb-1 is
    // 0 + 10. g9 reaches the top value 127, so G#9 would be 128 and is refused with -1, like text
    // that is malformed or incomplete.
    for (Case c :
         {Case{"A4", 69}, Case{"C4", 60}, Case{"F#3", 54}, Case{"Bb-1", 10}, Case{"g9", 127},
          Case{"G#9", -1}, Case{"H2", -1}, Case{"C", -1}, Case{"", -1}, Case{"C4x", -1}}) {
        EXPECT_EQ(synth::NoteNumber(c.name), c.midi) << c.name;
    }
    EXPECT_NEAR(synth::NoteFrequency(69), 440, 1e-3f);
    // 57 is twelve semitones below 69, one octave, so the frequency halves.
    EXPECT_NEAR(synth::NoteFrequency(57), 220, 1e-3f);
}

TEST(Synth, MusicLoopHasItsLengthAndWrapsTails) {
    using namespace synth;
    // Notes are pairs of note number and length in beats; -1 is a rest.
    MusicTrack lead{.wave = Wave::Square,
                    .envelope = {.release = 0.3f},
                    .volume = 0.4f,
                    .notes = {{60, 1}, {-1, 1}, {64, 1}, {67, 1}}};
    MusicTrack drums{.wave = Wave::Noise,
                     .envelope = {.release = 0.05f},
                     .volume = 0.5f,
                     .notes = {{0, 0.5f}, {-1, 0.5f}}};
    std::vector<float> loop = MusicLoop(120, 8, {lead, drums});
    // 8 beats × 60 / 120 = 4 s. The release of the last note does not lengthen the loop.
    EXPECT_EQ(loop.size(), SampleCountFor(4.0f)) << "8 beats at 120 bpm";
    EXPECT_LE(Peak(loop), 1.0f);
    EXPECT_EQ(loop, MusicLoop(120, 8, {lead, drums}));
    // The last lead note ends at the loop's end and its release comes back in at the start,
    // on top of the first note.
    std::vector<float> noTail = MusicLoop(120, 8,
                                          {MusicTrack{.wave = Wave::Square,
                                                      .envelope = {.release = 0},
                                                      .volume = 0.4f,
                                                      .gate = 1,
                                                      .notes = {{-1, 7}, {67, 1}}}});
    // Differs from the track above in its release alone. The note fills beat 8 up to the loop's
    // end, so with 0.3 s of release the sound must continue at the start.
    std::vector<float> tail = MusicLoop(120, 8,
                                        {MusicTrack{.wave = Wave::Square,
                                                    .envelope = {.release = 0.3f},
                                                    .volume = 0.4f,
                                                    .gate = 1,
                                                    .notes = {{-1, 7}, {67, 1}}}});
    // 4410 samples are the first 0.1 s. The track rests there, so anything heard can come only
    // from the wrapped release.
    EXPECT_EQ(Peak(std::vector<float>(noTail.begin(), noTail.begin() + 4410)), 0);
    EXPECT_GT(Peak(std::vector<float>(tail.begin(), tail.begin() + 4410)), 0.1f);

    LogCapture log;
    // At 0 beats a minute a beat has no finite length, so the result is an empty loop and one log
    // line.
    EXPECT_TRUE(MusicLoop(0, 8, {lead}).empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace kes
