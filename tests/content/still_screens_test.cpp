// The real game in a window drawn by the CPU renderer, drawing only what changed: a screen that
// covers the menu hides the menu's swinging aim line, rocket and dust, so while nothing on the
// screen itself moves, no frame is presented and the loop drops to its slow rate; a dialog that
// leaves the menu's slow dust in sight is drawn at the slow rate.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/draw_registry.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_surface_renderer.h"
#include "support/finger.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class StillScreensTest : public test::GameFixture {
protected:
    void SetUp() override {
        test::PastFirstLaunch(store);
        store.SetInt("Tu", 1);
        Build();
        DrawRegistry::Of(scene).CollectEachFrame(true);
    }
    // Presents over `frames` frames.
    static uint64_t PresentsOver(FrameLoop& loop, int frames) {
        uint64_t before = loop.FramesPresented();
        for (int i = 0; i < frames; ++i) EXPECT_TRUE(loop.Tick());
        return loop.FramesPresented() - before;
    }
    // Runs the loop in real time at a display's 60 frames a second until it has settled, then
    // for longer than the menu's tap ring takes to start over, and returns the highest rate
    // seen then; back to frames of 1/60 s as fast as they come.
    static int SettledRate(FrameLoop& loop) {
        loop.SetFixedFrameTime(0);
        loop.SetMaxFps(60);
        uint64_t settled =
            SDL_GetTicks64() + static_cast<uint64_t>(FrameLoop::kSettleSeconds * 1000) + 100;
        while (SDL_GetTicks64() < settled) EXPECT_TRUE(loop.Tick());
        int highest = 0;
        for (uint64_t end = settled + 1300; SDL_GetTicks64() < end;) {
            EXPECT_TRUE(loop.Tick());
            highest = std::max(highest, loop.Rate());
        }
        loop.SetFixedFrameTime(1.0 / 60);
        loop.SetMaxFps(1000);
        return highest;
    }
    static void Back() {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&key);
        key.type = SDL_KEYUP;
        SDL_PushEvent(&key);
    }
};

TEST_F(StillScreensTest, ScreensOverTheMenuPresentNothingWhileNothingOnThemMoves) {
    WindowOptions options{"test", 360, 640};
    options.drawing = WindowOptions::Drawing::Surface;
    options.vsync = false;
    SdlWindow window(options);
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    WindowSurfaceRenderer renderer(window.Native());
    renderer.DrawOnlyChanges(true);
    FrameLoop loop(scene, window, renderer);
    loop.SetMaxFps(1000);
    loop.SetFixedFrameTime(1.0 / 60);

    PresentsOver(loop, 60);
    EXPECT_GE(PresentsOver(loop, 30), 25u) << "the menu's aim line swings";
    Back();  // the quit dialog
    PresentsOver(loop, 90);
    EXPECT_EQ(SettledRate(loop), FrameLoop::kSlowFps) << "quit dialog";
    Back();
    PresentsOver(loop, 90);
    for (const char* open :
         {"GooglePlaySluzby.OtevritUspechy", "GooglePlaySluzby.OtevritLeaderboard", "UI.Planets"}) {
        ASSERT_TRUE(test::FingerPress(scene, open)) << open;
        PresentsOver(loop, 90);  // the screen slides in
        EXPECT_EQ(PresentsOver(loop, 60), 0u) << open << ": the menu moves only behind it";
        EXPECT_EQ(SettledRate(loop), FrameLoop::kSlowFps) << open;
        Back();
        PresentsOver(loop, 90);
        EXPECT_GE(PresentsOver(loop, 30), 25u) << open << ": back on the menu";
    }
}

}  // namespace
}  // namespace kes
