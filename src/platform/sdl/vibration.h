// Vibration on the desktop, which has no motor of its own: a short rumble of the first
// connected game controller, or, without one that can rumble, a brief shake of the view that
// the window adds to where it draws the frame.
//
// Everything runs on the frame loop's thread: the game asks for a vibration during a frame and
// the presenter reads the shake when it draws that frame. Controllers are found lazily, on the
// first vibration and again at most once a second while none is open, so plugging one in
// mid-game works; SDL keeps the device list current as the window pumps its events. No failure
// here is fatal: each kind is logged once at debug level and the shake stands in.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/core/math.h"

namespace kes {

class DesktopVibration {
public:
    static constexpr uint32_t kRumbleMs = 150;
    // The shake: its length and its largest offset in reference pixels.
    static constexpr double kShakeSeconds = 0.18;
    static constexpr float kShakePixels = 10;
    // How often a missing controller is looked for again.
    static constexpr double kRescanSeconds = 1.0;

    // useControllers false: never touches SDL and only shakes (tests, runs without a window).
    explicit DesktopVibration(bool useControllers = true);
    // Closes the controller and stops the SDL parts this object started.
    ~DesktopVibration();
    DesktopVibration(const DesktopVibration&) = delete;
    DesktopVibration& operator=(const DesktopVibration&) = delete;

    // One vibration now, on the clock of Now().
    void Vibrate();
    // One vibration at nowSeconds: rumbles a controller if it can, else starts a shake, unless
    // the view may not shake (the player's reduced motion), when only a controller feels it.
    void Vibrate(double nowSeconds, bool viewMayShake = true);
    // The view's offset in reference pixels at nowSeconds: decays from kShakePixels to zero
    // over kShakeSeconds after a shake starts; zero at any other time.
    Vec2 ShakeOffset(double nowSeconds) const;
    // A steady clock in seconds, for Vibrate() and the presenter.
    static double Now();

private:
    bool StartSdl();
    SDL_GameController* Controller(double nowSeconds);
    bool Rumble(double nowSeconds);

    bool useControllers_;
    uint32_t sdlSystems_ = 0;  // the SDL subsystems this object started
    bool sdlFailed_ = false;
    SDL_GameController* controller_ = nullptr;
    std::optional<double> lastScan_;
    bool openFailureLogged_ = false;
    bool rumbleFailureLogged_ = false;
    std::optional<double> shakeStart_;
};

}  // namespace kes
