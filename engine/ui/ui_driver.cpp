/*
 * Turns a screen point or an object's name into scripted mouse input, then runs the frames that
 * play it; pressButton finds the point and leaves the pressing to tap.
 */
#include "engine/ui/ui_driver.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/log.h"
#include "engine/ui/ui_layout.h"

namespace tw::ui {

void tap(Runtime& runtime, Vec2 screenPosition, float frameSeconds) {
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    // Steps are keyed by frame number: at frame count 10, the press goes to 11 and the release to
    // 12.
    const int next = runtime.time().frameCount() + 1;
    script.at(next).mouseDown(0, screenPosition);
    script.at(next + 1).mouseUp(0);
    runtime.run(2, frameSeconds);
}

bool pressButton(Runtime& runtime, std::string_view name, float frameSeconds) {
    const GameObject* object = runtime.find(name);
    const std::optional<Rect> rect = object ? screenRect(*object) : std::nullopt;
    if (!rect) {
        log::warn("pressButton: no active interface object named '" + std::string(name) + "'");
        return false;
    }
    // The centre is taken before the frames run, so an element that moves meanwhile is not
    // followed.
    tap(runtime, rect->center(), frameSeconds);
    return true;
}

}  // namespace tw::ui
