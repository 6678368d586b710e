// A finger for whatever plays the game as a player does (the simulator's players, the tests):
// touches go through Input and the event system, so whatever is on top at the point takes them,
// and they arrive on the next frame.
// (PressBound and TapGameScreen act on a control directly; they are for tests of the control.)
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/tap_area.h"

namespace kes::sim {

// A touch down and up at `at`, in the view's units, taken by the next frame.
inline void TouchAt(Scene& scene, Vec2 at) {
    Input& input = Input::Of(scene);
    input.PushTouch({TouchPhase::Began, at, 0});
    input.PushTouch({TouchPhase::Ended, at, 0});
}

// The centre of the shown control bound to `name` when a finger there reaches it; nothing when
// no such control shows or something else is on top.
inline std::optional<Vec2> ReachablePoint(Scene& scene, std::string_view name) {
    Button* control = FindBoundControl(scene, name);
    std::optional<Vec2> at = control ? TouchPoint(*control) : std::nullopt;
    if (!at || EventSystem::PressTakerAt(scene, *at) != control) return std::nullopt;
    return at;
}

// Touches the shown control bound to `name` at its centre; false, touching nothing, when it is
// not shown or is covered.
inline bool FingerPress(Scene& scene, std::string_view name) {
    std::optional<Vec2> at = ReachablePoint(scene, name);
    if (at) TouchAt(scene, *at);
    return at.has_value();
}

// Touches the centre of the shown tap area (a tap on whatever covers it, as on a phone); false
// when no tap area is shown.
inline bool FingerTap(Scene& scene) {
    TapArea* area = FindShownTapArea(scene);
    std::optional<Vec2> at = area ? TouchPoint(*area) : std::nullopt;
    if (at) TouchAt(scene, *at);
    return at.has_value();
}

}  // namespace kes::sim
