#include "engine/core/sequence_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/assert.h"
#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace tw {

// Keeps slot indices stable while a loop walks the list; compacts when the outermost ends.
struct SequenceScheduler::PassGuard {
    explicit PassGuard(SequenceScheduler& scheduler) : s(scheduler) { ++s.passDepth_; }
    ~PassGuard() {
        if (--s.passDepth_ == 0) s.compact();
    }
    SequenceScheduler& s;
};

SequenceScheduler::~SequenceScheduler() {
    stopAll();
}

SequenceState* SequenceScheduler::allocate() {
    constexpr std::size_t kChunk = 256;
    if (free_.empty()) {
        chunks_.push_back(std::make_unique<SequenceState[]>(kChunk));
        SequenceState* chunk = chunks_.back().get();
        for (std::size_t i = kChunk; i-- > 0;)
            free_.push_back(&chunk[i]);
    }
    SequenceState* s = free_.back();
    free_.pop_back();
    return s;
}

SequenceHandle SequenceScheduler::start(Component* owner, Task task) {
    TW_ASSERT(task.valid(), "startSequence needs a task that has not been moved from");
    TW_ASSERT(!task.done(), "startSequence needs a task that has not run yet");
    SequenceState& s = *allocate();
    s.task = std::move(task);
    s.leaf = s.task.handle();
    s.owner = owner;
    s.kind = WaitKind::None;
    s.running = false;
    s.cancelled = false;
    s.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // 0 names no sequence
    s.index = static_cast<std::uint32_t>(live_.size());
    live_.push_back(&s);
    if (owner) ++owner->liveSequences_;
    SequenceHandle handle{s.id};
    resume(s);
    return handle;
}

bool SequenceScheduler::isReady(const SequenceState& s) const {
    // Times are compared with a small tolerance so that 4 s of 0.02-s frames is 200 frames.
    constexpr double kTolerance = 1e-6;
    switch (s.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return time_.timeExact() + kTolerance >= s.until;
        case WaitKind::RealSeconds:
            return time_.realtimeExact() + kTolerance >= s.until;
        case WaitKind::Condition:
            return !s.cold || !s.cold->condition || s.cold->condition();
        case WaitKind::Async:
            return !s.cold || !s.cold->op || s.cold->op->isDone();
    }
    return true;
}

void SequenceScheduler::resume(SequenceState& s) {
    if (s.cold) {
        s.cold->condition = nullptr;
        s.cold->op.reset();
    }
    PassGuard pass(*this);
    detail::PendingWait& w = detail::gPendingWait;
    w.kind = WaitKind::None;
    w.finished = false;
    s.running = true;
    detail::runUntilWait(s.leaf);
    s.running = false;
    takeWait(s, w);
    // A sequence may be started from inside another one that is running: what this one waits
    // for, or that it ended, must not be taken for the outer one's when that one suspends.
    w.kind = WaitKind::None;
    w.finished = false;
}

void SequenceScheduler::takeWait(SequenceState& s, detail::PendingWait& w) {
    s.sinceFrame = time_.frameCount();  // whatever it waits for now began this frame
    if (!s.cancelled && !w.finished) {
        s.leaf = w.leaf;
        s.kind = w.kind;
        switch (w.kind) {
            case WaitKind::NextFrame:
                return;
            case WaitKind::ScaledSeconds:
                s.until = time_.timeExact() + w.seconds;
                return;
            case WaitKind::RealSeconds:
                s.until = time_.realtimeExact() + w.seconds;
                return;
            case WaitKind::Condition:
            case WaitKind::Async:
                if (!s.cold) s.cold = std::make_unique<SequenceColdWait>();
                s.cold->condition = std::move(w.condition);
                s.cold->op = std::move(w.op);
                w.condition = nullptr;
                w.op.reset();
                return;
            case WaitKind::None:
                log::error("a sequence suspended on something the scheduler cannot wait for");
                break;
        }
    }
    if (!s.cancelled && s.task.handle().promise().error) {
        try {
            std::rethrow_exception(s.task.handle().promise().error);
        } catch (const std::exception& e) {
            log::error(std::string("a sequence stopped on an exception: ") + e.what());
        } catch (...) {
            log::error("a sequence stopped on an unknown exception");
        }
    }
    release(s);
}

void SequenceScheduler::cancel(SequenceState& s) {
    if (s.running) {
        s.cancelled = true;  // destroyed after its resume returns
        return;
    }
    release(s);
}

void SequenceScheduler::release(SequenceState& s) {
    if (s.owner) --s.owner->liveSequences_;
    // The slot empties first, so that the frame's destructors, which may stop or start other
    // sequences, never see this one.
    live_[s.index] = nullptr;
    ++holes_;
    s.cancelled = true;
    s.task.reset();
    s.cold.reset();
    s.owner = nullptr;
    free_.push_back(&s);
    if (passDepth_ == 0) compact();
}

void SequenceScheduler::stop(SequenceHandle handle) {
    for (SequenceState* s : live_) {
        if (s && s->id == handle.id && !s->cancelled) {
            cancel(*s);
            return;
        }
    }
}

void SequenceScheduler::stopOwnedBy(const Component& owner) {
    if (owner.liveSequences_ == 0) return;
    PassGuard pass(*this);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        SequenceState* s = live_[i];
        if (s && s->owner == &owner && !s->cancelled) cancel(*s);
    }
}

void SequenceScheduler::stopAll() {
    PassGuard pass(*this);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        SequenceState* s = live_[i];
        if (s && !s->cancelled) cancel(*s);
    }
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    return std::any_of(live_.begin(), live_.end(), [&](const SequenceState* s) {
        return s && s->id == handle.id && !s->cancelled;
    });
}

void SequenceScheduler::resumeReady() {
    PassGuard pass(*this);
    const int now = time_.frameCount();
    detail::PendingWait& w = detail::gPendingWait;
    // Sequences started during the pass wait for the next frame, so the end is fixed now.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceState* s = live_[i];
        // A live slot is never cancelled: cancelling empties the slot, or, for the one
        // sequence that is running, does so right after its resume.
        if (!s || s->sinceFrame >= now) continue;
        if (s->kind == WaitKind::NextFrame) {
            // The common case, inline: nothing to check or clear, already inside a pass.
            w.kind = WaitKind::None;
            w.finished = false;
            s->running = true;
            detail::runUntilWait(s->leaf);
            s->running = false;
            // sinceFrame may stay old: the pass does not come back to this slot this frame.
            if (w.kind == WaitKind::NextFrame && !s->cancelled) {
                s->leaf = w.leaf;
            } else {
                takeWait(*s, w);
            }
            continue;
        }
        bool ready = false;
        try {
            ready = isReady(*s);
        } catch (const std::exception& e) {
            log::error(std::string("a sequence's wait condition threw: ") + e.what());
            cancel(*s);
            continue;
        }
        if (ready) resume(*s);
    }
}

void SequenceScheduler::compact() {
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->index = static_cast<std::uint32_t>(w);
        ++w;
    }
    live_.resize(w);
    holes_ = 0;
}

}  // namespace tw
