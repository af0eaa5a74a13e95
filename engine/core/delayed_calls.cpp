/*
 * Holds the pending calls in an unsorted vector and runs the due ones by due time. Each owner's
 * liveInvokes_ counts its entries, so whatever adds or removes an entry must change the count too:
 * has() and the early returns in cancel() rely on it.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/component.h"

namespace tw {

namespace {
constexpr double kTolerance = 1e-6;  // 10 s of 0.02-s frames is 500 frames, not 501
}

void DelayedCalls::add(Component& owner, std::string name, std::function<void()> call, double due) {
    ++owner.liveInvokes_;
    calls_.push_back({&owner, std::move(name), std::move(call), due, nextOrder_++});
}

void DelayedCalls::cancel(const Component& owner) {
    if (owner.liveInvokes_ == 0) return;
    std::erase_if(calls_, [&](const Call& c) {
        if (c.owner != &owner) return false;
        // Goes through the stored pointer because `owner` is const here.
        --c.owner->liveInvokes_;
        return true;
    });
}

void DelayedCalls::cancel(const Component& owner, std::string_view name) {
    if (owner.liveInvokes_ == 0) return;
    std::erase_if(calls_, [&](const Call& c) {
        if (c.owner != &owner || c.name != name) return false;
        --c.owner->liveInvokes_;
        return true;
    });
}

bool DelayedCalls::has(const Component& owner) const {
    return owner.liveInvokes_ > 0;
}

bool DelayedCalls::has(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

void DelayedCalls::runDue(double now) {
    // Without this limit, a call that schedules itself again with no delay would keep the loop
    // running forever.
    const std::uint64_t before = nextOrder_;
    for (;;) {
        // The earliest due call first; calls made while running wait for the next step.
        auto next = calls_.end();
        // Searched afresh each round, since the call just run may have added or cancelled entries.
        // Equal due times run in the order they were added.
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            if (it->order >= before || it->due > now + kTolerance) continue;
            if (next == calls_.end() || it->due < next->due ||
                (it->due == next->due && it->order < next->order)) {
                next = it;
            }
        }
        if (next == calls_.end()) return;
        // Taken out of the list before it runs, because the call may change calls_ and invalidate
        // `next`.
        std::function<void()> call = std::move(next->call);
        --next->owner->liveInvokes_;
        calls_.erase(next);
        call();
    }
}

}  // namespace tw
