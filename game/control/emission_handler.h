// emissionHandler: makes its object blink by switching the "_EMISSION" keyword of its own
// material on and off: dark for 0.8 s, glowing for 0.8 s, and so on for the life of the object.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace tw {

class Material;

class emissionHandler : public Behaviour {
public:
    static constexpr float kBlinkSeconds = 0.8f;

    // The object's own material, taken from its MeshRenderer when the scene starts.
    const std::shared_ptr<Material>& material() const { return objMat; }

    void start() override;

private:
    Task blink();

    std::shared_ptr<Material> objMat;
};

}  // namespace tw
