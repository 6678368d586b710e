// One frame of the planets screen with 200 planets: every entry computes its production and
// shows it, the list is scrolled half way, and the frame is collected for drawing
// (BM_PlanetsScreenFrame/0) and also drawn by the CPU renderer at the reference resolution
// (/1). Reports the median frame time beside Google Benchmark's mean.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/world/game_scene.h"
#include "planets/sprava_planet.h"
#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/sdl/software_renderer.h"
#include "platform/store/memory_store.h"
#include "platform/ui/scroll_rect.h"
#include "quiet_device.h"
#include "screens/ui.h"

namespace kes {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPlanets = 200;

using bench::QuietDevice;

// 200 planets of every look and of levels 0 to 3, at every stage of their periods.
void Fill(MemoryStore& store, DateTime now) {
    for (const char* key : {"Tu", "PersonalizaceDialog", "tutorialek", "TutorialRank"})
        store.SetInt(key, 1);
    store.SetInt("PocetPlanet", kPlanets);
    for (int n = 1; n <= kPlanets; ++n) {
        const std::string name = "U" + std::to_string(100 + n) + "F-" + std::to_string(n);
        store.SetString(std::to_string(n) + "j", name);
        store.SetInt(std::to_string(n), n % 7);
        store.SetInt(name + "l", n % 4);
        store.SetString("dobaVyroby" + name, FormatDateTime(now.AddSeconds((n * 4327) % 86400)));
    }
}

void BM_PlanetsScreenFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    SeededRandom random(3);
    ManualClock clock(*DateTime::FromCivil(2027, 1, 1, 12));
    MemoryStore store;
    Fill(store, clock.Now());
    QuietDevice device;
    Scene scene;
    scene.GetServices() = Services{&random, &clock, &store, &device};
    GameScene game = BuildGameScene(scene);
    scene.Frame(kFrame);
    game.manager->GetComponent<UI>()->Planets();
    for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
    auto& sprava = *game.manager->GetComponent<SpravaPlanet>();
    if (auto* scroll = sprava.cil->Parent()->GetComponent<ScrollRect>())
        scroll->VerticalNormalizedPosition(0.5f);
    scene.Frame(kFrame);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SoftwareRenderer renderer(surface);
    std::vector<double> times;
    times.reserve(1 << 20);
    for (auto _ : state) {
        clock.Advance(1);
        auto t0 = std::chrono::steady_clock::now();
        scene.Frame(kFrame);
        if (draw) renderer.DrawFrame(DrawRegistry::Of(scene).Frame(), Camera::Main(scene));
        auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    SDL_FreeSurface(surface);
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_us"] = times[times.size() / 2];
    state.counters["entities"] = static_cast<double>(scene.LiveEntityCount());
}
BENCHMARK(BM_PlanetsScreenFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kes
