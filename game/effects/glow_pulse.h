// GlowPulse: a soft glow that swells and fades (pick-ups, checkpoints), through the renderer's
// "_EMISSION" path. Switched on, it turns on emission in the materials of the mesh renderers
// on its object and below, in its glow colour, and moves their emission strength between
// minStrength and maxStrength once a period. Switched off, it puts each material back as it
// found it. Runs in real time, so pick-ups still shimmer on the pause screen.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace tw {

class GlowPulse : public Behaviour {
public:
    Color glowColor{1.0f, 0.85f, 0.3f, 1.0f};
    float minStrength = 0.2f;
    float maxStrength = 1.6f;
    float periodSeconds = 1.2f;  // <= 0: a steady glow at maxStrength

    // The strength given to the materials this frame.
    float strength() const { return strength_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    struct Glowing {
        std::shared_ptr<Material> material;
        Color emissionColor;
        float emissionStrength;
        bool hadKeyword;
    };
    void apply();

    std::vector<Glowing> glowing_;
    float elapsed_ = 0.0f;
    float strength_ = 0.0f;
};

}  // namespace tw
