#include "content/audio/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/world/game_scene.h"
#include "platform/audio/synth.h"
#include "platform/scene/scene.h"
#include "support/first_launch.h"
#include "support/log_capture.h"
#include "support/runner_session.h"

namespace kes {
namespace {

// Audible, and never at full scale: a clip that reaches 1 was clipped on the way in.
void ExpectClean(const AudioClip& clip) {
    const float peak = synth::Peak(clip.Samples());
    EXPECT_GT(peak, 0.1f) << clip.Name() << " is (nearly) silent";
    EXPECT_LT(peak, 1.0f) << clip.Name() << " reaches full scale";
}

TEST(GameSounds, EachEffectFitsItsMomentAndEndsAtRest) {
    struct Case {
        const char* moment;
        float minSeconds, maxSeconds;
    };
    const Case kCases[sounds::kEffectCount] = {
        {"click", 0.01f, 0.15f}, {"reward machine", 0.7f, 1.5f}, {"shot", 0.05f, 0.4f},
        {"star", 0.2f, 0.8f},    {"crash", 0.5f, 1.2f},          {"miss", 0.3f, 1.0f},
        {"planet", 0.8f, 1.8f},
    };
    const auto& effects = sounds::Effects();
    ASSERT_EQ(effects.size(), static_cast<size_t>(sounds::kEffectCount));
    for (int i = 0; i < sounds::kEffectCount; ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(std::to_string(i) + " " + c.moment);
        ASSERT_NE(effects[i], nullptr);
        const AudioClip& clip = *effects[i];
        EXPECT_GE(clip.Length(), c.minSeconds);
        EXPECT_LE(clip.Length(), c.maxSeconds);
        ExpectClean(clip);
        // A source cuts an effect at its end or when the next one starts: no jump either way.
        EXPECT_LT(std::fabs(clip.Samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f);
    }
}

TEST(GameSounds, LoopsJoinWithoutAClick) {
    struct Case {
        const char* name;
        std::shared_ptr<const AudioClip> clip;
        float minSeconds, maxSeconds;
    };
    const Case kCases[] = {{"engine", sounds::Engine(), 0.8f, 1.2f},
                           {"music", sounds::Music(), 16.0f, 32.0f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.clip, nullptr);
        const std::vector<float>& s = c.clip->Samples();
        EXPECT_GE(c.clip->Length(), c.minSeconds);
        EXPECT_LE(c.clip->Length(), c.maxSeconds);
        ExpectClean(*c.clip);
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        // Across the seam the wave moves no more than it ever does from one sample to the next.
        const float seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, largestStep);
        EXPECT_LT(seam, 0.05f);
    }
}

// A run without a sound device (the scripted runner's) plays the menu's music and a round's
// effects with nothing mixed and nothing synthesised; the clips are made, at the lengths the
// sources played them at, once a device opens (the app then starts the building).
TEST(GameSounds, NothingIsMadeOrMixedUntilADeviceOpens) {
    if (sounds::Building()) GTEST_SKIP() << "another test of this process made the sounds";
    test::Session run;
    uint64_t mixed = 1;
    size_t sources = 0;
    run.options.finish = [&](Scene& scene) {
        mixed = AudioMixer::Of(scene).MixedSamples();
        sources = AudioMixer::Of(scene).SourceCount();
        return true;
    };
    const RunResult result = run.Play(std::string(test::kPastFirstLaunch) +
                                          "wait 0.5\npress UI.StartGame\nwait 0.6\ntap\nwait 3\n",
                                      [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_GE(sources, 3u);
    EXPECT_EQ(mixed, 0u);
    EXPECT_FALSE(sounds::Building());
    EXPECT_FALSE(sounds::Music()->Ready());

    test::LogCapture log;
    sounds::StartBuilding();
    std::vector<std::shared_ptr<const AudioClip>> clips = sounds::Effects();
    clips.push_back(sounds::Engine());
    clips.push_back(sounds::Music());
    for (const auto& clip : clips) {
        const int64_t declared = clip->SampleCount();
        EXPECT_EQ(static_cast<int64_t>(clip->Samples().size()), declared) << clip->Name();
        EXPECT_TRUE(clip->Ready()) << clip->Name();
    }
    EXPECT_TRUE(log.lines.empty()) << "no clip made at another length than declared";
}

TEST(GameSounds, BuiltOnceAndSharedByEveryCaller) {
    const auto& first = sounds::Effects();
    const auto& second = sounds::Effects();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(sounds::Engine(), sounds::Engine());
    EXPECT_EQ(sounds::Music(), sounds::Music());
}

}  // namespace
}  // namespace kes
