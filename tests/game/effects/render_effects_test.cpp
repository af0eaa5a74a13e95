// Effects on materials: the scrolling tiled texture and the pulsing glow.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/effects/glow_pulse.h"
#include "game/effects/texture_scroller.h"
#include "tests/game/effects/effects_fixture.h"

namespace tw::test {
namespace {

using MaterialEffects = EffectsTest;

TEST_F(MaterialEffects, FoamScrollsAcrossItsTilesAndWraps) {
    GameObject& foam = scene().create("foam");
    auto& renderer = foam.addComponent<MeshRenderer>(Mesh::plane());
    auto& scroll = foam.addComponent<TextureScroller>();
    scroll.tiling = {8.0f, 8.0f};
    scroll.scrollSpeed = {0.25f, -0.1f};
    scroll.onEnable();  // pick up the tiling set after it was added
    const Material& m = *renderer.material();
    EXPECT_EQ(m.textureScale, Vec2(8.0f, 8.0f));
    frames(50);  // 1 s
    EXPECT_NEAR(m.textureOffset.x, 0.25f, 1e-4f);
    EXPECT_NEAR(m.textureOffset.y, 0.9f, 1e-4f);  // -0.1 wrapped into [0, 1)
    frames(200);                                  // 5 s: 1.25 textures along u
    EXPECT_NEAR(m.textureOffset.x, 0.25f, 1e-3f);
    EXPECT_GE(m.textureOffset.y, 0.0f);
    EXPECT_LT(m.textureOffset.y, 1.0f);

    runtime_.time().setTimeScale(0.0f);  // the sea's foam stops with the game
    const Vec2 held = m.textureOffset;
    frames(10);
    EXPECT_EQ(m.textureOffset, held);
}

TEST_F(MaterialEffects, PickUpGlowsWithAPulseAndGoesBackWhenHidden) {
    GameObject& pickUp = scene().create("pickUp");
    auto& body = pickUp.addComponent<MeshRenderer>(Mesh::box());
    GameObject& ring = scene().create({.name = "ring", .parent = &pickUp});
    auto& rim = ring.addComponent<MeshRenderer>(Mesh::box());
    rim.material()->enableKeyword("_EMISSION");  // already glowing in its own colour
    rim.material()->emissionColor = kColorWhite;
    GlowPulse* made = nullptr;
    scene().build([&](Scene&) {  // configured before it wakes, as a scene builder does
        made = &pickUp.addComponent<GlowPulse>();
        made->minStrength = 0.5f;
        made->maxStrength = 2.5f;
        made->periodSeconds = 1.0f;
    });
    GlowPulse& glow = *made;
    EXPECT_TRUE(body.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(body.material()->emissionColor, glow.glowColor);
    EXPECT_FLOAT_EQ(body.material()->emissionStrength, 0.5f);

    runtime_.time().setTimeScale(0.0f);  // pulses on the pause screen too
    struct Case {
        int frame;
        float strength;
    };
    int ran = 0;
    for (const Case& c : {Case{25, 2.5f}, Case{50, 0.5f}, Case{75, 2.5f}, Case{100, 0.5f}}) {
        frames(c.frame - ran);
        ran = c.frame;
        EXPECT_NEAR(body.material()->emissionStrength, c.strength, 1e-3f) << c.frame;
        EXPECT_NEAR(rim.material()->emissionStrength, c.strength, 1e-3f) << c.frame;
    }
    frames(12);
    pickUp.setActive(false);
    EXPECT_FALSE(body.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(rim.material()->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(rim.material()->emissionColor, kColorWhite);
    EXPECT_FLOAT_EQ(rim.material()->emissionStrength, 1.0f);
}

}  // namespace
}  // namespace tw::test
