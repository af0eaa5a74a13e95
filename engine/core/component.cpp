/*
 * Passes a component's requests on to the runtime of its object's scene: activation, sequences and
 * delayed calls. The component keeps only flags and counters of its own, so most of these calls go
 * through owner_ and need it to be attached to an object first.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace tw {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; GameObject hands its components to the runtime
    // when it wakes.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    Runtime& rt = owner_->scene().runtime();
    if (enabled) {
        rt.activateComponent(*this);
    } else {
        rt.deactivateComponent(*this);
    }
}

SequenceHandle Component::startSequence(Task task) {
    if (!owner_ || !owner_->activeInHierarchy() || pendingDestroy_ || destroyed_) {
        log::info("startSequence: '" + (owner_ ? owner_->name() : std::string("?")) +
                  "' is not active; the sequence does not start");
        return {};
    }
    return owner_->scene().runtime().sequences().start(this, std::move(task));
}

void Component::stopSequence(SequenceHandle handle) {
    // An empty handle, as a refused startSequence() returns, is ignored.
    if (handle) owner_->scene().runtime().sequences().stop(handle);
}

void Component::stopAllSequences() {
    owner_->scene().runtime().sequences().stopOwnedBy(*this);
}

// The name is copied because the view may not outlive the delay. It is looked up only when the
// call is due, so an unknown operation is logged then, not here.
void Component::invoke(std::string_view operation, float delaySeconds) {
    std::string name(operation);
    invokeFunction(
        name,
        [this, name] {
            if (!receive(name)) {
                log::info("invoke: '" + owner_->name() + "' has no operation '" + name + "'");
            }
        },
        delaySeconds);
}

void Component::invokeFunction(std::string name, std::function<void()> call, float delaySeconds) {
    if (pendingDestroy_ || destroyed_) return;
    Runtime& rt = owner_->scene().runtime();
    // The due time is absolute: a delay of 2 asked for at 10 s is due at 12 s.
    rt.delayedCalls().add(*this, std::move(name), std::move(call),
                          rt.time().timeExact() + delaySeconds);
}

void Component::cancelInvoke() {
    owner_->scene().runtime().delayedCalls().cancel(*this);
}

void Component::cancelInvoke(std::string_view operation) {
    owner_->scene().runtime().delayedCalls().cancel(*this, operation);
}

bool Component::isInvoking() const {
    return liveInvokes_ > 0;
}

bool Component::isInvoking(std::string_view operation) const {
    return owner_->scene().runtime().delayedCalls().has(*this, operation);
}

}  // namespace tw
