/*
 * Drives the frame loop with events pushed into SDL's queue and checks which ticks run a frame,
 * how much game time passes and when the loop stops. Control goes from the pushed event through
 * Tick to the window's pause state and the scene's clock and frame count. An event has to be
 * pushed before the tick that is meant to read it. The windowed runner is tested by its exit code,
 * the scene's frame count and the file it leaves.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/sdl/app_runner.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

void Push(Uint8 windowEvent) {
    // SDL copies the event into its queue, so this local can go out of scope after the push.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

TEST(RenderFrameLoopTest, PausedTimeIsNotGameTime) {
    SdlWindow window;
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    SdlRenderer renderer(window.Renderer());
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>();
    FrameLoop loop(scene, window, renderer);
    loop.SetMaxFps(1000);
    ASSERT_TRUE(loop.Tick());
    ASSERT_TRUE(loop.Tick());
    EXPECT_EQ(loop.FramesRun(), 2u);

    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(loop.Tick());  // sees the event: no frame
    EXPECT_TRUE(window.Paused());
    // Read after the tick that saw the focus loss, so the exact comparison below covers only the
    // paused tick.
    float before = scene.Time();
    ASSERT_TRUE(loop.Tick());  // sleeps in the event queue
    EXPECT_EQ(loop.FramesRun(), 2u);
    EXPECT_EQ(scene.Time(), before);

    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(loop.Tick());  // wakes
    ASSERT_TRUE(loop.Tick());  // the first frame after the pause is a short one
    EXPECT_EQ(loop.FramesRun(), 3u);
    // Time slept in the queue must not reach the game as one long step; a thirtieth of a second is
    // the most allowed.
    EXPECT_LE(scene.DeltaTime(), 1.0f / 30);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(loop.Tick());
}

TEST(RenderFrameLoopTest, AFixedFrameTimeAndAHookBeforeEachFrame) {
    // Recorded play: every frame the runner's length however fast the loop runs, and the hook
    // between frames.
    SdlWindow window;
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    SdlRenderer renderer(window.Renderer());
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>();
    FrameLoop loop(scene, window, renderer);
    loop.SetMaxFps(1000);
    loop.SetFixedFrameTime(1.0 / 60);
    std::vector<uint64_t> framesBefore;
    loop.SetBeforeFrame([&] { framesBefore.push_back(scene.FrameCount()); });
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Tick());
    // The hook runs before the scene counts the frame, so the first call sees 0 and the third sees
    // 2.
    EXPECT_EQ(framesBefore, (std::vector<uint64_t>{0, 1, 2}));
    // Three ticks of 1/60 give 0.05 seconds, although the cap of 1000 lets them run much faster.
    EXPECT_DOUBLE_EQ(scene.TimePrecise(), 3.0 / 60);
}

TEST(RenderFrameLoopTest, RunWindowedStopsAfterTheScreenshotFrame) {
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>();
    fs::path path = fs::temp_directory_path() / ("kes_loop_" + std::to_string(::getpid()) + ".png");
    RunOptions options;
    options.maxFps = 1000;
    options.screenshot = ScreenshotRequest{path.string(), 3};
    EXPECT_EQ(RunWindowed(scene, options), 0);
    EXPECT_EQ(scene.FrameCount(), 3u);
    EXPECT_TRUE(fs::exists(path));
    fs::remove(path);

    // The frame number counts from this call, not from the scene's start: 3 frames already run
    // plus 2 make 5.
    EXPECT_EQ(RunScreenshot(scene, path.string(), 2), 0);
    EXPECT_EQ(scene.FrameCount(), 5u);
    EXPECT_TRUE(fs::exists(path));
    fs::remove(path);
}

// The screenshot key writes into its folder and tells the hook where, so the game can say so.
TEST(RenderFrameLoopTest, TheScreenshotKeyWritesAndTellsTheHook) {
    SdlWindow window;
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    SdlRenderer renderer(window.Renderer());
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>();
    FrameLoop loop(scene, window, renderer);
    loop.SetMaxFps(1000);
    test::TempDir dir;
    // Nothing here creates this subfolder, so the screenshot code has to.
    loop.SetScreenshotFolder((dir.path() / "screenshots").string());
    std::vector<std::pair<std::string, bool>> heard;
    loop.SetScreenshotHook(
        [&](const std::string& path, bool written) { heard.emplace_back(path, written); });
    ASSERT_TRUE(loop.Tick());
    EXPECT_TRUE(heard.empty());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Only the scancode is set, so the key must be recognised by its position and not by its
    // symbol.
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&key);
    ASSERT_TRUE(loop.Tick());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].second);
    EXPECT_EQ(fs::path(heard[0].first).parent_path(), dir.path() / "screenshots");
    EXPECT_TRUE(fs::is_regular_file(heard[0].first));
}

}  // namespace
}  // namespace kes
