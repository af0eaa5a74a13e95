// System: a service that the runtime calls at fixed points of the frame (physics, input,
// tweens, animators, rendering). A scene's systems live and die with the scene; the
// runtime's own systems last for the run. Every hook is optional.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace tw {

class System {
public:
    virtual ~System() = default;

    // Each fixed step, after the components' fixedUpdate: physics and its callbacks.
    virtual void fixedStep(float /*fixedDeltaSeconds*/) {}
    // Each frame, before update: input, and pointer events over objects.
    virtual void beforeUpdate(float /*unscaledDeltaSeconds*/) {}
    // Each frame, after update and before sequences: tweens, navigation agents.
    virtual void afterUpdate(float /*deltaSeconds*/) {}
    // Each frame, after delayed calls: animators (state behaviours, then the IK pass).
    virtual void animate(float /*deltaSeconds*/) {}
    // Each frame, after lateUpdate: cameras, sound and drawing.
    virtual void afterLateUpdate(float /*unscaledDeltaSeconds*/) {}
};

// The systems of one owner (the runtime or a scene): one of each type, in the order made.
class SystemList {
public:
    // The owner's system of type T, made on first use as T(owner).
    template <class T, class Owner>
    T& getOrMake(Owner& owner) {
        static_assert(std::is_base_of_v<System, T>, "a system derives from System");
        if (T* existing = find<T>()) return *existing;
        auto made = std::make_unique<T>(owner);
        T& ref = *made;
        systems_.push_back(std::move(made));
        types_.push_back(&typeid(T));
        return ref;
    }
    // The system of type T, or nullptr when none has been made.
    template <class T>
    T* find() const {
        // Look-ups run many times a frame: the type's own type_info first (an address compare),
        // then by name, which type_info equality compares with strcmp.
        const std::type_info& wanted = typeid(T);
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (types_[i] == &wanted) return static_cast<T*>(systems_[i].get());
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (*types_[i] == wanted) return static_cast<T*>(systems_[i].get());
        }
        return nullptr;
    }

    // Indexed access, for loops in which a running system may make another.
    std::size_t size() const { return systems_.size(); }
    System& operator[](std::size_t i) const { return *systems_[i]; }
    // Destroys every system, in the order they were made.
    void clear() {
        systems_.clear();
        types_.clear();
    }

private:
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<const std::type_info*> types_;
};

}  // namespace tw
