// Runs the timed routines of a scene. Each routine is owned by a component;
// the scheduler keeps its coroutine frame and resumes it when its wait is
// over. It iterates by index over entries that never move (each is boxed), so
// a routine may start or stop others while it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/routine.h"

namespace kes {

class Component;
class Scene;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Scene& scene) : scene_(scene) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine, runs it up to its first wait, and returns its handle (empty if it
    // was not valid). A routine that ends before waiting is already gone on return.
    RoutineHandle Start(Component& owner, Routine routine);
    // Ends a routine; a routine that is running is ended as soon as it suspends.
    void Stop(RoutineHandle handle);
    // Ends every routine owned by the component.
    void StopAll(const Component& owner);
    // Frees every frame at once (scene teardown).
    void Clear();
    // True while the routine has neither ended nor been stopped.
    bool IsAlive(RoutineHandle handle) const;
    // Number of live routines (all owners).
    size_t Count() const;
    size_t CountOwnedBy(const Component& owner) const;

    // Frame phase: resumes routines waiting on seconds, frames or other routines.
    void ResumeTimed();
    // Frame phase: resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

private:
    struct Entry {
        uint64_t id = 0;
        const Component* owner = nullptr;
        Routine::Handle frame;
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;
        uint64_t requestFrame = 0;
        uint64_t requestSerial = 0;
        uint64_t awaited = 0;
        bool running = false;
        bool dead = false;
    };
    void Resume(Entry& e);
    void Kill(Entry& e);
    void Compact();

    Scene& scene_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 1;
    uint64_t serial_ = 0;
    int depth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace kes
