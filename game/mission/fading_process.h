// fadingProcess: on a full-screen black image. Each time it is enabled it fades the image in
// to opaque black in steps of 0.1 every 0.07 s, holds it for 1 s, fades it out in steps of
// 0.1 every 0.15 s and then disables itself (about 3.2 s in all). Disabling it mid-run resets
// the image to transparent at once.
#pragma once

#include "engine/core/component.h"

namespace tw {

namespace ui {
class Image;
}

class fadingProcess : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

private:
    Task fadeToBlack();
    Task fadeBack();
    void setOpacity(float opacity);
    float opacity() const;

    bool oneF = false;
    float tranparancy = 0.0f;
    float tranparancy1 = 1.0f;
};

// UIopacityHandler: makes the image on its object pulse, alternating each second between a
// half-second cross-fade towards opaque and one towards `fadingValue`.
class UIopacityHandler : public Behaviour {
public:
    float fadingTime = 1.0f;   // twice the duration of each cross-fade; 1 from scene start
    float fadingValue = 0.0f;  // the low opacity of the pulse, 0..1

    void start() override;
    void update() override;

private:
    Task pulse();

    Ref<ui::Image> fadingObject;
    bool fade = false;
    float timer = 0.0f;  // kept for the scene data; unused
};

}  // namespace tw
