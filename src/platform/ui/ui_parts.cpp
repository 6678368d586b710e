/*
 * Caches, per entity slot, the sorted interface components and the last subtree reach. Both go
 * through EntryOf, which clears a slot reused by another entity; PartsOf then refills the list
 * when the component count differs.
 */
#include "platform/ui/ui_parts.h"

#include "platform/scene/entity.h"
#include "platform/ui/clickable.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/toggle.h"

namespace kes {

UiParts& UiParts::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<UiParts>()) return *s;
    return scene.AddSystem<UiParts>();
}

UiParts::Entry& UiParts::EntryOf(const Entity& e) {
    const SlotId id = e.Id();
    // Growing can move the entries, so a reference from EntryOf or PartsOf must not be held across
    // a call for another entity. With 5 entries, index 7 resizes to 8.
    if (id.index >= entries_.size()) entries_.resize(id.index + 1);
    Entry& entry = entries_[id.index];
    if (entry.generation != id.generation) {
        entry = Entry{};
        entry.generation = id.generation;
    }
    return entry;
}

const std::vector<UiPart>& UiParts::PartsOf(const Entity& e) {
    Entry& entry = EntryOf(e);
    const auto& components = e.Components();
    // A fresh entry counts 0 components, so an entity with none returns its empty list here.
    if (entry.components == components.size()) return entry.parts;
    entry.parts.clear();
    for (const auto& c : components) {
        UiPart part;
        part.component = c.get();
        part.graphic = dynamic_cast<const Graphic*>(c.get());
        part.selectable = dynamic_cast<const Selectable*>(c.get());
        part.clickable = dynamic_cast<const Clickable*>(c.get());
        part.toggle = dynamic_cast<const Toggle*>(c.get());
        part.scroll = dynamic_cast<const ScrollRect*>(c.get());
        part.touchTarget = part.scroll || dynamic_cast<const TapArea*>(c.get());
        if (part.graphic || part.selectable || part.toggle || part.scroll || part.touchTarget)
            entry.parts.push_back(part);
    }
    entry.components = components.size();
    return entry.parts;
}

UiReach UiParts::ReachOf(const Entity& e) {
    return EntryOf(e).reach;
}

// Reach may be stored before the parts are sorted, and a later re-sort leaves it in place.
void UiParts::SetReach(const Entity& e, const UiReach& reach) {
    EntryOf(e).reach = reach;
}

}  // namespace kes
