// Timed routines: C++20 coroutines run by the scene's frame loop.
//
//   Routine Blink(Entity* e) {            // parameters by value: the frame outlives the call
//       for (;;) {
//           e->SetActive(false);
//           co_await WaitSeconds{0.5f};   // game time
//           e->SetActive(true);
//           co_await NextFrame{};
//       }
//   }
//   component.StartRoutine(Blink(&entity));
//
// Rules that keep g++ 12 out of known traps (each was seen under the sanitizers):
// - Keep parameters by value. A reference parameter bound to a temporary
//   dangles as soon as the caller's full expression ends.
// - Never make a lambda with captures a coroutine: the captures live in the
//   lambda object, which is gone after the call. Use a member function or a
//   free function with value parameters.
// - The awaitables below are trivially destructible aggregates. Build nothing
//   with a destructor inside a co_await operand: g++ 12 can destroy such a
//   temporary twice.
// - Do not co_await another Routine directly (deep chains grow the stack);
//   start it through the scheduler and wait for it with WaitRoutine.
// A routine that stops itself (or deactivates its own entity) is safe: the
// scheduler destroys a running frame only after it has suspended.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The web build's libc++ still keeps coroutines under std::experimental, where its compiler
// looks for them too; the names this file uses are brought into std.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <type_traits>

namespace kes {

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Routine };

// Names a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;
        uint64_t awaited = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at birth: the scheduler runs it up to its first wait when it is started.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspended at the end so the scheduler, not the routine, frees the frame.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is freed here.
    ~Routine();

    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// co_await WaitSeconds{s}: resumes in the first frame whose game time has
// advanced by at least s since the wait began (never in the same frame).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame, after the every-frame hooks.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame{}: resumes after this frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

// co_await WaitRoutine{handle}: resumes once the other routine has ended (checked each frame).
struct WaitRoutine {
    RoutineHandle routine;
    bool await_ready() const noexcept { return routine.id == 0; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Routine;
        h.promise().awaited = routine.id;
    }
    void await_resume() const noexcept {}
};

static_assert(
    std::is_trivially_destructible_v<WaitSeconds> && std::is_trivially_destructible_v<NextFrame> &&
        std::is_trivially_destructible_v<EndOfFrame> &&
        std::is_trivially_destructible_v<WaitRoutine>,
    "awaiters must be trivially destructible (g++ 12 double-destroys operand temporaries)");

}  // namespace kes
