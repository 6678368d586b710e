/*
 * Turns a vibration request into a controller rumble or, failing that, a timed shake that the
 * caller samples through ShakeOffset. Vibrate tries Rumble, which gets its device from Controller,
 * which starts the SDL parts through StartSdl on first need. The times given to Vibrate and
 * ShakeOffset must come from one clock, since the offset depends on their difference.
 */
#include "platform/sdl/vibration.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/core/log.h"

namespace kes {

DesktopVibration::DesktopVibration(bool useControllers) : useControllers_(useControllers) {}

// The controller is closed while its subsystem still runs; sdlSystems_ holds just the flags that
// were started, so the quit matches the init.
DesktopVibration::~DesktopVibration() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (sdlSystems_ != 0) SDL_QuitSubSystem(sdlSystems_);
}

double DesktopVibration::Now() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void DesktopVibration::Vibrate() {
    Vibrate(Now());
}

void DesktopVibration::Vibrate(double nowSeconds, bool viewMayShake) {
    if (!std::isfinite(nowSeconds)) {
        LogWarning("vibration at a time that is not finite ignored");
        return;
    }
    if (Rumble(nowSeconds) || !viewMayShake) return;
    // A request during a running shake starts it over at full strength.
    shakeStart_ = nowSeconds;
}

Vec2 DesktopVibration::ShakeOffset(double nowSeconds) const {
    if (!shakeStart_ || !std::isfinite(nowSeconds)) return {0, 0};
    const double t = nowSeconds - *shakeStart_;
    if (t < 0 || t >= kShakeSeconds) return {0, 0};
    // Two unrelated wobble rates keep the shake from looking like a slide along one line; the
    // square of the remaining time lets it die out softly instead of stopping on a jump.
    const double left = 1 - t / kShakeSeconds;
    // Halfway, at t = 0.09, left is 0.5 and the amplitude 10 * 0.25 = 2.5; at t = 0 the offset is
    // (0, 10).
    const double amplitude = kShakePixels * left * left;
    const double w = 2 * std::numbers::pi * t;
    return {static_cast<float>(amplitude * std::sin(w * 37)),
            static_cast<float>(amplitude * std::cos(w * 29))};
}

bool DesktopVibration::StartSdl() {
    if (sdlSystems_ != 0) return true;
    if (sdlFailed_) return false;
    // The rumble itself needs only the controller part; haptics are a bonus some drivers lack.
    for (uint32_t systems : {SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC, SDL_INIT_GAMECONTROLLER}) {
        if (SDL_InitSubSystem(systems) == 0) {
            sdlSystems_ = systems;
            return true;
        }
    }
    LogDebug("vibration: no game controller support (", SDL_GetError(), "); shaking the view");
    // Final for this object: later calls return false at once instead of trying SDL again.
    sdlFailed_ = true;
    return false;
}

SDL_GameController* DesktopVibration::Controller(double nowSeconds) {
    if (!useControllers_ || !StartSdl()) return nullptr;
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        lastScan_.reset();  // unplugged: another one may be there already
    }
    // An open controller is returned without a scan. With none open, a scan at 5.0 s makes calls
    // before 6.0 s return null.
    if (controller_ || (lastScan_ && nowSeconds - *lastScan_ < kRescanSeconds)) return controller_;
    // Set before the search, so a scan that finds nothing also starts the wait.
    lastScan_ = nowSeconds;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_) {
            const char* name = SDL_GameControllerName(controller_);
            LogDebug("vibration: using controller ", name ? name : "(unnamed)");
            break;
        }
        if (!openFailureLogged_) {
            LogDebug("vibration: controller ", i, " could not be opened: ", SDL_GetError());
            openFailureLogged_ = true;
        }
    }
    return controller_;
}

bool DesktopVibration::Rumble(double nowSeconds) {
    SDL_GameController* c = Controller(nowSeconds);
    if (!c) return false;
    // 0xC000 of at most 0xFFFF runs both motors at about three quarters strength.
    if (SDL_GameControllerRumble(c, 0xC000, 0xC000, kRumbleMs) == 0) return true;
    if (!rumbleFailureLogged_) {
        LogDebug("vibration: controller cannot rumble (", SDL_GetError(), "); shaking the view");
        rumbleFailureLogged_ = true;
    }
    // The controller stays open, so the next vibration tries it again.
    return false;
}

}  // namespace kes
