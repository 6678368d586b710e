// Nothing the game draws flashes more than three times in any one second over a large area,
// with reduced motion off (the default) or on. A script plays the moments that flash most
// through the runner's input path (a warp start, fights won with the EMP, crashes and a
// continue, the return to the menu with a level-up, and the three jackpots of the materializer)
// while every frame is drawn as a phone shows it and handed to the flash counter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/world/game_scene.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/scene.h"
#include "platform/sdl/software_renderer.h"
#include "runner/seed2_round.h"
#include "support/flash_counter.h"
#include "support/runner_session.h"
#include "workshop/mozne_odmeny.h"

namespace kes {
namespace {

// The frames as a phone 360 CSS pixels wide shows them, in cells of 4 CSS pixels: drawn at
// 180 x 320 and averaged over 2 x 2.
constexpr int kDrawWidth = 180, kDrawHeight = 320, kCell = 2;
constexpr float kCssPerCell = 4;

// Once armed, the materializer's draws land on the jackpots, one after another; every other
// draw of the game comes from the seeded stream as in any run.
class JackpotRandom final : public Random {
public:
    explicit JackpotRandom(uint64_t seed) : seeded_(seed) {
        // The first value of the first draw's jackpot band, and of each jackpot's own band.
        int a = 0;
        for (const odmeny::Pasmo& p : odmeny::Pasma()) {
            if (p.druh == odmeny::Druh::Jackpot) break;
            a += p.sirka;
        }
        jackpotBand_ = a;
        int b = 0;
        for (const odmeny::Pasmo& p : odmeny::JackpotPasma()) {
            if (p.druh == odmeny::Druh::Odmena) jackpots_.push_back(b);
            b += p.sirka;
        }
    }
    void Arm() { armed_ = true; }
    int Range(int minInclusive, int maxExclusive) override {
        if (armed_ && minInclusive == 0 && maxExclusive == odmeny::PrvniLos()) return jackpotBand_;
        if (armed_ && minInclusive == 0 && maxExclusive == odmeny::DruhyLos() && !jackpots_.empty())
            return jackpots_[next_++ % jackpots_.size()];
        return seeded_.Range(minInclusive, maxExclusive);
    }
    float Range(float minInclusive, float maxInclusive) override {
        return seeded_.Range(minInclusive, maxInclusive);
    }

private:
    SeededRandom seeded_;
    bool armed_ = false;
    int jackpotBand_ = 0;
    std::vector<int> jackpots_;
    size_t next_ = 0;
};

// The rest of the round of seed 2 after its opening (runner/seed2_round.h): more fights won
// with the EMP, crashes, a continue; then the menu, where the round's experience raises the
// level; then the laboratory's materializer, three runs.
const char* const kScriptEnd = R"(wait 5.85
tap
wait 1.5
press PowerUpSystem.Tlacitko
wait 5.5
tap
wait 5.05
tap
wait 3.8
tap
wait 4.4
tap
wait 1.8
press Hrac.Continue
wait 1
tap
wait 3
tap
wait 2
tap
wait 2
tap
wait 6
press UI.RestartGame
wait 5
press UI.Laboratory
wait 0.8
press Vyzkum.Materializer
wait 0.8
press UI.MaterializatorList
wait 0.5
press Materializator.Tlacitko
wait 2.2
press Materializator.Tlacitko
wait 2.2
press Materializator.Tlacitko
wait 2.5
)";

struct Recording {
    test::FlashCount worst;
    int frames = 0;
    int exitCode = 0;
    std::string err;
    // The script line last played before each kind's worst second ended.
    int generalLine = 0, redLine = 0;
};

Recording Record(bool reducedMotion) {
    test::Session run(2);
    JackpotRandom random(2);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kDrawWidth, kDrawHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    Recording out;
    if (!surface) return out;
    test::FlashCounter counter(kDrawWidth / kCell, kDrawHeight / kCell, kCssPerCell, 60);
    int line = 0;
    std::vector<int> lineAt;  // the script line played before each frame
    run.options.afterCommand = [&](Scene&, const ScriptCommand& cmd) {
        line = cmd.line;
        if (cmd.text == "press Vyzkum.Materializer") random.Arm();
    };
    SoftwareRenderer renderer(surface);
    DrawList list;
    run.options.afterFrame = [&](Scene& scene) {
        list.Clear();
        DrawRegistry::Of(scene).Collect(list);
        renderer.DrawFrame(list, Camera::Main(scene));
        counter.Add(test::AverageCells(static_cast<const uint32_t*>(surface->pixels), surface->w,
                                       surface->h, surface->pitch / 4, kCell));
        lineAt.push_back(line);
    };
    std::string script =
        std::string(test::kSeed2Values) + "set XPcka float 39\n" + test::kSeed2Opening + kScriptEnd;
    if (reducedMotion) script = "set OmezitPohyb int 1\n" + script;
    const RunResult result = RunScript(
        test::Parsed(script), [](Scene& scene) { BuildGameScene(scene); },
        RunnerServices{&run.store, &run.clock, &random, &run.device}, run.options, run.out,
        run.err);
    SDL_FreeSurface(surface);
    out.worst = counter.Worst();
    out.frames = counter.Frames();
    out.exitCode = result.exitCode;
    out.err = run.err.str();
    auto lineOf = [&](int frame) {
        return frame >= 0 && frame < static_cast<int>(lineAt.size())
                   ? lineAt[static_cast<size_t>(frame)]
                   : 0;
    };
    out.generalLine = lineOf(out.worst.generalFrame);
    out.redLine = lineOf(out.worst.redFrame);
    EXPECT_GE(run.store.GetInt("AurusPocet"), 20) << "the aurus jackpot was drawn";
    EXPECT_GE(run.store.GetInt("AntimonPocet"), 15) << "the antimon jackpot was drawn";
    EXPECT_GE(run.store.GetInt("lvlXP"), 1) << "the round's experience raised the level";
    return out;
}

TEST(FlashesE2eTest, TheMomentsThatFlashMostStayWithinThreeFlashesASecond) {
    for (bool reducedMotion : {false, true}) {
        SCOPED_TRACE(reducedMotion ? "reduced motion on" : "reduced motion off");
        const Recording r = Record(reducedMotion);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_GT(r.frames, 60 * 60) << "about a minute of play was recorded";
        EXPECT_LE(r.worst.general, test::FlashCounter::kMaxFlashesPerSecond)
            << "general flashes in the second ending at frame " << r.worst.generalFrame
            << ", after script line " << r.generalLine;
        EXPECT_LE(r.worst.red, test::FlashCounter::kMaxFlashesPerSecond)
            << "red flashes in the second ending at frame " << r.worst.redFrame
            << ", after script line " << r.redLine;
        std::printf(
            "[ flashes ] reduced motion %s: general %d (frame %d, line %d), red %d "
            "(frame %d, line %d), %d frames\n",
            reducedMotion ? "on" : "off", r.worst.general, r.worst.generalFrame, r.generalLine,
            r.worst.red, r.worst.redFrame, r.redLine, r.frames);
    }
}

}  // namespace
}  // namespace kes
