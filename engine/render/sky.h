// Sky: gives its scene's frames a SkyLight while it is enabled on an active object. When
// several are, the one enabled last is used, so a level root that carries its own Sky lights
// the world while that level is the one shown. Read the light in force with
// RenderSystem::skyLight().
//
//   root.addComponent<Sky>().light = sunsetLight;
#pragma once

#include "engine/core/component.h"
#include "engine/render/sky_light.h"

namespace tw {

class RenderSystem;

class Sky : public Component {
public:
    ~Sky() override;

    SkyLight light;  // read every frame: a change shows in the next one

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;  // while enabled on an active object
};

}  // namespace tw
