/*
 * Calibration reduces to one stored inverse rotation, which start() builds from the pose at that
 * moment and update() applies to each reading. One component of the result becomes the steering
 * value and goes to the virtual axis. That axis exists from onEnable() to onDisable(), and just
 * for the NamedAxis mapping.
 */
#include "game/control/calibration_input.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"

namespace tw {

namespace {
constexpr float kMinSquaredReading = 1e-10f;  // shorter readings count as no accelerometer
constexpr float kForwardGain = 5.0f;
}  // namespace

Quat rotationBetween(Vec3 from, Vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < 1e-8f || toLength < 1e-8f) return kQuatIdentity;
    const Vec3 a = from / fromLength;
    const Vec3 b = to / toLength;
    const float d = glm::dot(a, b);
    // Here 1 + d and the cross product both shrink towards zero, so the general formula below
    // would have nothing to normalise.
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis square to `a`.
        Vec3 axis = glm::cross(kVecRight, a);
        // When `a` lies along x its cross product with right vanishes, so up supplies the axis
        // instead.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(kVecUp, a);
        return Quat(0.0f, glm::normalize(axis));
    }
    // Normalising (1 + cos, cross) gives the half-angle form: at 90 degrees d is 0 and the cross
    // product has length 1, so both parts become 0.707, the cosine and sine of 45.
    return glm::normalize(Quat(1.0f + d, glm::cross(a, b)));
}

void calibrationInput::calibrateAccelerometer() {
    wantedDeadZone = Input::acceleration();
    // A device without an accelerometer reads (0, 0, 0): the identity then, so later readings
    // still steer instead of turning into not-a-number.
    const Quat q = rotationBetween(Vec3(0.0f, 0.0f, -1.0f), wantedDeadZone);
    // The inverse takes the neutral reading back to (0, 0, -1), whose x and y are zero, so the
    // neutral pose steers by 0.
    calibrationMatrix = glm::inverse(glm::mat4_cast(q));
}

Vec3 calibrationInput::getAccelerometer(Vec3 accelerator) const {
    return Vec3(calibrationMatrix * Vec4(accelerator, 0.0f));
}

void calibrationInput::onEnable() {
    if (mapping.type != MappingType::NamedAxis) return;
    m_SteerAxis = std::make_unique<VirtualAxis>(mapping.axisName);
    VirtualInput::registerAxis(*m_SteerAxis);
}

void calibrationInput::onDisable() {
    if (m_SteerAxis) m_SteerAxis->remove();
    m_SteerAxis.reset();
}

void calibrationInput::start() {
    calibrateAccelerometer();
}

void calibrationInput::update() {
    const Vec3 reading = Input::acceleration();
    inputDir_ = getAccelerometer(reading);
    // A near-zero reading leaves axisValue as it was, and that older value is published again.
    if (glm::dot(reading, reading) >= kMinSquaredReading) {
        if (tiltAroundAxis == AxisOptions::ForwardAxis)
            axisValue = kForwardGain * inputDir_.x;
        else if (tiltAroundAxis == AxisOptions::SidewaysAxis)
            axisValue = -inputDir_.y;
    }
    if (mapping.type == MappingType::NamedAxis && m_SteerAxis) m_SteerAxis->update(axisValue);
}

}  // namespace tw
