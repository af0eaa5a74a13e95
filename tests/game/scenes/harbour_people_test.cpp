// On the harbour a child tells at a glance who is who: the person to protect wears a colour no
// one else wears and has a marker glowing over their head, and the knifeman who goes for them
// is dressed apart from the riflemen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/effects/glow_pulse.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

// The colour of the torso a figure wears (the part named "Torso" under its root).
const MeshRenderer* torsoOf(const Transform& t) {
    if (t.gameObject().name() == "Torso") return t.gameObject().getComponent<MeshRenderer>();
    for (const Transform* c : t.children()) {
        if (const MeshRenderer* r = torsoOf(*c)) return r;
    }
    return nullptr;
}

class HarbourPeopleTest : public ScenesTest {
protected:
    Color torso(const char* name) {
        const GameObject* g = runtime_.find(name);
        EXPECT_TRUE(g) << name;
        const MeshRenderer* r = g ? torsoOf(g->transform()) : nullptr;
        EXPECT_TRUE(r) << name << " wears no torso";
        return r ? r->material()->color : Color{};
    }
    static float apart(Color a, Color b) {
        return glm::distance(Vec3{a.r, a.g, a.b}, Vec3{b.r, b.g, b.b});
    }
};

TEST_F(HarbourPeopleTest, ThePersonToProtectIsMarkedAndTheKnifemanDressedApart) {
    startMission(7);
    beginPlay();
    frames(2);
    const GameObject* person = runtime_.find("protectedPerson");
    ASSERT_TRUE(person);

    // A marker over their head, shown and glowing while the level is played.
    const GameObject* marker = runtime_.find("protectMarker");
    ASSERT_TRUE(marker) << "no marker over the person to protect";
    EXPECT_TRUE(marker->transform().isChildOf(person->transform())) << "it goes where they go";
    EXPECT_GT(marker->transform().position().y, person->transform().position().y + 2.2f)
        << "above the head (1.8 m up its centre)";
    const GlowPulse* glow = marker->getComponent<GlowPulse>();
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->isActiveAndEnabled());

    // Their colour is worn by nobody else on the harbour.
    const Color theirs = torso("protectedPerson");
    for (const char* other : {"prisoner1", "prisoner2", "runaway", "bystander1", "bystander2",
                              "knifeman", "harbourGuard1", "harbourGuard2", "harbourGuard3"}) {
        SCOPED_TRACE(other);
        EXPECT_GT(apart(theirs, torso(other)), 0.4f);
    }
    // The knifeman is dressed apart from the riflemen he walks among.
    EXPECT_GT(apart(torso("knifeman"), torso("harbourGuard1")), 0.3f);
}

}  // namespace
}  // namespace tw::test
