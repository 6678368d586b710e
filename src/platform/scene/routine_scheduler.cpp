/*
 * Owns the coroutine frames of started routines and resumes each one when its wait is over. Start
 * takes over a frame and runs it to its first wait; ResumeTimed and ResumeEndOfFrame later pick
 * the entries that are due. Ending a routine frees its frame, but its entry stays listed until
 * Compact runs outside all routines, so a pass can walk the list by index while routines start and
 * stop others.
 */
#include "platform/scene/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace kes {
namespace {
// Game time is summed in double; a wait of 1 s after 60 frames of 1/60 s must
// not slip a frame because the sum came out a hair below 1.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far would leak if overwritten. Emptying the source below leaves one
        // owner to destroy the new one.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    // Release empties the parameter, whose destructor would otherwise free the frame at return.
    entry->frame = routine.Release();
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Registered before the first resume, so Stop and IsAlive can find the routine while it runs.
    byId_[e.id] = &e;
    RoutineHandle handle{e.id};
    Resume(e);
    if (depth_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    // While this is set, Kill and the stop calls only mark the entry dead, because a frame must
    // not be destroyed while it executes. depth_ counts nesting, as a routine may start another.
    e.running = true;
    ++depth_;
    e.frame.resume();
    --depth_;
    e.running = false;
    auto& promise = e.frame.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            LogError("a routine ended with an exception: ", ex.what());
        } catch (...) {
            LogError("a routine ended with an unknown exception");
        }
        promise.error = nullptr;
        Kill(e);
        return;
    }
    if (e.dead || e.frame.done()) {
        // Stopped while it ran (it may have deactivated its own entity): its frame is
        // destroyed only now that it has suspended.
        Kill(e);
        return;
    }
    e.wait = promise.wait;
    // Waiting 0.5 s from game time 2.0 sets 2.5. The other wait kinds ignore this value.
    e.wakeTime = scene_.TimePrecise() + promise.seconds;
    e.requestFrame = scene_.FrameCount();
    // A wait recorded during a pass gets a number above that pass's passSerial, so a routine added
    // mid-pass is not resumed again by it.
    e.requestSerial = ++serial_;
    e.awaited = promise.awaited;
    // If the next suspension records no kind, it reads as None and resumes next frame instead of
    // repeating the old wait.
    promise.wait = WaitKind::None;
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.running) {
        e.dead = true;  // destroyed by Resume once it suspends
        return;
    }
    if (e.frame) {
        e.frame.destroy();
        e.frame = {};
    }
    if (!e.dead || byId_.count(e.id)) byId_.erase(e.id);
    e.dead = true;
    needsCompact_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    // An unknown id or one already ended is ignored.
    if (it == byId_.end()) return;
    Entry& e = *it->second;
    if (e.running) {
        e.dead = true;
        return;
    }
    Kill(e);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner == &owner && e.frame) {
            if (e.running)
                e.dead = true;
            else
                Kill(e);
        }
    }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e->frame) e->frame.destroy();
    // nextId_ is not reset, so handles from before cannot match later routines.
    entries_.clear();
    byId_.clear();
}

bool RoutineScheduler::IsAlive(RoutineHandle handle) const {
    auto it = byId_.find(handle.id);
    // A routine stopped while running is still in byId_, but already counts as ended for those
    // waiting on it.
    return it != byId_.end() && !it->second->dead;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

size_t RoutineScheduler::CountOwnedBy(const Component& owner) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (!e->dead && e->owner == &owner) ++n;
    return n;
}

void RoutineScheduler::ResumeTimed() {
    const uint64_t frame = scene_.FrameCount();
    const double now = scene_.TimePrecise();
    const uint64_t passSerial = serial_;
    // Resumed routines may append entries, which would invalidate iterators; the size is therefore
    // read again each round.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead || !e.frame || e.requestSerial > passSerial) continue;
        bool due = false;
        switch (e.wait) {
            case WaitKind::Seconds:
                // The frame test makes even a wait of 0 s last until a later frame. For a wake
                // time of 1.0, a clock at 0.9999999 is close enough.
                due = frame > e.requestFrame && now + kTimeEpsilon >= e.wakeTime;
                break;
            case WaitKind::NextFrame:
            case WaitKind::None:
                due = frame > e.requestFrame;
                break;
            case WaitKind::Routine:
                // No frame test here: if the awaited routine ends earlier in this pass, the
                // waiting one can continue in the same pass.
                due = !IsAlive(RoutineHandle{e.awaited});
                break;
            case WaitKind::EndOfFrame:
                break;
        }
        if (due) Resume(e);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const uint64_t passSerial = serial_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead || !e.frame || e.requestSerial > passSerial) continue;
        if (e.wait == WaitKind::EndOfFrame) Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // needsCompact_ stays set when a running routine blocks the cleanup, so a later call does it.
    if (!needsCompact_ || depth_ > 0) return;
    needsCompact_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

}  // namespace kes
