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
// Half a display frame early counts as due, so 60 Hz frames are not skipped by jitter.
constexpr double kEarlySeconds = 0.008;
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

WebLoop& TheLoop() {
    static WebLoop web;  // lives as long as the page
    return web;
}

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

// Runs one frame if one is due; false once the loop has ended.
bool Step(WebLoop& web, uint64_t now, double frequency) {
    // A browser gives a hidden page no animation frames at all: a long gap is a pause, and the
    // frame after it is a short one, not the length of the gap.
    if (web.lastCall != 0 && static_cast<double>(now - web.lastCall) / frequency > kGapSeconds)
        web.loop->RestartClock();
    web.lastCall = now;
    // The next frame is asked for when it is due, but input, a resize or the page's visibility
    // ask for one at once: a frame not yet due takes the events only, and input makes it due.
    if (!web.window->Paused() && web.lastFrame != 0 && web.options.fixedFrameTime <= 0) {
        const double since = static_cast<double>(now - web.lastFrame) / frequency;
        const double interval = 1.0 / std::max(web.loop->Rate(), 1);
        // Half a display frame early counts as due, so 60 Hz frames are not skipped by jitter.
        if (since < interval - kEarlySeconds) {
            web.window->PumpEvents(*web.scene);
            if (Input::SystemOf(*web.scene).PendingCount() == 0 && !web.window->Paused())
                return true;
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
    return more;
}

// How long until the next frame is worth an animation frame (0: the next one). Every
// animation frame asked for keeps the browser's frame machinery (style, layout, compositing)
// running, so a screen at the slow rate waits on a timer instead of taking two of every three
// animation frames only to find that nothing is due.
double SecondsToNextFrame(const WebLoop& web, double frequency) {
    if (web.window->Paused()) return FrameLoop::kPausedWaitMs / 1000.0;
    if (web.options.fixedFrameTime > 0 || web.lastFrame == 0) return 0;
    const double interval = 1.0 / std::max(web.loop->Rate(), 1);
    const double since =
        static_cast<double>(SDL_GetPerformanceCounter() - web.lastFrame) / frequency;
    const double wait = interval - kEarlySeconds - since;
    // Within a display frame of being due: the next animation frame is the one.
    return wait > 1.0 / std::max(web.window->RefreshRate(), 1) ? wait : 0;
}

}  // namespace

// The page calls this in each animation frame it was asked for (platform/sdl/browser.js).
extern "C" EMSCRIPTEN_KEEPALIVE void kes_animation_frame() {
    WebLoop& web = TheLoop();
    if (web.stopped) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!Step(web, SDL_GetPerformanceCounter(), frequency)) {
        web.stopped = true;
        browser::StopFrames();
        return;
    }
    browser::NextFrameAfter(SecondsToNextFrame(web, frequency));
}

void RunInBrowser(Scene& scene, const WebRunOptions& options) {
    WebLoop& web = TheLoop();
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
        WebLoop& web = TheLoop();
        web.syncFailing = outcome != browser::SyncOutcome::Written;
        if (web.options.synced) web.options.synced(outcome);
    });
    LogInfo("running in the browser's animation frames");
    // No loop of its own: main returns and the page goes on, the browser calls from then on.
    browser::NextFrameAfter(0);
}

#else

void RunInBrowser(Scene& /*scene*/, const WebRunOptions& /*options*/) {}

#endif

}  // namespace kes
