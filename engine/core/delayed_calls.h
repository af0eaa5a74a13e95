// DelayedCalls: calls of components' own operations after a delay in scaled game seconds,
// run at the delayed-call step of the frame in order of due time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Component;

class DelayedCalls {
public:
    // `name` identifies the call for cancelling; `call` runs it. `due` is in scaled seconds.
    void add(Component& owner, std::string name, std::function<void()> call, double due);
    // Cancels the owner's calls (all of them, or those with the name).
    void cancel(const Component& owner);
    void cancel(const Component& owner, std::string_view name);
    bool has(const Component& owner) const;
    bool has(const Component& owner, std::string_view name) const;
    // Runs every call due at `now` that was made before this step began.
    void runDue(double now);
    std::size_t size() const { return calls_.size(); }

private:
    struct Call {
        Component* owner;
        std::string name;
        std::function<void()> call;
        double due;
        std::uint64_t order;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace tw
