// The desktop executable: sets up the outside services (saved store, clock,
// randomness, device, sound), builds the scene and runs it in a window, or
// headless, or just long enough for a screenshot.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "scene/game_scene.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/data_dir.h"
#include "platform/headless/headless_driver.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/sdl/app_runner.h"
#include "platform/sdl/desktop_device.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sqlite_store.h"
#include "platform/store_committer.h"

int main(int argc, char** argv) {
    using namespace kes;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "kestrilo: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    const AppOptions& options = *parsed;
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }

    std::unique_ptr<SqliteStore> store = SqliteStore::Open(ResolveStorePath(options.dataDir));
    SystemClock clock;
    uint64_t seed = options.seed.value_or(static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    SeededRandom random(seed);
    DesktopDevice device;

    // The sound device outlives the scene whose mixer feeds it.
    SdlAudioDevice audio;
    const bool windowed = !options.screenshot && !options.headless;
    if (windowed) audio.Open();

    int rc = 0;
    {
        Scene scene;
        scene.GetServices() = Services{&random, &clock, store.get(), &device};
        auto& committer = scene.AddSystem<StoreCommitter>(*store);
        if (audio.IsOpen()) AudioMixer::Of(scene).SetOutput(&audio.Ring());
        BuildGameScene(scene);

        if (options.screenshot) {
            rc = RunScreenshot(scene, *options.screenshot, static_cast<int>(options.screenshotFrame));
        } else if (options.headless) {
            HeadlessDriver driver(scene);
            for (uint64_t f = 0; (options.frames == 0 || f < options.frames) &&
                                 !device.QuitRequested();
                 ++f)
                driver.Step();
        } else {
            RunOptions run;
            run.maxFrames = options.frames;
            rc = RunWindowed(scene, run);
        }
        AudioMixer::Of(scene).SetOutput(nullptr);
        committer.Checkpoint();
    }
    audio.Close();
    return rc;
}
