#include "engine/input/virtual_axis.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace tw {

VirtualAxis::VirtualAxis(std::string name)
    : state_(std::make_shared<detail::VirtualAxisState>(
          detail::VirtualAxisState{std::move(name), 0.0f})) {}

VirtualAxis::~VirtualAxis() {
    remove();
}

void VirtualAxis::remove() {
    // The registry of the run that exists now; an axis of an earlier run is in none of it.
    if (!Runtime::exists()) return;
    if (auto* input = runtime().findSystem<InputSystem>())
        input->virtuals().unregisterState(state_);
}

}  // namespace tw
