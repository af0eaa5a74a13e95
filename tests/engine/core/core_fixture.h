// Small helpers shared by the core tests: a runtime with a temporary data folder and a
// component that writes every lifecycle call into a log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace tw::test {

inline constexpr float kFrame = 0.02f;  // one fixed step per frame keeps the counts simple

class CoreTest : public ::testing::Test {
protected:
    CoreTest() : runtime_(makeDef()) {}

public:
    static RuntimeDef makeDef() {
        RuntimeDef def;
        def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-core-tests";
        return def;
    }

protected:
    Scene& scene() { return runtime_.activeScene(); }
    void frames(int n) { runtime_.run(n, kFrame); }

    std::vector<std::string> log;  // made before the runtime, so it outlives every component
    Runtime runtime_;
};

// Writes "<name>.<hook>" into `log` for every call it receives.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>& log, std::string name = "r")
        : log_(log), name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* hook) { log_.push_back(name_ + "." + hook); }
    std::vector<std::string>& log_;
    std::string name_;
};

inline int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace tw::test
