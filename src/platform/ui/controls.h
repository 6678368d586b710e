// Finding controls by what they do, for scripts, scripted runners and tests:
// "press the button that starts the game" instead of "touch (360, 900)".
// Shown means: active in the hierarchy, inside an active root canvas,
// interactable (own switch and canvas groups), not fully transparent (canvas
// groups and the target graphic's alpha) and not scrolled out of its scroll
// view. When several qualify, the top-most wins (highest canvas, then last drawn).
#pragma once

#include <string_view>

namespace kes {

class Button;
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

}  // namespace kes
