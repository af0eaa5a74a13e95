// Small helpers shared by the core tests: the shared runtime fixture and a component that
// writes every lifecycle call into its notes.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

// One fixed step per frame (kFrame) keeps the counts simple.
class CoreTest : public RuntimeTest {};

// Writes "<name>.<hook>" into `notes` for every call it receives.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>& notes, std::string name = "r")
        : log_(notes), name_(std::move(name)) {}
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

inline int count(const std::vector<std::string>& notes, const std::string& entry) {
    return static_cast<int>(std::count(notes.begin(), notes.end(), entry));
}

}  // namespace tw::test
