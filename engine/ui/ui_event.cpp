#include "engine/ui/ui_event.h"

#include <algorithm>
#include <utility>

namespace tw::ui {

int UiEvent::addListener(std::function<void()> listener) {
    // Numbers are not reused, even after removeAllListeners, so an old one cannot remove a later
    // listener.
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void UiEvent::removeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::removeAllListeners() {
    listeners_.clear();
}

void UiEvent::invoke() {
    // Copies: a call may add or remove listeners, or destroy what owns this event.
    const std::vector<Binding> bindings = bindings_;
    const std::vector<Listener> listeners = listeners_;
    for (const Binding& b : bindings) {
        if (b.target) b.call();
    }
    for (const Listener& l : listeners) {
        if (l.call) l.call();
    }
}

}  // namespace tw::ui
