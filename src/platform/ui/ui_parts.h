// What the interface walk needs to know of each entity's components: which are
// graphics, controls, toggles, scroll views and touch targets. A component's class
// never changes and components are only ever added, so each entity is sorted out
// once (the casts compare type names here, too slow for every frame) and again
// only when it gains a component; a destroyed entity's slot is recognised by its
// generation. Also kept per entity: how far its subtree last reached beyond its
// own rect, so that a scroll view can skip an entry it clips away whole.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace kes {

class Clickable;
class Component;
class Entity;
class Graphic;
class Selectable;
class ScrollRect;
class Toggle;

// One interface component of an entity.
struct UiPart {
    const Component* component = nullptr;
    const Graphic* graphic = nullptr;
    const Selectable* selectable = nullptr;
    const Clickable* clickable = nullptr;  // a button or a toggle: it can take the focus
    const Toggle* toggle = nullptr;
    const ScrollRect* scroll = nullptr;
    bool touchTarget = false;  // a tap area or a scroll view: takes touches with no graphic
};

// How far a subtree's rects reached beyond its root's rect when last walked, in canvas units
// (all >= 0); known is false until it has been walked once.
struct UiReach {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool known = false;
};

class UiParts : public SceneSystem {
public:
    // The scene's cache, made on first use.
    static UiParts& Of(Scene& scene);

    // e's interface components in component order (other components left out).
    const std::vector<UiPart>& PartsOf(const Entity& e);
    // The subtree reach kept for e (unknown for an entity not walked yet).
    UiReach ReachOf(const Entity& e);
    void SetReach(const Entity& e, const UiReach& reach);

private:
    struct Entry {
        uint32_t generation = 0;  // of the entity slot sorted out; 0: none
        size_t components = 0;    // how many components it had then
        std::vector<UiPart> parts;
        UiReach reach;
    };
    Entry& EntryOf(const Entity& e);

    std::vector<Entry> entries_;  // by entity slot index
};

}  // namespace kes
