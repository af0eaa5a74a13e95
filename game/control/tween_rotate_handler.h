// tweenRotateHandler: turns its object about one local axis to a configured angle with a
// linear rotate-to tween: back and forth (`pingpong`), over and over from the start angle
// (`loop`), or a single leg (`linear`).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class tweenRotateHandler : public Behaviour {
public:
    enum class rotateAixs : int { x = 0, y = 1, z = 2 };
    enum class rotateType : int { linear = 0, pingpong = 1, loop = 2 };

    // --- Configured by the scene.
    rotateAixs objectAxis = rotateAixs::y;
    rotateType objectRotType = rotateType::pingpong;
    Vec3 rotationValues{0.0f};  // target local Euler angles (degrees); only the axis's is used
    float timeValue = 1.0f;     // seconds of one leg
    float delayValue = 0.0f;    // seconds before the first leg

    void start() override;
};

}  // namespace tw
