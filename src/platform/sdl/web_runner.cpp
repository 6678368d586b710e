#include "platform/sdl/web_runner.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/canvas_renderer.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/vibration.h"
#include "platform/store/store.h"
#include "platform/ui/input.h"
#endif

namespace kes {

#ifdef __EMSCRIPTEN__

namespace {

constexpr double kGapSeconds = 0.25;
// A write of the saved game that failed (storage full or refused) is tried again this often.
constexpr double kSyncRetrySeconds = 1.0;

struct WebLoop {
    Scene* scene = nullptr;
    WebRunOptions options;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<CanvasRenderer> renderer;
    std::unique_ptr<FrameLoop> loop;
    uint64_t lastCall = 0;     // performance counter at the last animation frame
    uint64_t lastFrame = 0;    // performance counter at the last frame run
    uint64_t synced = 0;       // the store's change count last written out
    uint64_t lastSync = 0;     // performance counter when the last write was asked for
    bool syncFailing = false;  // the last write that completed failed: retried until one works
    bool wasPaused = false;
    bool firstShown = false;  // an earlier animation frame presented the first frame
    bool stopped = false;
};

void Sync(WebLoop& web, uint64_t now, double frequency) {
    if (!web.options.store) return;
    const uint64_t changes = web.options.store->Changes();
    const bool retry =
        web.syncFailing && static_cast<double>(now - web.lastSync) / frequency >= kSyncRetrySeconds;
    if (changes == web.synced && !retry) return;
    web.synced = changes;
    web.lastSync = now;
    browser::SyncStorage();
}

void OneAnimationFrame(void* arg) {
    auto& web = *static_cast<WebLoop*>(arg);
    if (web.stopped) return;
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // A browser gives a hidden page no animation frames at all: a long gap is a pause, and the
    // frame after it is a short one, not the length of the gap.
    if (web.lastCall != 0 && static_cast<double>(now - web.lastCall) / frequency > kGapSeconds)
        web.loop->RestartClock();
    web.lastCall = now;
    // The animation frames come at the display's rate; the loop may want fewer (a still screen
    // at its slow rate). A frame not yet due takes the events only, and input makes it due.
    if (!web.window->Paused() && web.lastFrame != 0 && web.options.fixedFrameTime <= 0) {
        const double since = static_cast<double>(now - web.lastFrame) / frequency;
        const double interval = 1.0 / std::max(web.loop->Rate(), 1);
        // Half a display frame early counts as due, so 60 Hz frames are not skipped by jitter.
        if (since < interval - 0.008) {
            web.window->PumpEvents(*web.scene);
            if (Input::SystemOf(*web.scene).PendingCount() == 0 && !web.window->Paused()) return;
        }
    }
    web.lastFrame = now;
    const bool more = web.loop->Tick();
    // One animation frame after the one that put the first frame: the browser shows a frame
    // only once its callback returns, so the hook's work (the sounds) would hold it back.
    if (web.options.afterFirstFrame && web.firstShown) {
        auto hook = std::move(web.options.afterFirstFrame);
        web.options.afterFirstFrame = nullptr;
        hook();
    }
    web.firstShown = web.loop->FramesPresented() > 0;
    Sync(web, now, frequency);
    const bool paused = web.window->Paused();
    // Hidden or left: the store's log was folded in by the loop; write it out now.
    if (paused && !web.wasPaused) browser::SyncStorage();
    web.wasPaused = paused;
    if (!more) {
        web.stopped = true;
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void RunInBrowser(Scene& scene, const WebRunOptions& options) {
    static WebLoop web;  // lives as long as the page
    web.scene = &scene;
    web.options = options;
    WindowOptions windowOptions;
    windowOptions.drawing = WindowOptions::Drawing::Surface;
    web.window = std::make_unique<SdlWindow>(windowOptions);
    web.renderer = std::make_unique<CanvasRenderer>();
    if (DesktopVibration* vibration = options.vibration)
        web.renderer->SetViewOffset(
            [vibration] { return vibration->ShakeOffset(DesktopVibration::Now()); });
    web.renderer->DrawOnlyChanges(true);
    web.loop = std::make_unique<FrameLoop>(scene, *web.window, *web.renderer);
    web.loop->SetFixedFrameTime(options.fixedFrameTime);
    web.loop->SetFrameLimit(options.maxFrames);
    if (options.store) web.synced = options.store->Changes();
    browser::OnStorageSynced([](browser::SyncOutcome outcome) {
        web.syncFailing = outcome != browser::SyncOutcome::Written;
        if (web.options.synced) web.options.synced(outcome);
    });
    LogInfo("running in the browser's animation frames");
    // 0 frames a second: the browser's animation frames; no simulated infinite loop, so main
    // returns and the page goes on.
    emscripten_set_main_loop_arg(OneAnimationFrame, &web, 0, 0);
}

#else

void RunInBrowser(Scene& /*scene*/, const WebRunOptions& /*options*/) {}

#endif

}  // namespace kes
