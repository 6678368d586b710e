// The scene's list of everything that draws, and of its cameras. Renderable
// components register when they are created; each frame (in the scene's
// Render phase) the registry asks every registered drawable that is active
// and enabled to append its items, then sorts them into draw order. The
// render backend plays the sorted list.
//
// Entries are held by component handle, so a destroyed component drops out
// even if it never unregistered; unregistering just makes that immediate.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"

namespace kes {

class Camera;

class DrawRegistry : public SceneSystem {
public:
    explicit DrawRegistry(Scene& scene) : scene_(scene) {}
    // The registry of the scene, made on first use.
    static DrawRegistry& Of(Scene& scene);

    // Adds drawable (usually component itself) to the frame; a second call for the same
    // component replaces its drawable. Draw order among equals is registration order.
    void Register(Component& component, Drawable& drawable);
    // Drops the component's drawable; unknown components are ignored.
    void Unregister(const Component& component);
    // Number of registered drawables (live or not yet swept).
    size_t Count() const { return entries_.size() - tombstones_; }

    // Clears out, appends the items of every active, enabled drawable and sorts them.
    void Collect(DrawList& out);
    // The list collected in this scene's last Render phase.
    const DrawList& Frame() const { return frame_; }
    // Scene hook: collects Frame(), unless per-frame collection is off.
    void Render() override {
        if (collectEachFrame_) Collect(frame_);
    }
    // Whether every frame's Render phase collects the list (default on). A scene that nothing
    // presents (the scripted runner, benchmarks of logic) turns it off; a screenshot still
    // collects on demand.
    void CollectEachFrame(bool on) { collectEachFrame_ = on; }
    bool CollectEachFrame() const { return collectEachFrame_; }

    // Cameras (Camera registers itself): the main camera is the first active, enabled camera
    // marked main, else the first active, enabled one; nullptr when there is none.
    void AddCamera(Camera& camera);
    void RemoveCamera(const Camera& camera);
    Camera* MainCamera() const;

private:
    struct Entry {
        SlotId component;
        Drawable* drawable;  // nullptr once unregistered
    };
    void Sweep();

    Scene& scene_;
    std::vector<Entry> entries_;
    std::unordered_map<uint32_t, size_t> positions_;  // component slot index -> entry
    size_t tombstones_ = 0;
    std::vector<SlotId> cameras_;
    DrawList frame_;
    bool collectEachFrame_ = true;
};

// A renderable component's membership in its scene's DrawRegistry, kept as a member: it
// unregisters when the component goes away, and a copy (a template's clone) starts out
// unregistered, since the clone registers itself when it is created.
class DrawRegistration {
public:
    DrawRegistration() = default;
    DrawRegistration(const DrawRegistration&) {}
    // A copy keeps its own registration, so assigning (to itself or not) changes nothing.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    DrawRegistration& operator=(const DrawRegistration&) { return *this; }
    ~DrawRegistration() { Unregister(); }

    void Register(Component& component, Drawable& drawable);
    void Unregister();
    bool Registered() const { return scene_ != nullptr; }

private:
    Scene* scene_ = nullptr;
    const Component* component_ = nullptr;
};

}  // namespace kes
