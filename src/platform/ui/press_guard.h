// The guard against a quick second press: a double click must not buy twice, a control that
// took the place of the clicked one under the finger (BUY turning into USE) must not take the
// same gesture, and a click that closes a screen over the round must not also launch the rocket.
//
// A button's Role says what it has to do with the guard. An accepted click of a Holding button
// (one that spends) holds every Holding and Held button for kSeconds: a press that began within
// them is refused (the button runs its OnRefused bindings and shows its refusal). A Held button
// (one that takes a spending one's place under the finger, as USE takes BUY's) is refused the
// same way but holds nothing. An Opening button (one whose click can open a dialog with a
// spending control under the finger, as a planet's card opens its UPGRADE) is never refused
// itself, but its accepted click holds them like a spending one.
//
// An accepted click of any button, and HoldTaps(), hold the scene's tap areas: a touch that
// begins meanwhile lands on nothing. kSeconds is longer than the interval a double click is
// made in and shorter than a deliberate second press takes.
//
// The operations a click runs may refuse it (too few stars): RefuseClick() marks the click in
// progress, its button then shows the refusal and holds nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/scene.h"

namespace kes {

class PressGuard : public SceneSystem {
public:
    enum class Role : uint8_t { Free, Held, Holding, Opening };

    static constexpr double kSeconds = 0.35;
    // A refused control's look: it shakes sideways and flushes red for this long.
    static constexpr double kRefusalSeconds = 0.3;

    // The scene's guard, made on first use.
    static PressGuard& Of(Scene& scene);

    explicit PressGuard(Scene& scene) : scene_(scene) {}

    // Whether a press of a button in `role` can be refused by the guard.
    static bool Guarded(Role role) { return role == Role::Held || role == Role::Holding; }
    // Whether a guarded press that began at game time `began` is part of the last guarded click.
    bool HoldsGuarded(double began) const { return began < guardedUntil_; }
    // Whether a touch beginning now on a tap area is part of the last click.
    bool HoldsTaps() const { return scene_.TimePrecise() < tapsUntil_; }
    // Holds the tap areas for `seconds` from now (or longer, if already held longer).
    void HoldTaps(double seconds);

    // A button's side: a click runs its operations between these two; EndClick returns
    // whether an operation refused it, and holds what an accepted one holds.
    void BeginClick(Role role);
    bool EndClick();
    // An operation of the click in progress refuses it; nothing when no click is in progress
    // (the game refused something of its own accord).
    void RefuseClick();

private:
    struct Click {
        Role role = Role::Free;
        bool refused = false;
    };

    Scene& scene_;
    double guardedUntil_ = -1;
    double tapsUntil_ = -1;
    // Clicks in progress, innermost last: a click may route another (a scripted press).
    std::vector<Click> clicks_;
};

}  // namespace kes
