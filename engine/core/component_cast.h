// componentCast<T>(component): dynamic_cast<T*> for the look-ups by type (getComponent,
// findObjectsOfType), which ask the same question of the same few component classes every
// frame. Where T sits inside a complete object depends only on the object's class, so the
// answer is remembered per class: the first cast from a class runs dynamic_cast, later ones
// read the remembered offset. Same results as dynamic_cast, including nullptr.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"

namespace tw {

template <class T>
T* componentCast(Component* component) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        // Direct-mapped by the class's type_info address; a clash only costs a dynamic_cast.
        struct Slot {
            const std::type_info* type = nullptr;
            std::int32_t offset = 0;  // of T from the Component, in bytes
            bool isT = false;
        };
        // Enough that a walk over a whole scene, which meets most of the game's component
        // classes, seldom has two share a slot (a slot is 16 bytes).
        constexpr std::size_t kSlots = 128;
        static thread_local std::array<Slot, kSlots> slots;
        const std::type_info* type = &typeid(*component);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
        if (slot.type != type) {
            T* cast = dynamic_cast<T*>(component);
            slot.type = type;
            slot.isT = cast != nullptr;
            slot.offset = cast ? static_cast<std::int32_t>(reinterpret_cast<const char*>(cast) -
                                                           reinterpret_cast<const char*>(component))
                               : 0;
            return cast;
        }
        if (!slot.isT) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset);
    }
}

}  // namespace tw
