// Finding controls by what they do, for scripts, scripted runners and tests:
// "press the button that starts the game" instead of "touch (360, 900)".
// Shown means: active in the hierarchy, inside an active root canvas,
// interactable (own switch and canvas groups), not fully transparent (canvas
// groups and the target graphic's alpha) and not scrolled out of its scroll
// view. When several qualify, the top-most wins (highest canvas, then last drawn).
//
// Scripts press and tap through the finger's path (Input and the EventSystem); PressBound and
// TapGameScreen act on a control directly, whatever covers it, for component tests only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace kes {

class Button;
class Component;
class Entity;
class Scene;
class TapArea;

// The shown button with a binding of that name on its click, or nullptr.
Button* FindBoundControl(Scene& scene, std::string_view name);
// Clicks FindBoundControl(scene, name); false when there is none.
bool PressBound(Scene& scene, std::string_view name);
// The top-most tap area that would take a touch (active, in a shown canvas, under groups that
// block raycasts and allow interaction), or nullptr.
TapArea* FindShownTapArea(Scene& scene);
// Fires FindShownTapArea(scene) as a touch would; false when there is none.
bool TapGameScreen(Scene& scene);

// Where a finger aimed at a control touches: the centre of its visible part (inside the clip of
// scroll views), in reference units, y down, like touch positions. Nothing when the control is
// not in the active part of a canvas or nothing of it is visible.
std::optional<Vec2> TouchPoint(const Component& control);
// An entity's names from the top of its hierarchy down, joined by '/', for messages.
std::string UiPath(const Entity& entity);

}  // namespace kes
