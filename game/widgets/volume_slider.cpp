/*
 * Maps a press on the track to a loudness and back to a picture. update() turns the finger's x
 * into value_, previews it and redraws; store() writes it when the press finishes. valueAt() works
 * in screen pixels, while show() places the knob in the canvas's own units.
 */
#include "game/widgets/volume_slider.h"

#include <algorithm>
#include <optional>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_constants.h"

namespace tw {

void VolumeSlider::onEnable() {
    value_ = SoundSettings::volume(channel);
    show();
}

void VolumeSlider::onDisable() {
    // Saves a drag cut short by closing; this has to come before the reset, which makes active()
    // false.
    if (press_.active()) store();
    press_.reset();
}

float VolumeSlider::valueAt(float screenX) const {
    const std::optional<ui::Rect> track = ui::screenRect(gameObject());
    if (!track || track->width <= 0.0f) return value_;
    // The knob's centre travels between the track's ends less half a knob, so it never
    // hangs over them.
    float half = 0.0f;
    if (const GameObject* k = knob.get()) {
        if (const std::optional<ui::Rect> r = ui::screenRect(*k)) half = 0.5f * r->width;
    }
    const float travel = track->width - 2.0f * half;
    // A knob as wide as the track leaves no travel, so the value stays and nothing is divided by
    // zero.
    if (travel <= 0.0f) return value_;
    // With a track at x 100, 400 wide, and a knob 40 wide, half is 20 and travel 360; a press at
    // 210 gives 90 / 360 = 0.25.
    return std::clamp((screenX - track->x - half) / travel, 0.0f, 1.0f);
}

void VolumeSlider::update() {
    const std::optional<UiPressEvent> event = press_.read(gameObject());
    if (!event) return;
    // A cancelled press keeps the value last previewed, and that is what gets stored.
    if (event->kind != UiPressEvent::Kind::Canceled) {
        value_ = valueAt(event->position.x);
        SoundSettings::preview(channel, value_);
        show();
    }
    if (event->kind == UiPressEvent::Kind::Ended || event->kind == UiPressEvent::Kind::Canceled) {
        store();
        gameConstants::playBtnSound();  // heard at the loudness just set
    }
}

void VolumeSlider::store() {
    SoundSettings::setVolume(channel, value_);
}

void VolumeSlider::show() {
    if (GameObject* f = fill.get()) {
        if (auto* image = f->getComponent<ui::Image>()) image->setFillAmount(value_);
    }
    GameObject* k = knob.get();
    auto* knobRect = k ? k->getComponent<ui::RectTransform>() : nullptr;
    const auto* trackRect = getComponent<ui::RectTransform>();
    if (!knobRect || !trackRect) return;
    const float travel = std::max(0.0f, trackRect->sizeDelta.x - knobRect->sizeDelta.x);
    // Measured from the middle: with a travel of 360, value 0.25 puts the knob at -90 and value 1
    // at 180. Its y is left as laid out.
    knobRect->setAnchoredPosition({(value_ - 0.5f) * travel, knobRect->anchoredPosition().y});
}

}  // namespace tw
