// What every control shares (Button, Toggle, Slider, ScrollBar): the
// interactable switch and the state colours it puts on its target graphic. A
// mixin next to ComponentBase. The tint multiplies the target graphic's own
// colour at draw time, so a disabled control looks disabled without its
// graphic's colour being rewritten (an animation may own that colour).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/handle.h"

namespace kes {

class Component;
class Entity;
class Graphic;

struct ColorBlock {
    Color normal = Color::White();
    Color pressed = {0.78f, 0.78f, 0.78f, 1};
    Color disabled = {0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable {
public:
    virtual ~Selectable() = default;

    bool Interactable() const { return interactable_; }
    // Switching off also drops a press in progress.
    void Interactable(bool value);
    // The own switch, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    const ColorBlock& Colors() const { return colors_; }
    void Colors(const ColorBlock& colors) { colors_ = colors; }
    // The entity whose first graphic shows the state; empty means the control's own entity.
    void TargetGraphic(const Entity* e) { target_ = EntityRef(e); }
    // The graphic that shows the state, or nullptr.
    Graphic* TargetGraphic() const;
    // The screen's main control: where the keyboard's focus starts when its screen shows.
    bool MainControl() const { return main_; }
    void MainControl(bool value) { main_ = value; }
    // Held by a touch that is still over the control.
    bool IsPressed() const { return pressed_; }
    // The tint for the current state; groupsInteractable is what the canvas groups allow.
    Color StateTint(bool groupsInteractable) const;
    // A refused press: for PressGuard::kRefusalSeconds the control shakes sideways and its
    // target graphic flushes red, so a refusal shows where the vibration is not felt.
    void ShowRefusal();
    // Where the refusal's shake has the control now, in its parent's units (zero at rest, and
    // always while the scene's reduced motion is on).
    Vec2 RefusalOffset() const;

protected:
    Selectable() = default;
    // A copy is never pressed: the touch belongs to the original.
    Selectable(const Selectable& other)
        : interactable_(other.interactable_),
          colors_(other.colors_),
          target_(other.target_),
          main_(other.main_) {}
    Selectable& operator=(const Selectable&) = delete;
    void SetPressed(bool value) { pressed_ = value; }
    // The component this mixin is part of.
    const Component& Self() const;

private:
    bool interactable_ = true;
    ColorBlock colors_;
    EntityRef target_;
    bool main_ = false;
    bool pressed_ = false;
    // Game time of the last refusal; long ago at first.
    double refusedAt_ = -1e9;

    // How far into the refusal's look it is now: 0 to 1, or nothing outside it.
    float RefusalPhase() const;
};

}  // namespace kes
