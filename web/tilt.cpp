#include "web/tilt.h"

#include <cmath>

namespace tw {

Vec3 gravityInScreenFrame(float betaDeg, float gammaDeg, int screenAngleDeg) {
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    const float beta = betaDeg * kRadians;
    const float gamma = gammaDeg * kRadians;
    // The orientation turns the phone from lying face up by beta about its x axis, then by
    // gamma about its y axis; gravity, (0, 0, -1) in the room, in the phone's own frame:
    const Vec3 phone(std::sin(gamma) * std::cos(beta), -std::sin(beta),
                     -std::cos(gamma) * std::cos(beta));
    // The screen's frame turns with the picture: at 90 degrees (the phone turned to the left)
    // the screen's x runs down the phone and its y along the phone's x.
    const float screen = static_cast<float>(((screenAngleDeg % 360) + 360) % 360) * kRadians;
    const float c = std::cos(screen);
    const float s = std::sin(screen);
    return {phone.x * c - phone.y * s, phone.x * s + phone.y * c, phone.z};
}

}  // namespace tw
