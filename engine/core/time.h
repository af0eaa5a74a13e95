// Time: the clocks of the game loop. Game time is scaled by the time scale; real time is not.
// Headless runs step a fixed frame time, so real time is the sum of the frames' lengths and
// every run with the same seed is the same run.
#pragma once

namespace tw {

class Time {
public:
    // Seconds of scaled game time in this frame; during a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds of scaled game time per fixed step (0.02 unless changed).
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Scaled game seconds since start; inside a fixed step, the time of that step.
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float unscaledTime() const { return static_cast<float>(realtime_); }
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double timeExact() const { return time_; }
    double realtimeExact() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    // Frames begun since start; the first frame is 1.
    int frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // Longest frame, in unscaled seconds, that game time follows; longer frames are cut.
    float maximumDeltaTime() const { return maximumDeltaTime_; }

    // Game-time factor: 0 freezes game time, physics, waits and delayed calls; negative is 0.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f; }
    void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

private:
    friend class Runtime;

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace tw
