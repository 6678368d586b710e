// The focus of the keyboard and the gamepad: the control that Return, Space or the A button
// presses. Arrows and the D-pad move it to the nearest control in their direction, Tab and
// Shift+Tab along the reading order (top to bottom, left to right, round at the ends).
//
// What can take it is found by the toolkit's own walk of the shown canvases: every button and
// toggle that is shown (active, interactable, not transparent) and that a finger at its centre
// would reach, so a control hidden, or covered by a dialog's backdrop or a side screen, cannot
// take it. An entry that a scroll view clips away can, as long as the scroll view itself is not
// covered; the scroll view then scrolls to show it.
//
// It starts on the main control of what is shown (the first one marked MainControl in drawing
// order that can take it, else the first in reading order), and moves there again whenever that
// one belongs to another screen (a child of its canvas: another screen or dialog came up), or
// shows after its screen did while the player has neither moved nor pressed since. A
// focused control that can no longer take it hands it to the control that took its place (the
// shop's USE where BUY was), else to the main control. While
// a round's tap area is reachable the game screen itself is the main control: nothing is
// focused, and a press taps (the round's own controls can still be reached by moving). After
// such taps, a press within the press guard's time of another screen coming up (the game over)
// does nothing: it was one more tap, meant for what was there a moment before.
//
// A ring drawn by the canvas around the focused control shows it, from the first key or button
// on; a pointer or a touch hides it until the next one, so nothing changes for a touch player.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"
#include "platform/ui/nav_keys.h"

namespace kes {

class Canvas;
class Component;
class Entity;
class UiPainter;

class Focus : public SceneSystem {
public:
    // The scene's focus, made on first use.
    static Focus& Of(Scene& scene);
    explicit Focus(Scene& scene) : scene_(scene) {}

    // A key or a button asks for an action (all but Back): shows the ring and moves or presses.
    // Returns false for a press with nothing focused (the caller taps then).
    bool Act(NavAction action);
    // A key or button that does not move the focus (the back key): the ring shows.
    void KeyUsed() { ringShown_ = true; }
    // A pointer or a touch was used: the ring hides until the next key or button.
    void PointerUsed() { ringShown_ = false; }
    bool RingShown() const { return ringShown_; }

    // The focused control, or nullptr (nothing shown can take it, or a round's game screen).
    Component* Focused() const;
    // The entity the ring goes around now: the focused control's while the ring shows.
    const Entity* RingTarget() const;
    // The ring's look: a dark band outside and a bright one inside.
    void RingColors(Color outer, Color inner) {
        ringOuter_ = outer;
        ringInner_ = inner;
    }
    // Draws the ring around a control's rect (canvas units, y up).
    void PaintRing(UiPainter& painter, RectF rect) const;

    // The controls that can take the focus now, in reading order.
    std::vector<Component*> Reachable();

    // While the ring shows: follows the main control and drops a control that cannot keep it.
    void Render() override;

private:
    struct Candidate {
        Component* control = nullptr;
        RectF view;                 // in the reference view, y up
        RectF rect;                 // in its canvas, y up
        std::optional<Vec2> touch;  // where a finger reaches it (y down); none: scrolled away
        bool clipped = false;       // inside a scroll view
        bool main = false;
        bool takes = false;  // a finger reaches it (or its scroll view, scrolled away)
    };

    // Every shown control, in drawing order (top canvas first), each judged by where a finger
    // would land, with one walk of each canvas for them all: this runs every frame the ring
    // shows, and a raycast for each control was a seventh of a still dialog's frame.
    std::vector<Candidate> Gather();
    static bool CanTake(const Candidate& c) { return c.control && c.takes; }
    // Where the focus starts on what is shown: nullptr while a round's game screen takes presses.
    const Candidate* Start(std::vector<Candidate>& all);
    // The focus checked against what is shown; follows a new main control. watching: the ring
    // was shown, so a new screen is one that came up while the player looked.
    void Refresh(std::vector<Candidate>& all, bool watching);
    void MoveTo(const Candidate* c);
    const Candidate* Find(std::vector<Candidate>& all, const Component* control);
    // The reachable ones in reading order.
    std::vector<const Candidate*> InReadingOrder(std::vector<Candidate>& all);

    Scene& scene_;
    Ref<Component> tapArea_;  // the last Gather's first tap area
    Ref<Component> focused_;
    bool focusSet_ = false;  // something was focused (it may have been destroyed since)
    bool chosen_ = false;    // the player moved or pressed since this screen came up
    double cameAt_ = -1e9;   // game time the screen came up at, while the ring showed
    bool tapped_ = false;    // the last press had nothing focused: it tapped the game screen
    EntityRef screen_;       // the screen of the main control when last looked
    bool startKnown_ = false;
    RectF lastView_;  // where the focused control was when last looked
    bool ringShown_ = false;
    Color ringOuter_ = {0, 0, 0, 0.85f};
    Color ringInner_ = Color::White();
};

}  // namespace kes
