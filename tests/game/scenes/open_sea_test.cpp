// The open sea of the boat levels ends softly: a boat held at full ahead out to sea is slowed
// and turned back at the edge (a hint says so, marker floats show it on the mini-map), and
// never gets far past it; the level is still won and lost as before.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/control/sea_edge.h"

#include "scenes_fixture.h"

namespace tw::test {
namespace {

struct OutToSea {
    const char* name;
    int level;
    const char* steer;  // held for `steerFor` seconds after one second at full ahead
    float steerFor;
};

void PrintTo(const OutToSea& c, std::ostream* out) {
    *out << c.name;
}

class OpenSeaTest : public ScenesTest, public ::testing::WithParamInterface<OutToSea> {};

TEST_P(OpenSeaTest, FullAheadOutToSeaIsTurnedBackAtTheEdge) {
    const OutToSea& c = GetParam();
    startMission(c.level);
    beginPlay();
    GameObject* boat = runtime_.find("playerBoat");
    ASSERT_TRUE(boat);
    const SeaEdge* edge = boat->getComponent<SeaEdge>();
    ASSERT_TRUE(edge);
    holdOn(0, "gasBtn");
    frames(50);
    holdOn(1, c.steer);
    seconds(c.steerFor);
    lift(1);

    const auto fromCentre = [&] {
        Vec3 d = boat->transform().position() - edge->centre;
        d.y = 0.0f;
        return glm::length(d);
    };
    float farthest = 0.0f;
    bool hinted = false;
    bool headingBack = false;  // once past the edge, on its way in again at a good speed
    for (int i = 0; i * kFrame < 200.0f && !decided(); ++i) {
        frames(1);
        farthest = std::max(farthest, fromCentre());
        hinted = hinted || shown("seaEdgeHint");
        Vec3 out = boat->transform().position() - edge->centre;
        out.y = 0.0f;
        const float inward =
            -glm::dot(boat->getComponent<Rigidbody>()->velocity(), glm::normalize(out));
        headingBack = headingBack || (farthest > edge->radius && inward > 5.0f);
    }
    EXPECT_FALSE(decided()) << "the edge ended the level";
    EXPECT_GT(farthest, edge->radius) << "never reached the edge: the test drives nowhere";
    EXPECT_LT(farthest, edge->radius + edge->width) << "sailed on past the edge";
    EXPECT_TRUE(hinted) << "no hint at the edge";
    EXPECT_TRUE(headingBack) << "held at the edge but never turned back";
}

const OutToSea kCases[] = {
    {"Level2BackSouth", 2, "steerRightBtn", 2.5f},
    {"Level5WestOfTheCourse", 5, "steerLeftBtn", 1.0f},
    {"Level8BackSouth", 8, "steerLeftBtn", 2.5f},
};

INSTANTIATE_TEST_SUITE_P(BoatLevels, OpenSeaTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OutToSea>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace tw::test
