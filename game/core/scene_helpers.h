// Null-safe helpers for the game's configured references: a step that needs an object,
// component or element that is not there does nothing, and the frame goes on.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace tw {

// Element i of a configured array, or nullptr when the index is out of range or the target
// is gone.
template <class T>
T* element(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

inline void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}
inline void setActive(const Ref<GameObject>& object, bool active) {
    setActive(object.get(), active);
}

template <class T>
void setComponentEnabled(T* component, bool enabled) {
    if (component) component->setEnabled(enabled);
}

// The component of type T on the active scene object with the name, or nullptr.
template <class T>
T* findComponent(std::string_view objectName) {
    GameObject* g = runtime().find(objectName);
    return g ? g->getComponent<T>() : nullptr;
}

// For a component of which one copy serves the whole run: the first copy to wake becomes
// `instance` and keeps its object across scene loads; a later copy (the next scene's own)
// destroys its object at the end of the frame and gets false. Call it first thing in awake.
template <class T>
bool claimRunInstance(T*& instance, T& self) {
    if (instance && instance != &self) {
        destroy(self.gameObject());
        return false;
    }
    instance = &self;
    runtime().keepAcrossLoads(self.gameObject());
    return true;
}
template <class T>
bool claimRunInstance(Ref<T>& instance, T& self) {
    T* current = instance.get();
    const bool claimed = claimRunInstance(current, self);
    instance = current;
    return claimed;
}

}  // namespace tw
