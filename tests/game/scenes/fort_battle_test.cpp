// Level 8 ends in a battle at the fort, won by play: the last gate, at the fort's harbour
// mouth, is held shut by a boom while the fort's guards are afloat (the orders on screen say
// to sink them), and opens only when the last of them is gone. The autopilot plays it through
// the on-screen drive buttons, its gunner firing by itself.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/objectives/guarded_checkpoint.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class FortBattleTest : public ScenesTest {
protected:
    GuardedCheckpoint* fortGate() {
        for (GuardedCheckpoint* g : runtime_.findObjectsOfType<GuardedCheckpoint>(true))
            return g;
        return nullptr;
    }
};

TEST_F(FortBattleTest, TheFortGateOpensOnlyOnceItsGuardsAreSunkAndThenWins) {
    startMission(8);
    beginPlay();
    GuardedCheckpoint* gate = fortGate();
    ASSERT_TRUE(gate) << "level 8 has no gate held by guards";
    EXPECT_EQ(gate->guardsLeft(), 5) << "three guard boats and two guns on the shore";

    // Through the five gates of the way north.
    ASSERT_TRUE(autoplayUntil([&] { return gm().checkPointCounter >= 5 || decided(); }, 150.0f));
    ASSERT_FALSE(decided());
    frames(2);
    ASSERT_TRUE(gate->isActiveAndEnabled()) << "the fort gate is the one on show";
    EXPECT_GT(gate->guardsLeft(), 0);
    EXPECT_TRUE(shown("fortBoom"));
    EXPECT_TRUE(shown("fortOrdersText"));
    const BoxCollider* trigger = gate->gameObject().getComponent<BoxCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_FALSE(trigger->enabled()) << "a boat cannot pass a gate held shut";

    // The battle: the gate stays shut while any guard is there, and the win comes after.
    bool passedWhileGuarded = false;
    double openedAt = -1.0;
    ASSERT_TRUE(autoplayUntil(
        [&] {
            if (gate->guardsLeft() > 0) passedWhileGuarded |= gm().checkPointCounter > 5;
            if (gate->guardsLeft() == 0 && openedAt < 0.0) openedAt = runtime_.time().time();
            return decided();
        },
        300.0f));
    EXPECT_FALSE(passedWhileGuarded);
    ASSERT_TRUE(controller()->gameWin)
        << "lost: " << (controller()->lossCause ? controller()->lossCause : "time up");
    EXPECT_GE(openedAt, 0.0);
    EXPECT_EQ(gm().checkPointCounter, 6);
    EXPECT_GE(gm().runTargetDead, 5) << "every guard sunk or shot by the boat's gunner";
    EXPECT_FALSE(shown("fortBoom"));
    EXPECT_FALSE(shown("fortOrdersText"));
}

}  // namespace
}  // namespace tw::test
