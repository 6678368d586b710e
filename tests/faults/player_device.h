// What the long fault tests share: one player's device, whose store and clock survive a
// restart of the game, and the size of a run, scaled by KESTRILO_FAULT_SCALE.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "content/world/game_scene.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "support/fake_device.h"

namespace kes::test {

// One player's device: the store, the clock and the random numbers outlive each launch.
struct PlayerDevice {
    explicit PlayerDevice(uint64_t seed, DateTime start = DateTime())
        : random(seed), clock(start) {}

    // Starts the game afresh on the same store, as killing and reopening it would.
    void Launch() {
        driver.reset();
        scene.reset();
        scene = std::make_unique<Scene>();
        scene->GetServices() = Services{&random, &clock, &store, &device};
        game = BuildGameScene(*scene);
        driver = std::make_unique<HeadlessDriver>(*scene);
    }

    SeededRandom random;
    ManualClock clock;
    MemoryStore store;
    FakeDevice device;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<HeadlessDriver> driver;
    GameScene game;
};

// Seeds and game minutes for each; KESTRILO_FAULT_SCALE multiplies the minutes (0.25 for a
// quick look, 4 for a night run). The sanitizer build plays its own, smaller size.
struct RunSize {
    int seeds;
    double minutes;
    double scale = 1;
};
inline RunSize ScaledRunSize([[maybe_unused]] RunSize release, [[maybe_unused]] RunSize sanitizer) {
#if defined(__SANITIZE_ADDRESS__)
    RunSize size = sanitizer;
#else
    RunSize size = release;
#endif
    if (const char* env = std::getenv("KESTRILO_FAULT_SCALE")) {
        const double scale = std::atof(env);
        if (scale > 0) size.scale = scale;
    }
    size.minutes *= size.scale;
    return size;
}

}  // namespace kes::test
