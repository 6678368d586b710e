/*
 * Connects a scene to a window and its frame loop, or steps it without one and writes a picture.
 * The windowed path builds window, renderer and loop as locals, each from the ones before, so they
 * are torn down in reverse order.
 */
#include "platform/sdl/app_runner.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/headless/headless_driver.h"
#include "platform/scene/scene.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/vibration.h"
#include "platform/sdl/window_placement.h"
#include "platform/sdl/window_surface_renderer.h"

namespace kes {

int RunWindowed(Scene& scene, const RunOptions& options) {
    WindowOptions placed = options.window;
    // Changes the local copy, and must come before the window is made from it.
    if (options.store) WindowPlacement::Restore(*options.store, placed, options.windowSizeGiven);
    SdlWindow window(placed);
    if (!window.Ok()) return 1;
    std::unique_ptr<FrameRenderer> renderer;
    if (window.Renderer())
        renderer = std::make_unique<SdlRenderer>(window.Renderer());
    else
        renderer = std::make_unique<WindowSurfaceRenderer>(window.Native());
    // The lambda keeps the raw pointer, so the vibration must outlive the renderer.
    if (DesktopVibration* vibration = options.vibration)
        renderer->SetViewOffset(
            [vibration] { return vibration->ShakeOffset(DesktopVibration::Now()); });
    renderer->DrawOnlyChanges(true);
    FrameLoop loop(scene, window, *renderer);
    loop.SetIdle(options.idle);
    loop.SetMaxFps(options.maxFps);
    loop.SetFrameLimit(options.maxFrames);
    loop.SetFixedFrameTime(options.fixedFrameTime);
    loop.SetBeforeFrame(options.beforeFrame);
    loop.SetScreenshot(options.screenshot, options.quitAfterScreenshot);
    loop.SetScreenshotFolder(options.screenshotFolder);
    loop.SetScreenshotHook(options.onScreenshot);
    int rc = loop.Run();
    // Runs while the window still exists; a window that failed to open returned earlier and never
    // gets here.
    if (options.store) WindowPlacement::Remember(*options.store, window);
    return rc;
}

int RunScreenshot(Scene& scene, const std::string& pngPath, int frames, int width, int height) {
    if (frames < 0) {
        LogWarning("screenshot after ", frames, " frames: using 0");
        frames = 0;
    }
    // The default 60 frames advance the scene by 60 x 1/60 = 1 second before the picture.
    HeadlessDriver(scene).Step(frames);
    return WriteScreenshot(scene, pngPath, width, height) ? 0 : 1;
}

}  // namespace kes
