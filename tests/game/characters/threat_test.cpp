// A person's threat level for the threat bar: the dangerous climb to their high level and
// stay there, everyone else climbs to a random level, calms down and climbs again.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/characters/threat_bar_handler.h"
#include "tests/game/objectives/objectives_fixture.h"

namespace tw::test {
namespace {

TEST_F(ObjectivesTest, ThreatLevelsClimbToTheirBoundsAndTheHighOnesNeverCalm) {
    std::vector<Ref<threatBarHandler>> people;
    extras = [&](Scene& s) {
        for (const char* tag : {"bomber", "killer", "run", "Untagged", "Untagged", "Untagged"})
            people.emplace_back(make(s, std::string("person-") + tag, Vec3(0.0f), tag)
                                    .addComponent<threatBarHandler>());
    };
    startMission(7);
    std::vector<float> highest(people.size(), 0.0f);
    for (int i = 0; i < 60 * 50; ++i) {  // a minute
        frames(1);
        for (std::size_t k = 0; k < people.size(); ++k)
            highest[k] = std::max(highest[k], people[k]->threat);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(people[k]->gameObject().tag());
        EXPECT_GE(people[k]->level(), 0.7f);
        EXPECT_LE(people[k]->level(), 0.9f);
        EXPECT_FALSE(people[k]->calming());
        EXPECT_NEAR(people[k]->threat, people[k]->level(), threatBarHandler::kStep * 1.5f);
    }
    // Ordinary people climb too, to their own low level, a step a frame.
    for (std::size_t k = 3; k < people.size(); ++k) {
        EXPECT_LE(people[k]->level(), gm().threatBarLimit);
        EXPECT_LE(highest[k], gm().threatBarLimit + threatBarHandler::kStep * 1.5f);
        EXPECT_NEAR(highest[k], people[k]->level(), threatBarHandler::kStep * 1.5f);
    }
}

TEST_F(ObjectivesTest, AnOrdinaryPersonsThreatClimbsAStepAFrame) {
    Ref<threatBarHandler> person;
    extras = [&](Scene& s) { person = make(s, "person").addComponent<threatBarHandler>(); };
    gm().threatBarLimit = 1.0f;
    for (int attempt = 0; attempt < 20 && (!person || person->level() < 0.2f); ++attempt)
        startMission(7);  // a level high enough to watch the climb for a while
    gm().threatBarLimit = 0.4f;
    ASSERT_GE(person->level(), 0.2f);
    const float before = person->threat;
    frames(100);
    EXPECT_NEAR(person->threat - before, 100 * threatBarHandler::kStep,
                2 * threatBarHandler::kStep);
}

TEST_F(ObjectivesTest, AnOrdinaryPersonCalmsDownToNothingAndClimbsAgain) {
    Ref<threatBarHandler> person;
    extras = [&](Scene& s) { person = make(s, "person").addComponent<threatBarHandler>(); };
    startMission(7);
    bool calmed = false, climbedAgain = false;
    for (int i = 0; i < 50 * 60 * 10 && !climbedAgain; ++i) {  // ten minutes at most
        frames(1);
        if (person->calming() && person->threat <= 0.0f) calmed = true;
        if (calmed && !person->calming()) climbedAgain = true;
    }
    EXPECT_TRUE(calmed);
    EXPECT_TRUE(climbedAgain);
}

}  // namespace
}  // namespace tw::test
