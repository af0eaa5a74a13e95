// VirtualAxis: a named axis whose value code sets (an on-screen stick, the tilt steering).
// Registered with VirtualInput, it is found by its name; unregistered, setting it changes
// nothing that others read. An axis unregisters itself when it goes.
//
//   steer_ = std::make_unique<VirtualAxis>("Horizontal");
//   VirtualInput::registerAxis(*steer_);
//   steer_->update(tilt);          // each frame
//   steer_->remove();              // when switched off
#pragma once

#include <memory>
#include <string>

namespace tw {

namespace detail {
struct VirtualAxisState {
    std::string name;
    float value = 0.0f;
};
}  // namespace detail

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name);
    ~VirtualAxis();
    VirtualAxis(const VirtualAxis&) = delete;
    VirtualAxis& operator=(const VirtualAxis&) = delete;

    const std::string& name() const { return state_->name; }
    float getValue() const { return state_->value; }
    void update(float value) { state_->value = value; }
    // Unregisters this axis when it is the one registered under its name.
    void remove();

private:
    friend class VirtualRegistry;
    std::shared_ptr<detail::VirtualAxisState> state_;
};

}  // namespace tw
