#pragma once

// Timed sequences: C++20 coroutines that wait seconds, real-time seconds, a frame, any
// condition, or outside work such as a web request, and are owned by the component that
// started them.
//
//   Routine Dice::roll() {
//       co_await seconds(0.5f);
//       co_await nextFrame();
//       HttpResult r = co_await engine().http().get(url);  // see RoutineWaker
//   }
//
// A routine starts when it is handed to Component::startRoutine and runs at once up to its
// first wait. It is resumed by the scene's Scheduler in the routines phase of a frame. A routine
// may co_await another Routine; the inner one runs inside the outer one and shares its owner.
// When the owner is removed or the scene unloads, the whole chain of frames is destroyed.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

// What a suspended routine is waiting for.
struct Wait {
    // External: outside work resumes the routine itself (RoutineWaker); the routines phase
    // never does.
    enum class Kind { None, GameTime, RealTime, Frame, Condition, External };
    Kind kind = Kind::None;
    double until = 0;             // GameTime / RealTime: resume at or after this clock value
    std::uint64_t frame = 0;      // Frame: resume in the routines phase of this frame
    std::function<bool()> ready;  // Condition: resume once this returns true
};

// The scheduler's book-keeping for one started routine (the outermost of a chain).
struct RoutineRecord {
    std::uint64_t id = 0;
    const void* owner = nullptr;
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // the innermost frame, the one to resume
    Wait wait;
    bool done = false;
    bool cancelled = false;
    bool running = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.record) p.record->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // The game rules have no exceptions; one escaping a routine is a bug.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another runs it as part of the caller.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().record = parent.promise().record;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of game time (frozen while the time scale is 0).
detail::WaitAwaiter seconds(float s);
// Waits the given seconds of real time, whatever the time scale.
detail::WaitAwaiter realtimeSeconds(float s);
// Waits until the next frame.
detail::WaitAwaiter nextFrame();
// Waits until `ready` returns true; checked once per frame. Outside work that finishes on its
// own (a web request) rather resumes its routine through a RoutineWaker, so that the routine
// goes on in the phase that finishes it and a fast run need not look at it every frame.
detail::WaitAwaiter waitUntil(std::function<bool()> ready);

}  // namespace engine
