// UiEvent: what a button press calls. Scene builders bind a component's operation to it
// (addBinding(menu, &menuHandler::playFunc)), which runs while that component lives; code adds
// and removes its own listeners. Bindings run first, then the listeners in the order added.
// Changes made while the event runs take effect the next time.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace tw::ui {

class UiEvent {
public:
    // Adds a listener; the number returned removes it again.
    int addListener(std::function<void()> listener);
    // Removes one listener; an unknown number does nothing.
    void removeListener(int id);
    // Removes every listener; the bindings stay.
    void removeAllListeners();
    // Calls `target`'s `operation` each time the event runs; once the target has gone it is
    // skipped.
    template <class T>
    void addBinding(T& target, void (T::*operation)()) {
        static_assert(std::is_base_of_v<Component, T>, "a binding calls a component");
        bindings_.push_back({Ref<Object>(target), [&target, operation] { (target.*operation)(); }});
    }

    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Runs the bindings, then the listeners.
    void invoke();

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    struct Binding {
        Ref<Object> target;
        std::function<void()> call;  // runs only while target lives
    };
    std::vector<Listener> listeners_;
    std::vector<Binding> bindings_;
    int nextId_ = 1;
};

}  // namespace tw::ui
