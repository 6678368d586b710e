#include "platform/sdl/frame_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/scene.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/store/store_committer.h"
#include "platform/ui/input.h"

namespace kes {

FrameLoop::FrameLoop(Scene& scene, SdlWindow& window, FrameRenderer& renderer)
    : scene_(scene), window_(window), renderer_(renderer) {}

FrameLoop::~FrameLoop() {
    if (artPainter_.joinable()) artPainter_.join();
}

void FrameLoop::SetScreenshot(std::optional<ScreenshotRequest> request, bool quitAfter) {
    screenshot_ = std::move(request);
    quitAfterScreenshot_ = quitAfter;
}

bool FrameLoop::ShouldQuit() const {
    if (done_ || window_.QuitRequested()) return true;
    const Device* device = scene_.GetServices().device;
    return device && device->QuitRequested();
}

bool FrameLoop::Tick() {
    if (ShouldQuit()) return false;
    if (window_.Paused()) {
        // Focus lost or minimised: the player may not come back, so fold the store's log into
        // its file now, while no frame is waiting.
        if (!paused_) {
            paused_ = true;
            if (auto* committer = scene_.GetSystem<StoreCommitter>()) committer->Checkpoint();
        }
        window_.WaitEvents(scene_, kPausedWaitMs);
        window_.FollowRealSize();
        // Uncovered or remapped: the window system kept nothing of it, so draw it again as it
        // stands, without a scene frame.
        if (window_.TakeExposed() && frames_ > 0) {
            renderer_.Invalidate();
            DrawAndPresent();
        }
        // The paused time is not game time: the next frame starts the clock again.
        lastCounter_ = 0;
        return !ShouldQuit();
    }
    paused_ = false;
    window_.PumpEvents(scene_);
    window_.FollowRealSize();
    if (ShouldQuit()) return false;
    if (window_.Paused()) return true;
    if (window_.TakeExposed()) renderer_.Invalidate();

    uint64_t now = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int fps = FullRate();
    double dt = lastCounter_ == 0 ? 1.0 / std::max(fps, 1)
                                  : static_cast<double>(now - lastCounter_) / frequency;
    lastCounter_ = now;
    // Input makes things move (a screen slides in, a button reacts): full rate for a while.
    if (Input::SystemOf(scene_).PendingCount() > 0) busyUntil_ = now + SettleCounts();
    if (fixedFrameTime_ > 0) dt = fixedFrameTime_;
    if (beforeFrame_) beforeFrame_();
    scene_.Frame(std::clamp(dt, 0.0, kMaxFrameTime));
    ++frames_;

    bool drew = renderer_.DrawFrame(DrawRegistry::Of(scene_).Frame(), Camera::Main(scene_));
    if (screenshot_ && frames_ == screenshot_->frame) {
        WriteScreenshot(scene_, screenshot_->path);
        if (quitAfterScreenshot_) done_ = true;
    }
    if (window_.TakeScreenshotRequest()) {
        std::string path = UniqueScreenshotPath(screenshotFolder_);
        const bool written = !path.empty() && WriteScreenshot(scene_, path);
        if (screenshotHook_) screenshotHook_(path, written);
    }
    if (drew) {
        renderer_.Present();
        ++presented_;
#ifndef __EMSCRIPTEN__
        // A browser page has no threads: there each picture is painted when first shown.
        if (!artPainter_.joinable()) artPainter_ = std::thread([] { PaintDeferredArt(); });
#endif
        // Fast motion (or a frame not comparable with the last) keeps the full rate; slow drift
        // alone lets the loop slow down. A single jump (an animation starting over, a particle born
        // elsewhere) looks the same at any rate: motion is fast when two frames in a row are.
        double motion = renderer_.LastMotion();
        double speed = motion / std::max(dt, 1e-3);
        fastFrames_ = speed <= kSlowSpeed ? 0 : fastFrames_ + 1;
        if (std::isinf(motion) || fastFrames_ >= 2) busyUntil_ = now + SettleCounts();
    }
    if (frameLimit_ > 0 && frames_ >= frameLimit_) done_ = true;
    Pace(now);
    return !ShouldQuit();
}

int FrameLoop::FullRate() const {
    return maxFps_ > 0 ? maxFps_ : window_.RefreshRate();
}

uint64_t FrameLoop::SettleCounts() const {
    return static_cast<uint64_t>(kSettleSeconds *
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
}

int FrameLoop::CurrentRate() const {
    // Fixed frames are game time: a slower rate would play a recording in slow motion.
    if (fixedFrameTime_ > 0) return FullRate();
    if (idle_) return kIdleFps;
    if (lastCounter_ != 0 && lastCounter_ >= busyUntil_) return std::min(kSlowFps, FullRate());
    return FullRate();
}

void FrameLoop::DrawAndPresent() {
    if (renderer_.DrawFrame(DrawRegistry::Of(scene_).Frame(), Camera::Main(scene_))) {
        renderer_.Present();
        ++presented_;
    }
}

void FrameLoop::Pace(uint64_t frameStart) {
    // With vsync the present already waited for the display, and the wait below comes out at
    // zero; without it (software drawing, a driver that ignores vsync) this is the cap. The
    // wait is in the event queue: an event ends it at once, so input is handled by the next
    // frame whatever the rate.
    double target = 1.0 / std::max(CurrentRate(), 1);
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    double rest = target - spent;
    if (rest > 0.001) window_.WaitEvents(scene_, static_cast<int>(rest * 1000.0));
}

int FrameLoop::Run() {
    while (Tick()) {
    }
    return 0;
}

}  // namespace kes
