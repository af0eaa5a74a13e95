// calibrationInput: turns the phone's tilt into a steering value. When its scene starts it
// takes the way the phone is held as the neutral pose; each frame it turns the accelerometer
// reading into that neutral frame and publishes one number under a configured name as a
// virtual axis, so whoever reads an axis of that name gets the tilt. The value is not clamped.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/virtual_axis.h"

namespace tw {

class calibrationInput : public Behaviour {
public:
    enum class MappingType : int {
        NamedAxis = 0,
        MousePositionX = 1,  // accepted; publishes nothing
        MousePositionY = 2,
        MousePositionZ = 3,
    };
    enum class AxisOptions : int { ForwardAxis = 0, SidewaysAxis = 1 };
    struct AxisMapping {
        MappingType type = MappingType::NamedAxis;
        std::string axisName = "Horizontal";  // name the value is published under
    };

    // --- Configured by the scene.
    AxisMapping mapping;
    AxisOptions tiltAroundAxis = AxisOptions::ForwardAxis;

    // Takes the current reading as neutral and rebuilds the calibration.
    void calibrateAccelerometer();
    // `accelerator` (units of gravity, device frame) turned into the neutral frame.
    Vec3 getAccelerometer(Vec3 accelerator) const;

    // The published steering value, the neutral reading, and this frame's turned reading.
    float value() const { return axisValue; }
    Vec3 neutralReading() const { return wantedDeadZone; }
    Vec3 InputDir() const { return inputDir_; }

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    Mat4 calibrationMatrix{1.0f};
    Vec3 wantedDeadZone{0.0f};
    Vec3 inputDir_{0.0f};
    float axisValue = 0.0f;
    std::unique_ptr<VirtualAxis> m_SteerAxis;
};

// The shortest rotation that turns direction `from` into direction `to` (neither need be
// normalised); identity when either is zero.
Quat rotationBetween(Vec3 from, Vec3 to);

}  // namespace tw
