// The light a frame is drawn under: the Sky enabled last on an active object gives it, and a
// scene without one is drawn under the clear noon of a default SkyLight.
#include "engine/render/sky.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

class SkyTest : public RenderTest {
protected:
    // A sky on a new object whose cloud cover names it.
    Sky& addSky(float id, GameObject* parent = nullptr) {
        GameObjectDef def;
        def.name = "sky";
        def.parent = parent;
        Sky& sky = scene().create(def).addComponent<Sky>();
        sky.light.cloudCover = id;
        return sky;
    }
    float drawnUnder() const { return recorded().view().sky.cloudCover; }
};

TEST_F(SkyTest, TheSkyEnabledLastOnAnActiveObjectLightsTheFrame) {
    addCamera();
    frames(1);
    EXPECT_EQ(drawnUnder(), SkyLight{}.cloudCover) << "no sky: a clear noon";

    // Two level roots, each with its sky; the level shown is the one whose root is active.
    GameObject& first = scene().create("level 1");
    GameObject& second = scene().create({.name = "level 2", .active = false});
    addSky(0.25f, &first);
    addSky(0.75f, &second);
    frames(1);
    EXPECT_EQ(drawnUnder(), 0.25f);

    second.setActive(true);
    frames(1);
    EXPECT_EQ(drawnUnder(), 0.75f) << "enabled last";
    first.setActive(false);
    frames(1);
    EXPECT_EQ(drawnUnder(), 0.75f);
    second.setActive(false);
    frames(1);
    EXPECT_EQ(drawnUnder(), SkyLight{}.cloudCover) << "back to the default when none is left";

    // A change to the light shows in the next frame; a disabled sky gives none.
    Sky& live = addSky(0.5f);
    frames(1);
    live.light.cloudCover = 0.6f;
    frames(1);
    EXPECT_EQ(drawnUnder(), 0.6f);
    live.setEnabled(false);
    frames(1);
    EXPECT_EQ(drawnUnder(), SkyLight{}.cloudCover);
    live.setEnabled(true);
    destroy(live.gameObject());
    frames(2);
    EXPECT_EQ(drawnUnder(), SkyLight{}.cloudCover) << "a destroyed sky leaves";
}

}  // namespace
}  // namespace tw::test
