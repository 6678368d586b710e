// The desktop executable: sets up the outside services (saved store, clock,
// randomness, device, sound), builds the scene and runs it in a window, or
// just long enough for a screenshot, or headless under the scripted runner.
// Windowed play with --record is written as a script the runner replays.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/options.h"
#include "app/web_page.h"
#include "content/art/app_icon.h"
#include "content/audio/game_sounds.h"
#include "content/world/game_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/scene.h"
#include "platform/sdl/app_runner.h"
#include "platform/sdl/clipboard_share.h"
#include "platform/sdl/desktop_device.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/vibration.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_committer.h"
#include "progress/economy.h"
#include "runner/checked_script.h"
#include "runner/recorded_play_device.h"
#include "runner/runner.h"
#include "runner/script_device.h"
#include "runner/script_recorder.h"
#include "screens/ui.h"

using namespace kes;

namespace {

// Unused in the browser build, which plays pages, never scripts.
[[maybe_unused]] int RunHeadless(const AppOptions& options) {
    // The whole script is checked before the store is even opened, so that a bad line anywhere
    // leaves the saved game untouched; it is then read again as it plays.
    const Script frames = FramesScript(options.frames.value_or(0));
    ScriptCommands framesCommands(frames);
    std::unique_ptr<CheckedScript> checked;
    if (!options.frames) {
        std::string error;
        checked = CheckedScript::Open(options.script, std::cin, error);
        if (!checked) {
            std::fprintf(stderr, "kestrilo: %s\n", error.c_str());
            return 2;
        }
    }
    CommandSource& commands = checked ? checked->Commands() : framesCommands;

    std::unique_ptr<SqliteStore> store = SqliteStore::Open(ResolveStorePath(options.dataDir));
    ManualClock clock(options.clock.value_or(DefaultRunnerStart()));
    SeededRandom random(options.seed.value_or(kDefaultRunnerSeed));
    ScriptDevice device(options.internet.value_or(false));

    RunnerOptions run;
    run.dumpStore = options.dumpStore;
    run.stats = options.stats;
    if (options.screenshot) {
        run.finish = [&options](Scene& scene) {
            return WriteScreenshot(scene, *options.screenshot);
        };
    }
    RunResult result = RunScript(
        commands, [](Scene& scene) { BuildGameScene(scene); },
        RunnerServices{store.get(), &clock, &random, &device}, run, std::cout, std::cerr);
    return result.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In a browser the page's address is the only argument (web/shell.js passes it).
    return RunWebPage(argc > 1 ? argv[1] : "");
#else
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
    // The economy's table is chosen before any scene is made; its problems are logged, and the
    // player is told in one line that some values stayed the built-in ones.
    if (options.economy) {
        const std::vector<std::string> problems = UseEconomyFile(*options.economy);
        if (!problems.empty())
            std::fprintf(stderr,
                         "kestrilo: %zu problem(s) in the economy table '%s' (see the log); "
                         "their values are the built-in ones\n",
                         problems.size(), options.economy->c_str());
    }
    if (options.icons) return art::WriteAppIcons(*options.icons) ? 0 : 1;
    if (options.headless) return RunHeadless(options);

    std::ofstream recordFile;
    if (options.record) {
        recordFile.open(*options.record, std::ios::out | std::ios::trunc);
        if (!recordFile.is_open()) {
            std::fprintf(stderr, "kestrilo: cannot write the recording '%s'\n",
                         options.record->c_str());
            return 2;
        }
    }

    const std::filesystem::path storePath = ResolveStorePath(options.dataDir);
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(storePath);
    SystemClock systemClock;
    // Recorded play runs on a clock that the recorder moves with the real one between frames,
    // so that every move is in the script.
    ManualClock recordedClock(systemClock.Now());
    Clock& clock = options.record ? static_cast<Clock&>(recordedClock) : systemClock;
    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    SeededRandom random(seed);
    // A desktop has no vibration motor: a gamepad rumbles, otherwise the view shakes briefly
    // (unless the player's reduced motion keeps it still). It outlives the device whose hook calls
    // it.
    DesktopVibration vibration(!options.screenshot);
    DesktopDevice desktopDevice;
    desktopDevice.SetVibrateHook([&vibration](bool viewMayShake) {
        vibration.Vibrate(DesktopVibration::Now(), viewMayShake);
    });
    RecordedPlayDevice recordedDevice(desktopDevice);
    Device& device = options.record ? static_cast<Device&>(recordedDevice) : desktopDevice;

    // The sound device outlives the scene whose mixer feeds it.
    SdlAudioDevice audio;
    // The sounds are made only for a device that plays them, on a worker thread from here on.
    if (!options.screenshot && audio.Open()) sounds::StartBuilding();

    int rc = 0;
    {
        Scene scene;
        scene.GetServices() = Services{&random, &clock, store.get(), &device};
        // A shared text goes on the clipboard of the window's desktop.
        ClipboardShare clipboard;
        if (!options.screenshot) scene.GetServices().share = &clipboard;
        auto& committer = scene.AddSystem<StoreCommitter>(*store);
        if (audio.IsOpen()) AudioMixer::Of(scene).SetOutput(&audio.Ring());
        // The header holds the saved game as the scene is about to start from it.
        std::optional<ScriptRecorder> recorder;
        if (options.record) {
            recorder.emplace(recordFile, seed, recordedClock, *store);
            LogInfo("recording the play to ", *options.record, " (seed ", seed, ")");
        }
        const GameScene game = BuildGameScene(scene);
        if (recorder) recorder->Attach(scene);

        if (options.screenshot) {
            rc = RunScreenshot(scene, *options.screenshot,
                               static_cast<int>(options.screenshotFrame));
        } else {
            RunOptions run;
            run.maxFrames = options.frames.value_or(0);
            run.vibration = &vibration;
            run.screenshotFolder = (storePath.parent_path() / "screenshots").string();
            // The player hears where the picture went, or that it went nowhere.
            run.onScreenshot = [&game](const std::string& path, bool written) {
                if (UI* ui = game.manager ? game.manager->GetComponent<UI>() : nullptr)
                    ui->OznamSnimek(path, written);
            };
            run.store = store.get();
            if (options.window) {
                run.window.width = options.window->first;
                run.window.height = options.window->second;
                run.windowSizeGiven = true;
            }
            if (recorder) {
                // The runner's frames, one per display refresh at 60 Hz.
                run.fixedFrameTime = HeadlessDriver::kDefaultFrameTime;
                run.maxFps = 60;
                run.beforeFrame = [&] { recorder->BeforeFrame(systemClock.Now()); };
            }
            rc = RunWindowed(scene, run);
        }
        if (recorder) {
            recorder->Finish();
            if (!recordFile.good()) LogError("the recording '", *options.record, "' is incomplete");
        }
        AudioMixer::Of(scene).SetOutput(nullptr);
        committer.Checkpoint();
    }
    audio.Close();
    return rc;
#endif
}
