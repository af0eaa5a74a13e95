// A runtime whose input comes from a script, stepped one 0.02-second frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"

namespace tw::test {

inline constexpr float kFrame = 0.02f;

class InputTest : public ::testing::Test {
protected:
    InputTest()
        : runtime_(makeDef()), input(runtime_.system<InputSystem>()), script(input.scripted()) {
        screen::setSize(1280, 720);
    }

    static RuntimeDef makeDef() {
        RuntimeDef def;
        def.dataFolder = std::filesystem::temp_directory_path() / "tidewatch-input-tests";
        return def;
    }
    // Runs the next frame; its number is returned (the first frame is 1).
    int frame() {
        runtime_.step(kFrame);
        return runtime_.time().frameCount();
    }

    Runtime runtime_;
    InputSystem& input;
    ScriptedInput& script;
};

}  // namespace tw::test
