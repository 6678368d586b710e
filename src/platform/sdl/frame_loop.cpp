#include "platform/sdl/frame_loop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/render/art.h"
#include "platform/render/camera.h"
#include "platform/render/draw_registry.h"
#include "platform/scene/scene.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/store/store_committer.h"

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
        if (window_.TakeExposed() && frames_ > 0) DrawAndPresent();
        // The paused time is not game time: the next frame starts the clock again.
        lastCounter_ = 0;
        return !ShouldQuit();
    }
    paused_ = false;
    window_.PumpEvents(scene_);
    window_.FollowRealSize();
    if (ShouldQuit()) return false;
    if (window_.Paused()) return true;
    window_.TakeExposed();  // the frame below draws everything anyway

    uint64_t now = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int fps = maxFps_ > 0 ? maxFps_ : window_.RefreshRate();
    double dt = lastCounter_ == 0 ? 1.0 / std::max(fps, 1)
                                  : static_cast<double>(now - lastCounter_) / frequency;
    lastCounter_ = now;
    scene_.Frame(std::clamp(dt, 0.0, kMaxFrameTime));
    ++frames_;

    renderer_.DrawFrame(DrawRegistry::Of(scene_).Frame(), Camera::Main(scene_));
    if (screenshot_ && frames_ == screenshot_->frame) {
        WriteScreenshot(scene_, screenshot_->path);
        if (quitAfterScreenshot_) done_ = true;
    }
    if (window_.TakeScreenshotRequest()) {
        std::string path = UniqueScreenshotPath(screenshotFolder_);
        if (!path.empty()) WriteScreenshot(scene_, path);
    }
    window_.Present();
    ++presented_;
    if (!artPainter_.joinable()) artPainter_ = std::thread([] { PaintDeferredArt(); });
    if (frameLimit_ > 0 && frames_ >= frameLimit_) done_ = true;
    Pace(now);
    return !ShouldQuit();
}

void FrameLoop::DrawAndPresent() {
    renderer_.DrawFrame(DrawRegistry::Of(scene_).Frame(), Camera::Main(scene_));
    window_.Present();
    ++presented_;
}

void FrameLoop::Pace(uint64_t frameStart) {
    // With vsync the present already waited for the display, and the sleep below comes out at
    // zero; without it (software renderer, a driver that ignores vsync) this is the cap.
    int fps = idle_ ? kIdleFps : (maxFps_ > 0 ? maxFps_ : window_.RefreshRate());
    double target = 1.0 / std::max(fps, 1);
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    double rest = target - spent;
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
}

int FrameLoop::Run() {
    while (Tick()) {
    }
    return 0;
}

}  // namespace kes
