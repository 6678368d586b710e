/*
 * Tracks drawables and cameras by component handle and builds the sorted draw list from them.
 * Register appends an entry and notes its index in positions_; Unregister only blanks the entry,
 * and Collect calls Sweep to compact the vector once it has finished walking it. DrawRegistration
 * wraps the two calls for a component and remembers which scene it joined.
 */
#include "platform/render/draw_registry.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace kes {

DrawRegistry& DrawRegistry::Of(Scene& scene) {
    if (auto* r = scene.GetSystem<DrawRegistry>()) return *r;
    return scene.AddSystem<DrawRegistry>(scene);
}

void DrawRegistry::Register(Component& component, Drawable& drawable) {
    SlotId id = component.Id();
    KES_ASSERT(id.generation != 0, "only a component on an entity can register to draw");
    auto it = positions_.find(id.index);
    if (it != positions_.end()) {
        Entry& e = entries_[it->second];
        // The map is keyed by slot index alone, so the full handle is compared too: an entry left
        // by an earlier component in a reused slot must not be taken over.
        if (e.component == id && e.drawable) {
            e.drawable = &drawable;
            return;
        }
    }
    positions_[id.index] = entries_.size();
    entries_.push_back({id, &drawable});
}

void DrawRegistry::Unregister(const Component& component) {
    SlotId id = component.Id();
    auto it = positions_.find(id.index);
    if (it == positions_.end()) return;
    Entry& e = entries_[it->second];
    if (e.component == id && e.drawable) {
        // Blanked rather than erased, so the indices in positions_ stay valid and a Draw() may
        // unregister something while Collect is still looping.
        e.drawable = nullptr;
        ++tombstones_;
    }
    positions_.erase(it);
}

void DrawRegistry::Sweep() {
    // Entries of destroyed components that never unregistered are swept here too.
    size_t kept = 0;
    positions_.clear();
    for (const Entry& e : entries_) {
        if (!e.drawable || !scene_.LookupComponent(e.component)) continue;
        // Compacts in place and keeps registration order, which decides ties in the draw order.
        // With A, dead, C, entry C moves from index 2 to 1 and its position is rewritten to match.
        positions_[e.component.index] = kept;
        entries_[kept++] = e;
    }
    entries_.resize(kept);
    tombstones_ = 0;
}

void DrawRegistry::Collect(DrawList& out) {
    out.Clear();
    bool dead = tombstones_ > 0;
    // The size is read again on each pass, so a drawable registered during a Draw() is still
    // reached in this frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // Copied: a Draw() may register another drawable and grow the vector.
        Entry e = entries_[i];
        if (!e.drawable) continue;
        Component* c = scene_.LookupComponent(e.component);
        if (!c) {
            dead = true;
            continue;
        }
        if (c->IsActiveAndEnabled()) e.drawable->Draw(out);
    }
    if (dead) Sweep();
    out.Sort();
}

void DrawRegistry::AddCamera(Camera& camera) {
    SlotId id = camera.Id();
    for (SlotId c : cameras_)
        if (c == id) return;
    cameras_.push_back(id);
}

void DrawRegistry::RemoveCamera(const Camera& camera) {
    std::erase(cameras_, camera.Id());
}

Camera* DrawRegistry::MainCamera() const {
    Camera* first = nullptr;
    for (SlotId id : cameras_) {
        // The cast relies on cameras_ holding only ids that came in through AddCamera.
        auto* cam = static_cast<Camera*>(scene_.LookupComponent(id));
        if (!cam || !cam->IsActiveAndEnabled()) continue;
        if (cam->IsMain()) return cam;
        if (!first) first = cam;
    }
    return first;
}

void DrawRegistration::Register(Component& component, Drawable& drawable) {
    DrawRegistry::Of(component.GetScene()).Register(component, drawable);
    scene_ = &component.GetScene();
    component_ = &component;
}

void DrawRegistration::Unregister() {
    if (!scene_) return;
    // Looked up rather than kept: during the scene's teardown the registry may be the thing
    // going away (systems outlive entities, but not by contract).
    if (auto* r = scene_->GetSystem<DrawRegistry>()) r->Unregister(*component_);
    scene_ = nullptr;
    component_ = nullptr;
}

}  // namespace kes
