// Timed sequences as C++20 coroutines.
//
//   Task blink() {
//       co_await WaitSeconds{0.5f};        // scaled game seconds
//       co_await NextFrame{};
//       co_await WaitRealSeconds{1.0f};    // unscaled seconds
//       co_await WaitUntil{[&] { return ready; }};
//       co_await someAsyncHandle;          // std::shared_ptr<AsyncOperation>
//       co_await otherTask();              // runs another sequence to its end
//   }
//   startSequence(blink());                // on a component; runs at once until its first wait
//
// A Task is lazy and owns its frame; destroying it cancels the sequence, and locals'
// destructors run. Every wait lasts at least until the next frame's sequence step. A Task
// only waits on the awaitables below, inside a sequence the scheduler runs. Avoid capturing
// lambdas as coroutines and reference parameters (g++ 12 pitfalls); pass by value.
//
// Control passes between a sequence's frames through the scheduler, never from one frame
// straight into another: awaiting a Task suspends the parent and names the child as the frame
// to run next, and a child that ends names its parent. The scheduler's loop
// (detail::runUntilWait) resumes each in turn within the same step, so a parent goes on in the
// very step its child ends, as if the child were a plain call. Handing over by returning a
// handle from await_suspend would need WebAssembly tail calls, which older phone browsers lack.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/base/async_operation.h"
#include "engine/core/coroutine.h"

namespace tw {

// What a suspended sequence waits for; the scheduler checks it once per frame.
enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    Condition,
    Async
};

namespace detail {
// The wait that the running sequence has just suspended on. Awaitables fill it in as the
// last step before control returns to the scheduler, which reads it at once; everything runs
// on the main thread, and nested resumes finish before the outer one suspends.
struct PendingWait {
    std::coroutine_handle<> leaf;
    std::coroutine_handle<> next;  // a frame to resume at once: a child begun, or its parent
    WaitKind kind = WaitKind::None;
    bool finished = false;  // the root frame reached its end
    double seconds = 0;
    std::function<bool()> condition;
    AsyncHandle op;
};
inline PendingWait gPendingWait;

// Resumes `frame`, then every frame it hands on to, until the sequence waits or ends. A
// sequence started from inside another runs its own loop to the end before the outer one goes
// on, so `next` is always the running sequence's.
inline void runUntilWait(std::coroutine_handle<> frame) {
    while (frame) {
        gPendingWait.next = {};
        frame.resume();
        frame = gPendingWait.next;
    }
    gPendingWait.next = {};
}
}  // namespace detail

class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the awaiting parent, if any
        std::exception_ptr error;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) {
                    detail::gPendingWait.next = h.promise().continuation;
                } else {
                    detail::gPendingWait.finished = true;
                }
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void reset() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    // Awaiting a Task runs it inside the awaiting sequence, at once, and resumes the parent
    // in the step it ends; an exception it threw is rethrown in the parent.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept {
            child.promise().continuation = parent;
            detail::gPendingWait.next = child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        detail::gPendingWait.leaf = h;
        detail::gPendingWait.kind = WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;  // scaled game seconds
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        detail::gPendingWait.leaf = h;
        detail::gPendingWait.kind = WaitKind::ScaledSeconds;
        detail::gPendingWait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds = 0;  // unscaled seconds; runs on while the time scale is 0
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        detail::gPendingWait.leaf = h;
        detail::gPendingWait.kind = WaitKind::RealSeconds;
        detail::gPendingWait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;  // polled once per frame from the next frame on
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        detail::gPendingWait.leaf = h;
        detail::gPendingWait.kind = WaitKind::Condition;
        detail::gPendingWait.condition = condition;
    }
    void await_resume() const noexcept {}
};

struct WaitAsync {
    AsyncHandle op;  // resumes the frame after it is done; an empty handle does not wait
    bool await_ready() const noexcept { return !op || op->isDone(); }
    void await_suspend(Task::Handle h) const {
        detail::gPendingWait.leaf = h;
        detail::gPendingWait.kind = WaitKind::Async;
        detail::gPendingWait.op = op;
    }
    void await_resume() const noexcept {}
};

inline WaitAsync operator co_await(AsyncHandle op) {
    return WaitAsync{std::move(op)};
}

}  // namespace tw
