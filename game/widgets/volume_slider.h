// VolumeSlider: a loudness a child sets by pressing or dragging along a track. The object is
// the track, an interface element whose image takes presses; a press anywhere on it moves the
// knob under the finger, and the sound follows the knob at once while the finger moves. The
// value is stored in the settings store when the finger lifts (or the press is taken away, or
// the slider closes), so a drag costs one write. The knob (a child element) sits at the value
// between the track's ends and the fill (an image, filled from the left) shows it; both are
// optional. Shows the stored value whenever it is enabled. Works at any time scale.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/audio/sound_settings.h"
#include "game/widgets/ui_press.h"

namespace tw {

class VolumeSlider : public Behaviour {
public:
    SoundChannel channel = SoundChannel::Music;
    Ref<GameObject> knob;
    Ref<GameObject> fill;

    // The slider's value, 0 (silent) to 1 (full).
    float value() const { return value_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    // The value under screen point x, from the track's and the knob's rectangles.
    float valueAt(float screenX) const;
    void show();
    void store();

    UiPress press_;
    float value_ = 1.0f;
};

}  // namespace tw
