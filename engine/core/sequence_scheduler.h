// SequenceScheduler: owns every started sequence and resumes those whose wait is over, once a
// frame, at the sequence step of the frame order (see runtime.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/task.h"

namespace tw {

class Component;
class Time;

// Names one started sequence; empty (id 0) when nothing was started.
struct SequenceHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// What a condition or an asynchronous wait needs; kept apart so that the per-frame walk over
// the states touches one cache line each.
struct SequenceColdWait {
    std::function<bool()> condition;
    AsyncHandle op;
};

struct alignas(64) SequenceState {
    Task task;                     // the root frame; destroying it cancels the sequence
    std::coroutine_handle<> leaf;  // innermost frame, the one that is suspended
    double until = 0;              // for timed waits, in the wait's own clock
    Component* owner = nullptr;
    std::unique_ptr<SequenceColdWait> cold;
    std::uint32_t id = 0;
    std::uint32_t index = 0;  // slot in the scheduler's list
    int sinceFrame = 0;       // frame in which the sequence last ran
    WaitKind kind = WaitKind::None;
    bool running = false;
    bool cancelled = false;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Takes the task, runs it at once up to its first wait, and keeps it until it ends.
    SequenceHandle start(Component* owner, Task task);
    // Stops one sequence; a sequence stopping itself ends when it next suspends.
    void stop(SequenceHandle handle);
    void stopOwnedBy(const Component& owner);
    void stopAll();
    bool isRunning(SequenceHandle handle) const;
    std::size_t liveCount() const { return live_.size() - holes_; }

    // The frame's sequence step: resumes every sequence whose wait is over.
    void resumeReady();

private:
    struct PassGuard;
    SequenceState* allocate();
    bool isReady(const SequenceState& s) const;
    void resume(SequenceState& s);
    void takeWait(SequenceState& s, detail::PendingWait& w);  // after a resume returned
    void cancel(SequenceState& s);
    void release(SequenceState& s);
    void compact();

    const Time& time_;
    // States come from fixed chunks so that a frame's walk over them stays in cache.
    std::vector<std::unique_ptr<SequenceState[]>> chunks_;
    std::vector<SequenceState*> free_;
    std::vector<SequenceState*> live_;
    std::size_t holes_ = 0;
    std::uint32_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace tw
