// ballControlScript: reads the stick for the rolling ball each frame ("Horizontal",
// "Vertical", the virtual button "Jump") and hands the values to the ball's myBallScript in
// each physics step. Without a main camera it warns once and works in world axes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Camera;
class myBallScript;

class ballControlScript : public Behaviour {
public:
    // Camera-relative move direction of this frame (unit length, or zero at rest).
    Vec3 moveDirection() const { return move; }
    float horizontal() const { return hori; }
    float vertical() const { return vert; }
    bool jumpHeld() const { return jump; }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    Ref<myBallScript> ball;
    Vec3 move{0.0f};
    Ref<Camera> cam;
    Vec3 camForward{0.0f, 0.0f, 1.0f};
    bool jump = false;
    float hori = 0.0f;
    float vert = 0.0f;
};

}  // namespace tw
