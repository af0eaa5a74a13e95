// Templates of Component that need GameObject and the delayed-call list.
#pragma once

#include "engine/core/game_object.h"

namespace tw {

// Tests enabledCalled_ rather than enabled_, so a component still waiting for its onEnable does
// not count yet.
inline bool Component::isActiveAndEnabled() const {
    return enabledCalled_ && owner_ && owner_->activeInHierarchy();
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::getComponentInParent() const {
    return owner_->getComponentInParent<T>();
}

template <class T>
void Component::invoke(void (T::*operation)(), float delaySeconds) {
    static_assert(std::is_base_of_v<Component, T>, "invoke takes an operation of a component");
    // T may be a class this object is not; then nothing is scheduled.
    T* self = dynamic_cast<T*>(this);
    if (!self) return;
    // Stored under an empty name, so cancelling by an operation's name misses it, while
    // cancelInvoke() without arguments removes it.
    invokeFunction(
        {}, [self, operation] { (self->*operation)(); }, delaySeconds);
}

}  // namespace tw
