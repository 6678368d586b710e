// One frame of a running round of the real game scene, logic and physics (no drawing): the
// rocket flying or resting, two stages on screen with their moving parts and stars, score
// labels, the trail and both dust layers. A pilot taps whenever the round allows it and the
// hazards are defused, so the round runs on through fights, bonus stages and planets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/world/game_scene.h"
#include "course/generovani_objektu.h"
#include "flight/hrac.h"
#include "flight/udalosti.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "quiet_device.h"
#include "screens/ui.h"
#include "support/ghost_pilot.h"

namespace kes {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using bench::QuietDevice;

void BM_RoundFrame(benchmark::State& state) {
    SeededRandom random(5);
    ManualClock clock;
    MemoryStore store;
    store.SetInt("Tu", 1);
    store.SetInt("PocetEMP", 1 << 30);
    QuietDevice device;
    Scene scene;
    scene.GetServices() = Services{&random, &clock, &store, &device};
    GameScene game = BuildGameScene(scene);
    // Logic and physics only: nothing presents these frames.
    DrawRegistry::Of(scene).CollectEachFrame(false);
    scene.Frame(kFrame);
    auto& udalosti = *game.manager->GetComponent<Udalosti>();
    auto& power = *game.rocket->GetComponent<PowerUpSystem>();
    test::DefuseCourse(*game.manager->GetComponent<GenerovaniObjektu>());
    game.manager->GetComponent<UI>()->StartGame();
    game.rocket->GetComponent<Hrac>()->NewGame();
    // Ten seconds in: stages, labels, stars and dust are all on screen.
    for (int i = 0; i < 600; ++i) {
        test::GhostTap(udalosti, power);
        scene.Frame(kFrame);
    }
    std::vector<double> times;
    times.reserve(1 << 20);
    size_t entities = 0;
    for (auto _ : state) {
        test::GhostTap(udalosti, power);
        auto t0 = std::chrono::steady_clock::now();
        scene.Frame(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        entities = std::max(entities, scene.LiveEntityCount());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_us"] = times[times.size() / 2];
        state.counters["p99_us"] = times[times.size() * 99 / 100];
    }
    state.counters["entities"] = static_cast<double>(entities);
}

BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace kes
