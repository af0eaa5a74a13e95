// The shared runtime fixture with its input from a script, stepped one frame at a time.
#pragma once

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

class InputTest : public RuntimeTest {
protected:
    InputTest() : input(runtime_.system<InputSystem>()), script(input.scripted()) {
        screen::setSize(1280, 720);
    }

    InputSystem& input;
    ScriptedInput& script;
};

}  // namespace tw::test
