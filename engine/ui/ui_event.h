// UiEvent: what a button press calls. Scene builders bind operations by name on a target
// object (called as GameObject::sendMessage, so every component of the target that lists the
// operation runs it); code adds and removes its own listeners. Bindings run first, then the
// listeners in the order added. Changes made while the event runs take effect the next time.
#pragma once

#include <functional>
#include <string>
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
    // Calls `operation` by name on `target` each time the event runs; a target that has gone
    // is skipped.
    void addBinding(Ref<GameObject> target, std::string operation);

    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Runs the bindings, then the listeners.
    void invoke();

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    struct Binding {
        Ref<GameObject> target;
        std::string operation;
    };
    std::vector<Listener> listeners_;
    std::vector<Binding> bindings_;
    int nextId_ = 1;
};

}  // namespace tw::ui
