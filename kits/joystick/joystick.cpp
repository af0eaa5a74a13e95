/*
 * Turns a finger's offset or a key direction into stick values, axis updates and a knob position.
 * Both ways in, drag() and keyPush(), end in publish(), which shapes the raw offset and hands it
 * out; release() undoes it all. The knob is placed relative to handleRest_, which is read as a
 * push begins and so must be read while the knob is at rest.
 */
#include "kits/joystick/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/rect_transform.h"
#include "kits/joystick/joystick_system.h"

namespace tw {

Vec2 joystickResponse(Vec2 offset, float deadZone) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return Vec2(0.0f);
    const float length = glm::length(offset);
    if (length <= 0.0f) return Vec2(0.0f);
    const float dz = std::clamp(std::isfinite(deadZone) ? deadZone : 0.0f, 0.0f, 0.99f);
    const float clamped = std::min(length, 1.0f);
    if (clamped <= dz) return Vec2(0.0f);
    return offset / length * ((clamped - dz) / (1.0f - dz));
}

namespace {

// Drops an axis that is unused or renamed, then makes one if it is wanted. The axis is kept
// whatever the registry answers, so a taken name is not tried again each frame.
void syncAxis(std::unique_ptr<VirtualAxis>& axis, bool used, const std::string& name) {
    if (axis && (!used || axis->name() != name)) {
        axis->remove();
        axis.reset();
    }
    if (!used || axis) return;
    axis = std::make_unique<VirtualAxis>(name);
    VirtualInput::registerAxis(*axis);  // a taken name is logged by the registry
}

}  // namespace

void Joystick::syncAxes() {
    syncAxis(horizontal_, usesHorizontal(), horizontalAxisName);
    syncAxis(vertical_, usesVertical(), verticalAxisName);
}

void Joystick::onEnable() {
    syncAxes();
    runtime().system<JoystickSystem>().add(*this);
}

void Joystick::onDisable() {
    release();
    horizontal_.reset();  // an axis unregisters itself when it goes
    vertical_.reset();
    if (JoystickSystem* system = runtime().findSystem<JoystickSystem>()) system->remove(*this);
}

void Joystick::grab(int fingerId, Vec2 position, Vec2 centre, float pixelScale) {
    // This also puts the knob back first; otherwise its pushed position would be read as the rest
    // position below.
    if (keyPushed_) release();  // the finger takes over from the keys
    held_ = true;
    finger_ = fingerId;
    centre_ = centre;
    pixelScale_ = pixelScale > 0.0f ? pixelScale : 1.0f;
    if (handle) {
        if (auto* rect = handle->getComponent<ui::RectTransform>()) {
            handleRest_ = rect->anchoredPosition();
        }
    }
    drag(position);
}

void Joystick::drag(Vec2 position) {
    // A range of zero or less counts as one pixel, which keeps the division valid.
    const float range = movementRange > 0.0f ? movementRange * pixelScale_ : 1.0f;
    Vec2 offset = (position - centre_) / range;
    if (!usesHorizontal()) offset.x = 0.0f;
    if (!usesVertical()) offset.y = 0.0f;
    publish(offset);
}

void Joystick::keyPush(Vec2 direction) {
    if (direction == Vec2(0.0f)) {
        if (keyPushed_) release();
        return;
    }
    // Only the first frame of a push reads the rest position, since later the knob is already
    // displaced.
    if (!keyPushed_ && handle) {
        if (auto* rect = handle->getComponent<ui::RectTransform>()) {
            handleRest_ = rect->anchoredPosition();
        }
    }
    keyPushed_ = true;
    if (!usesHorizontal()) direction.x = 0.0f;
    if (!usesVertical()) direction.y = 0.0f;
    publish(direction);
}

void Joystick::release() {
    // Without a push there is no fresh rest position to return to, so an idle stick's knob is left
    // where it is.
    if ((held_ || keyPushed_) && handle) {
        if (auto* rect = handle->getComponent<ui::RectTransform>()) {
            rect->setAnchoredPosition(handleRest_);
        }
    }
    held_ = false;
    keyPushed_ = false;
    value_ = Vec2(0.0f);
    if (horizontal_) horizontal_->update(0.0f);
    if (vertical_) vertical_->update(0.0f);
}

void Joystick::publish(Vec2 raw) {
    value_ = joystickResponse(raw, deadZone);
    if (horizontal_) horizontal_->update(value_.x);
    if (vertical_) vertical_->update(value_.y);
    if (!handle) return;
    if (auto* rect = handle->getComponent<ui::RectTransform>()) {
        // The knob follows the finger up to the edge of the range, dead zone or not.
        const float length = glm::length(raw);
        const Vec2 shown = length > 1.0f ? raw / length : raw;
        rect->setAnchoredPosition(handleRest_ + shown * std::max(movementRange, 0.0f));
    }
}

}  // namespace tw
