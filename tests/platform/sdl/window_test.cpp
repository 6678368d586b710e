// The desktop window as a new user meets it, under SDL's dummy video driver: made once, a
// click in the bars lands on the view, the view follows the size the window system really
// gives (fullscreen asked for with no window manager), a paused window is redrawn when
// uncovered, and the screenshot key never overwrites a picture.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/scene/scene.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/software_renderer.h"
#include "platform/sdl/window_placement.h"
#include "platform/sdl/window_surface_renderer.h"
#include "platform/store/memory_store.h"
#include "platform/ui/input.h"
#include "progress/saved_keys.h"
#include "support/log_capture.h"

namespace kes {
namespace {

namespace fs = std::filesystem;

int CountWindowEvents(void* counts, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) {
        auto* c = static_cast<std::pair<int, int>*>(counts);
        if (e->window.event == SDL_WINDOWEVENT_SHOWN) ++c->first;
        if (e->window.event == SDL_WINDOWEVENT_HIDDEN) ++c->second;
    }
    return 0;
}

// Under the offscreen driver, which has GL: a GL renderer on a window made without the GL flag
// makes SDL hide, destroy and remake the window.
TEST(WindowTest, IsShownOnceAndNeverHiddenWhileItsRendererIsMade) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver, loaded and unloaded by SDL, leaves its own allocations behind, which the
    // leak checker reports against no module of ours; the other builds run this test.
    GTEST_SKIP() << "the GL driver leaks on unload under the address sanitizer";
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    std::pair<int, int> counts{0, 0};  // shown, hidden
    SDL_AddEventWatch(&CountWindowEvents, &counts);
    std::string renderer;
    std::pair<int, int> made{0, 0};
    {
        SdlWindow window(WindowOptions{"test", 450, 800});
        SDL_PumpEvents();
        made = counts;  // closing the window hides it, which is not counted
        SDL_RendererInfo info{};
        if (window.Ok() && SDL_GetRendererInfo(window.Renderer(), &info) == 0) renderer = info.name;
    }
    SDL_DelEventWatch(&CountWindowEvents, &counts);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(SdlWindow::WindowFlagsFor("opengl"), static_cast<Uint32>(SDL_WINDOW_OPENGL));
    EXPECT_EQ(SdlWindow::WindowFlagsFor("opengles2"), static_cast<Uint32>(SDL_WINDOW_OPENGL));
    EXPECT_EQ(SdlWindow::WindowFlagsFor("software"), 0u);
    if (renderer.rfind("opengl", 0) != 0) GTEST_SKIP() << "no GL here (" << renderer << ")";
    EXPECT_EQ(made.first, 1);
    EXPECT_EQ(made.second, 0);
}

// A landscape window: the 9:16 view in the middle with bars left and right.
TEST(WindowTest, ClickInABarLandsOnTheNearestEdgeOfTheView) {
    SdlWindow window(WindowOptions{"test", 1600, 900});
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    Scene scene;
    Input& input = Input::Of(scene);
    input.TakeEvents();
    for (int x : {5, 1590}) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = 450;
        window.HandleEvent(e, scene);
        e.type = SDL_MOUSEBUTTONUP;
        window.HandleEvent(e, scene);
    }
    auto events = input.TakeEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].touch.phase, TouchPhase::Began);
    EXPECT_NEAR(events[0].touch.position.x, 0, 0.1);
    EXPECT_NEAR(events[0].touch.position.y, 640, 1);
    EXPECT_NEAR(events[2].touch.position.x, kReferenceWidth, 0.1);
    EXPECT_LT(events[2].touch.position.x, kReferenceWidth);
}

// Nothing drawn in the bars: every layer, the world's too, stays inside the view.
TEST(WindowTest, WorldLayersStayInsideTheLetterboxedView) {
    SdlWindow window(WindowOptions{"test", 800, 450});
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    SdlRenderer renderer(window.Renderer());
    DrawList list;
    DrawQuad sky;  // a world quad far wider than the view, as the sky and the dust are
    sky.tint = Color::Rgb8(200, 100, 50);
    sky.corners[0] = {-40, 40}, sky.corners[1] = {40, 40}, sky.corners[2] = {40, -40},
    sky.corners[3] = {-40, -40};
    list.AddQuad(DrawSpace::World, 0, 0, sky);
    list.Sort();
    renderer.DrawFrame(list, CameraView{}, Color::Rgb8(0, 0, 255));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 800, 450, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   shot->pixels, shot->pitch),
              0)
        << SDL_GetError();
    auto at = [&](int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch)[x] &
               0xFFFFFFu;
    };
    EXPECT_EQ(at(20, 200), 0u) << "left bar";
    EXPECT_EQ(at(780, 200), 0u) << "right bar";
    EXPECT_EQ(at(400, 200), 0xC86432u) << "the view";
    SDL_FreeSurface(shot);
}

// With no window manager, fullscreen is taken by SDL as done while the window keeps its
// size: the view and the pointer must follow the size the window really has.
TEST(WindowTest, ViewFollowsTheRealSizeWhenFullscreenIsNotCarriedOut) {
    SdlWindow window(WindowOptions{"test", 450, 800});
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    int realW = 450, realH = 800;  // the window system ignores every request
    window.SetRealSizeSource([&](int& w, int& h) {
        w = realW, h = realH;
        return true;
    });
    SdlRenderer renderer(window.Renderer());
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>();
    FrameLoop loop(scene, window, renderer);
    loop.SetMaxFps(1000);
    window.ToggleFullscreen();
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Native(), &w, &h);
    ASSERT_NE(w, 450) << "the dummy driver takes fullscreen as done";
    uint64_t end = SDL_GetTicks64() + 3 * SdlWindow::kSettleMs + 200;
    while (SDL_GetTicks64() < end) {
        ASSERT_TRUE(loop.Tick());
        SDL_Delay(5);
    }
    SDL_GetWindowSize(window.Native(), &w, &h);
    EXPECT_EQ(w, realW);
    EXPECT_EQ(h, realH);
    EXPECT_FLOAT_EQ(renderer.View().scale, 450.0f / kReferenceWidth);
    EXPECT_NEAR(window.WindowToReference({225, 400}).x, 360, 1);
    EXPECT_NEAR(window.WindowToReference({225, 400}).y, 640, 1);
}

TEST(WindowTest, PausedWindowIsRedrawnWhenExposedWithoutGameTime) {
    SdlWindow window(WindowOptions{"test", 450, 800});
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    SdlRenderer renderer(window.Renderer());
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>();
    FrameLoop loop(scene, window, renderer);
    loop.SetMaxFps(1000);
    ASSERT_TRUE(loop.Tick());
    auto push = [](Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(loop.Tick());
    ASSERT_TRUE(window.Paused());
    uint64_t presented = loop.FramesPresented();
    float time = scene.Time();
    push(SDL_WINDOWEVENT_EXPOSED);
    ASSERT_TRUE(loop.Tick());
    EXPECT_EQ(loop.FramesPresented(), presented + 1);
    EXPECT_EQ(loop.FramesRun(), 1u);
    EXPECT_EQ(scene.Time(), time);
    ASSERT_TRUE(loop.Tick());  // nothing asked: no redraw
    EXPECT_EQ(loop.FramesPresented(), presented + 1);
}

TEST(WindowTest, DrawingChoiceFollowsTheMachineUnlessTold) {
    using D = WindowOptions::Drawing;
    struct Case {
        const char* choice;
        bool gpu;
        D expected;
    } const kCases[] = {
        {nullptr, true, D::Renderer}, {nullptr, false, D::Surface},  {"gpu", false, D::Renderer},
        {"cpu", true, D::Surface},    {"vulkan", false, D::Surface}, {"", true, D::Renderer},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(SdlWindow::ResolveAuto(c.choice, c.gpu), c.expected)
            << (c.choice ? c.choice : "(unset)") << " gpu " << c.gpu;
}

// The CPU renderer draws into the window's own surface, which SDL frees and remakes when the
// window is resized: the next frame goes into the new one, letterboxed for the new size.
TEST(WindowTest, SurfaceDrawingFollowsAResizedWindow) {
    WindowOptions options{"test", 450, 800};
    options.drawing = WindowOptions::Drawing::Surface;
    SdlWindow window(options);
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    EXPECT_EQ(window.Renderer(), nullptr);
    WindowSurfaceRenderer renderer(window.Native());
    DrawList list;
    DrawQuad sky;
    sky.tint = Color::Rgb8(200, 100, 50);
    sky.corners[0] = {-40, 40}, sky.corners[1] = {40, 40}, sky.corners[2] = {40, -40},
    sky.corners[3] = {-40, -40};
    list.AddQuad(DrawSpace::World, 0, 0, sky);
    list.Sort();
    renderer.DrawFrame(list, nullptr);
    window.Present();
    EXPECT_FLOAT_EQ(renderer.View().scale, 450.0f / kReferenceWidth);
    SDL_SetWindowSize(window.Native(), 900, 400);
    renderer.DrawFrame(list, nullptr);
    window.Present();
    EXPECT_FLOAT_EQ(renderer.View().scale, 400.0f / kReferenceHeight);
    SDL_Surface* surface = SDL_GetWindowSurface(window.Native());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, 900);
    auto at = [&](int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                         y * surface->pitch)[x] &
               0xFFFFFFu;
    };
    EXPECT_EQ(at(10, 200), 0u) << "bar";
    EXPECT_EQ(at(450, 200), 0xC86432u) << "view";
    EXPECT_NEAR(window.WindowToReference({450, 200}).x, 360, 1);
}

// A still screen: after its first frame nothing is drawn or presented, the loop drops to its
// slow rate once things have settled, and input brings the full rate back at once.
TEST(WindowTest, StillScreenIsNotRedrawnAndSlowsDownUntilInput) {
    WindowOptions options{"test", 450, 800};
    options.drawing = WindowOptions::Drawing::Surface;
    SdlWindow window(options);
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    WindowSurfaceRenderer renderer(window.Native());
    renderer.DrawOnlyChanges(true);
    Scene scene;
    scene.CreateEntity("camera").AddComponent<Camera>();
    FrameLoop loop(scene, window, renderer);
    loop.SetMaxFps(200);
    ASSERT_TRUE(loop.Tick());
    EXPECT_EQ(loop.FramesPresented(), 1u);
    uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(FrameLoop::kSettleSeconds * 1000) + 200;
    while (SDL_GetTicks64() < end) ASSERT_TRUE(loop.Tick());
    EXPECT_GT(loop.FramesRun(), 3u);
    EXPECT_EQ(loop.FramesPresented(), 1u) << "nothing changed";
    EXPECT_EQ(loop.Rate(), FrameLoop::kSlowFps);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 10, click.button.y = 10;
    SDL_PushEvent(&click);
    ASSERT_TRUE(loop.Tick());
    EXPECT_EQ(loop.Rate(), 200);
}

// Drawing only the damage must leave the window exactly as drawing every frame whole would:
// a thin line turning on a slant, dots fading and coming and going, over a backdrop, part of
// it under a plate with rounded, antialiased corners (what the plate hides is not redrawn).
TEST(WindowTest, DrawingOnlyChangesShowsWhatWholeFramesShow) {
    WindowOptions options{"test", 360, 640};
    options.drawing = WindowOptions::Drawing::Surface;
    SdlWindow window(options);
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    WindowSurfaceRenderer partial(window.Native());
    partial.DrawOnlyChanges(true);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 360, 640, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(whole, nullptr);
    SoftwareRenderer reference(whole);
    auto backdrop = std::make_shared<Picture>(1, 2, "backdrop");
    backdrop->SetPixel(0, 0, Color::Rgb8(20, 30, 90));
    backdrop->SetPixel(0, 1, Color::Rgb8(200, 90, 40));
    auto dot = std::make_shared<Picture>(8, 8, "dot");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) dot->SetPixel(x, y, Color{1, 1, 1, (x + y) / 14.0f});
    auto plate = std::make_shared<Picture>(130, 125, "plate");
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < 130; ++x) {
            // A rounded rectangle: a clear outer ring, corners cut on the diagonal.
            int dx = std::min(x, 129 - x), dy = std::min(y, 124 - y);
            float a = dx == 0 || dy == 0 ? 0.0f : dx + dy < 8 ? 0.5f : 1.0f;
            plate->SetPixel(x, y, Color{0.2f, 0.3f, 0.6f, a});
        }
    int differing = 0, partFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        DrawList list;
        DrawQuad back;
        back.picture = backdrop.get();
        back.corners[0] = {-1, -1}, back.corners[1] = {721, -1}, back.corners[2] = {721, 1281};
        back.corners[3] = {-1, 1281};
        list.AddQuad(DrawSpace::Canvas, 0, 0, back);
        for (int i = 0; i < 30; ++i) {
            if ((i + frame) % 7 == 0) continue;  // comes and goes
            DrawQuad d;
            d.picture = dot.get();
            float x = 20.0f + static_cast<float>((i * 53) % 680), y = 30.0f + 40.0f * i;
            d.corners[0] = {x, y}, d.corners[1] = {x + 10, y}, d.corners[2] = {x + 10, y + 10};
            d.corners[3] = {x, y + 10};
            d.tint = Color{1, 1, 1, 0.3f + 0.02f * static_cast<float>((frame + i) % 20)};
            list.AddQuad(DrawSpace::Canvas, 1, 0, d);
        }
        DrawQuad line;
        line.tint = Color::Rgb8(255, 255, 200);
        Vec2 pivot{360, 900};
        float angle = -30.0f + 3.0f * static_cast<float>(frame);
        Vec2 half[4] = {{-6, -500}, {6, -500}, {6, 0}, {-6, 0}};
        for (int i = 0; i < 4; ++i) line.corners[i] = pivot + Rotate(half[i], angle);
        list.AddQuad(DrawSpace::Canvas, 2, 0, line);
        DrawQuad cover;
        cover.picture = plate.get();
        cover.corners[0] = {100, 200}, cover.corners[1] = {620, 200}, cover.corners[2] = {620, 700};
        cover.corners[3] = {100, 700};
        list.AddQuad(DrawSpace::Canvas, 3, 0, cover);
        list.Sort();
        partial.DrawFrame(list, nullptr);
        partial.Present();
        int area = 0;
        for (const ClipRect& r : partial.LastDamage()) area += r.w * r.h;
        partFrames += area < 360 * 640 / 2;
        reference.DrawFrame(list, CameraView{}, Color::Black());
        SDL_Surface* shown = SDL_GetWindowSurface(window.Native());
        ASSERT_EQ(shown->format->format, whole->format->format);
        for (int y = 0; y < 640; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(shown->pixels) +
                                                            y * shown->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(whole->pixels) +
                                                            y * whole->pitch);
            for (int x = 0; x < 360; ++x) differing += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
        }
    }
    SDL_FreeSurface(whole);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(partFrames, 30) << "it drew parts, not whole frames";
}

// The window opens where it closed, in the settings store under keys of its own; what makes
// no sense there is logged and the default used.
TEST(WindowTest, PlacementIsRememberedAndBadValuesFallBackToTheDefault) {
    MemoryStore store;
    {
        SdlWindow window(WindowOptions{"test", 500, 900});
        ASSERT_TRUE(window.Ok()) << SDL_GetError();
        SDL_SetWindowPosition(window.Native(), 40, 30);
        SDL_SetWindowSize(window.Native(), 600, 1000);
        SDL_PumpEvents();
        Scene scene;
        window.PumpEvents(scene);
        WindowPlacement::Remember(store, window);
    }
    for (const StoreEntry& e : store.Entries())
        EXPECT_NE(e.key.find("desktop.window."), std::string::npos) << e.key;
    for (const SavedKeyInfo& k : AllSavedKeys())
        EXPECT_EQ(k.name.find('.'), std::string_view::npos) << "a game key with a dot: " << k.name;
    WindowOptions options;
    WindowPlacement::Restore(store, options, false);
    EXPECT_EQ(options.width, 600);
    EXPECT_EQ(options.height, 1000);
    EXPECT_EQ(options.x, 40);
    EXPECT_EQ(options.y, 30);
    WindowOptions given{"test", 720, 1280};
    WindowPlacement::Restore(store, given, true);
    EXPECT_EQ(given.width, 720) << "the command line's size wins";
    EXPECT_EQ(given.x, 40);

    struct Case {
        int w, h, x, y;
        bool sizeKept, placed;
    } const kCases[] = {
        {0, 0, 0, 0, true, false},          // nothing stored
        {5, 900, 10, 10, true, true},       // too narrow
        {500, 100000, 10, 10, true, true},  // too tall
        {500, 900, 9999999, 5, false, false},
    };
    for (const Case& c : kCases) {
        MemoryStore bad;
        if (c.w || c.h) {
            bad.SetInt(WindowPlacement::kWidthKey, c.w);
            bad.SetInt(WindowPlacement::kHeightKey, c.h);
            bad.SetInt(WindowPlacement::kXKey, c.x);
            bad.SetInt(WindowPlacement::kYKey, c.y);
        }
        test::LogCapture log(LogLevel::Warning);
        WindowOptions o;
        WindowPlacement::Restore(bad, o, false);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        if (c.sizeKept) {
            EXPECT_EQ(o.width, 450);
            EXPECT_EQ(o.height, 800);
        }
        EXPECT_EQ(o.x.has_value(), c.placed);
        EXPECT_EQ(log.lines.empty(), !(c.w || c.h) || (!c.sizeKept && c.placed));
    }
    // A remembered place on no screen (a monitor since unplugged) opens centred.
    WindowOptions away{"test", 450, 800};
    away.x = 30000, away.y = 30000;
    test::LogCapture log(LogLevel::Warning);
    SdlWindow window(away);
    ASSERT_TRUE(window.Ok());
    int x = 0, y = 0;
    SDL_GetWindowPosition(window.Native(), &x, &y);
    EXPECT_LT(x, 30000);
    EXPECT_EQ(log.lines.size(), 1u);
}

// Closed and opened again and again, the window's inside stays where it was, whichever way the
// window system places a new window: by its frame's corner (X11, where the frame is put where
// the window was asked for) or by its inside (the others).
TEST(WindowTest, AWindowOpensAgainWhereItsInsideWasClosed) {
    struct Case {
        const char* driver;
        FrameBorders frame;
    } const kCases[] = {
        {"x11", {20, 1, 1, 1}},  // a title bar and thin sides
        {"x11", {0, 0, 0, 0}},   // no window manager: no frame
        {"windows", {31, 8, 8, 8}}, {"cocoa", {28, 0, 0, 0}}, {"wayland", {0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.driver);
        const bool byFrame = WindowPlacement::PlacedByFrame(c.driver);
        EXPECT_EQ(byFrame, std::string(c.driver) == "x11");
        const SDL_Point closedAt{576, 220};
        SDL_Point inside = closedAt;
        for (int start = 1; start <= 3; ++start) {
            const SDL_Point asked = WindowPlacement::AskFor(inside, c.frame, byFrame);
            // Where the window system puts the inside of a window asked for at `asked`.
            inside = byFrame ? SDL_Point{asked.x + c.frame.left, asked.y + c.frame.top} : asked;
            EXPECT_EQ(inside.x, closedAt.x) << "start " << start;
            EXPECT_EQ(inside.y, closedAt.y) << "start " << start;
        }
    }
    EXPECT_FALSE(WindowPlacement::PlacedByFrame(nullptr));
}

TEST(WindowTest, ScreenshotPathsAreAbsoluteUniqueAndInTheirFolder) {
    fs::path base = fs::temp_directory_path() / ("kes_shots_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::path folder = base / "screenshots";
    std::set<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        std::string path = UniqueScreenshotPath(folder.string());
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(fs::path(path).is_absolute());
        EXPECT_EQ(fs::path(path).parent_path(), folder);
        EXPECT_TRUE(seen.insert(path).second) << path;
        std::ofstream(path) << "png";  // taken, as a written screenshot would be
    }
    EXPECT_TRUE(fs::path(UniqueScreenshotPath("")).is_absolute());
    fs::remove_all(base);
}

}  // namespace
}  // namespace kes
