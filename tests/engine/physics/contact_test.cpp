/*
 * Checks when trigger and collision callbacks fire, in which frame, and what they carry.
 * ContactLog components append a text note per callback to the fixture's notes vector; the tests
 * step the simulation, then count notes by prefix or read the frame number after the '@'. Trigger
 * overlaps come first: passing through, removal from inside a callback, and disabling between
 * steps. Solid contacts follow, then setups that must stay silent. Notes pile up during a test, so
 * expected counts are totals since its start or since the last clear.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

namespace tw::test {
namespace {

using Log = std::vector<std::string>;

class ContactTest : public PhysicsTest {
protected:
    // A static trigger box of size 2 at the origin, listening.
    GameObject& triggerZone() {
        GameObject& t = scene().create("zone");
        t.addComponent<BoxCollider>(BoxColliderDef{.size = {2, 2, 2}, .isTrigger = true});
        t.addComponent<ContactLog>(notes, "zone");
        return t;
    }
    // A weightless ball starting at z = -3, rolling through the zone at 5 m/s.
    GameObject& rollingBall() {
        // The ball's radius is 0.5 and the zone reaches 1 m from its centre, so the two overlap
        // from z = -1.5 to z = 1.5.
        GameObject& b = ball({0.0f, 0.0f, -3.0f});
        // The pointer can be dereferenced unchecked because ball() adds a body whenever its mass
        // is above 0, and the default is 1.
        auto& body = *b.getComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity({0.0f, 0.0f, 5.0f});
        b.addComponent<ContactLog>(notes, "ball");
        return b;
    }
    std::vector<int> framesOf(const std::string& prefix) const {
        std::vector<int> frames;
        for (const auto& e : notes) {
            // Searching backwards from position 0 matches only notes that start with the prefix.
            // For "zone.triggerEnter:ball@15" the result is 15. The first '@' is taken, so object
            // names must not contain one.
            if (e.rfind(prefix, 0) == 0) frames.push_back(std::stoi(e.substr(e.find('@') + 1)));
        }
        return frames;
    }
};

TEST_F(ContactTest, TriggerEnterStayAndExitArriveOnceEachInOrder) {
    triggerZone();
    rollingBall();
    steps(80);  // through the zone and well past it
    // Both objects carry a log, so the same sequence is demanded from the zone's side and from the
    // ball's.
    for (const std::string side : {"zone.trigger", "ball.trigger"}) {
        const auto enter = framesOf(side + "Enter:");
        const auto stay = framesOf(side + "Stay:");
        const auto exit = framesOf(side + "Exit:");
        // These are assertions that stop the test, because the lines below index enter[0] and
        // exit[0] and call front() on stay.
        ASSERT_EQ(enter.size(), 1u) << side;
        ASSERT_EQ(exit.size(), 1u) << side;
        ASSERT_FALSE(stay.empty()) << side;
        // Stays fill every step strictly between the enter and the exit.
        EXPECT_EQ(stay.front(), enter[0] + 1) << side;
        EXPECT_EQ(stay.back(), exit[0] - 1) << side;
        // With the first and last stay fixed above, the count rules out gaps and repeats: an enter
        // at 15 and an exit at 45 leave 29 stays, 16 to 44.
        EXPECT_EQ(static_cast<int>(stay.size()), exit[0] - enter[0] - 1) << side;
    }
    // Overlap lasts while the ball's centre is within 1.5 m of the zone's: 3 m at 5 m/s.
    const int inside = framesOf("zone.triggerExit:")[0] - framesOf("zone.triggerEnter:")[0];
    // Those 3 m take 0.6 s, which at 0.02 s per step is 30 frames. The tolerance of 2 allows for
    // either end falling between two steps.
    EXPECT_NEAR(inside, 30, 2);
    EXPECT_EQ(count(notes, "zone.collision"), 0);
}

// Acts on the other collider's object from inside onTriggerEnter.
class Remover : public Behaviour {
public:
    enum class Act { Destroy, Deactivate, DisableCollider };
    explicit Remover(Act a) : act(a) {}
    void onTriggerEnter(Collider& other) override {
        // The other object is removed while its own overlap is still being reported, which is the
        // situation under test.
        if (act == Act::Destroy) destroy(other.gameObject());
        if (act == Act::Deactivate) other.gameObject().setActive(false);
        if (act == Act::DisableCollider) other.setEnabled(false);
    }
    Act act;
};

TEST_F(ContactTest, OtherSideRemovedInsideACallbackCountsAsLeaving) {
    for (Remover::Act act :
         {Remover::Act::Destroy, Remover::Act::Deactivate, Remover::Act::DisableCollider}) {
        // Clearing at the start of a round also drops whatever was noted while the previous
        // round's objects were taken away.
        notes.clear();
        GameObject& zone = triggerZone();
        zone.addComponent<Remover>(act);
        GameObject& b = rollingBall();
        // After 40 steps of 0.02 s an undisturbed ball would be at z = 1, still inside the zone.
        // An exit seen by then can only come from the removal, not from the ball rolling out.
        steps(40);
        const auto enter = framesOf("zone.triggerEnter:ball");
        const auto exit = framesOf("zone.triggerExit:ball");
        // The enum is cast to an integer so that a failure message can print it: 0 is Destroy, 1
        // Deactivate, 2 DisableCollider.
        ASSERT_EQ(enter.size(), 1u) << static_cast<int>(act);
        ASSERT_EQ(exit.size(), 1u) << static_cast<int>(act);
        EXPECT_EQ(exit[0], enter[0]) << static_cast<int>(act);  // gone in the same frame
        EXPECT_EQ(count(notes, "zone.triggerStay"), 0);
        EXPECT_EQ(count(notes, "ball.triggerStay"), 0);  // the ball hears nothing after leaving
        EXPECT_EQ(count(notes, "ball.triggerExit"), 0);
        destroy(zone);
        // In the Destroy round the callback has already destroyed the ball, so the reference must
        // not be used again.
        if (act != Remover::Act::Destroy) destroy(b);
        steps(1);
    }
}

TEST_F(ContactTest, DisabledTriggerEndsAtOnceAndComesBackWithANewEnter) {
    GameObject& zone = triggerZone();
    GameObject& b = ball({0.0f, 0.0f, 0.0f});  // resting inside the zone
    b.getComponent<Rigidbody>()->setUseGravity(false);
    b.addComponent<ContactLog>(notes, "ball");
    steps(3);
    // Three steps have run, so the enter was in frame 1 and the stays in frames 2 and 3. The exit
    // below carries frame 3 because it is sent by this call, before another step.
    zone.getComponent<BoxCollider>()->setEnabled(false);
    // The side that stays hears the exit at once; the collider that left hears nothing.
    EXPECT_EQ(count(notes, "ball.triggerExit:zone@3"), 1);
    EXPECT_EQ(count(notes, "zone.triggerExit"), 0);
    steps(3);
    // Still the two stays from before the switch: the three steps with the collider off added
    // none.
    EXPECT_EQ(count(notes, "zone.triggerStay"), 2);
    zone.getComponent<BoxCollider>()->setEnabled(true);
    steps(3);
    EXPECT_EQ(count(notes, "zone.triggerEnter:ball"), 2);
    // Frames 4 to 6 passed while the zone was off, so the overlap is found again in frame 7.
    EXPECT_EQ(count(notes, "ball.triggerEnter:zone@7"), 1);
    EXPECT_EQ(count(notes, "ball.triggerExit:zone"), 1);
}

TEST_F(ContactTest, CollisionEnterCarriesTheOtherBodyAndContacts) {
    GameObject& g = ground();
    auto& groundLog = g.addComponent<ContactLog>(notes, "ground");
    GameObject& lower = box({0.0f, 0.5f, 0.0f}, 1.0f, "lower");
    auto& lowerLog = lower.addComponent<ContactLog>(notes, "lower");
    GameObject& upper = box({0.0f, 3.0f, 0.0f}, 1.0f, "upper");
    auto& upperLog = upper.addComponent<ContactLog>(notes, "upper");
    // The lower box starts with its underside exactly on the ground, so two steps are enough for
    // its contact. The upper box is still falling, and lowerLog.lastEnter must be read now because
    // the second impact overwrites it.
    steps(2);
    EXPECT_EQ(count(notes, "lower.collisionEnter:ground"), 1);
    EXPECT_EQ(groundLog.lastEnter.rigidbody, lower.getComponent<Rigidbody>());
    EXPECT_EQ(lowerLog.lastEnter.rigidbody, nullptr);  // the ground is static
    // With no body on the other side, gameObject() still leads to the object that holds the
    // collider.
    EXPECT_EQ(&lowerLog.lastEnter.gameObject(), &g);
    steps(60);
    ASSERT_EQ(count(notes, "upper.collisionEnter:lower"), 1);
    ASSERT_EQ(count(notes, "lower.collisionEnter:upper"), 1);
    EXPECT_EQ(upperLog.lastEnter.rigidbody, lower.getComponent<Rigidbody>());
    EXPECT_EQ(lowerLog.lastEnter.rigidbody, upper.getComponent<Rigidbody>());
    ASSERT_FALSE(upperLog.lastContacts.empty());
    for (const ContactPoint& p : upperLog.lastContacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // from the lower box up towards the upper
        // The lower box is centred at 0.5 and 1 m high, so the boxes meet at y = 1.
        EXPECT_NEAR(p.point.y, 1.0f, 0.05f);
    }
    // Falling onto a box at rest: the other side comes up at the upper box.
    EXPECT_GT(upperLog.lastEnter.relativeVelocity.y, 3.0f);
    // The velocity is the other side's minus one's own. The upper box sees 0 - (-v) = +v, and the
    // lower box sees -v.
    EXPECT_LT(lowerLog.lastEnter.relativeVelocity.y, -3.0f);
    EXPECT_EQ(count(notes, "ground.collisionExit"), 0);
}

TEST_F(ContactTest, RemovedGroundEndsTheContactAndTheBoxFalls) {
    GameObject& g = ground();
    GameObject& b = box({0.0f, 0.5f, 0.0f});
    b.addComponent<ContactLog>(notes, "box");
    steps(150);  // asleep on the ground
    EXPECT_TRUE(b.getComponent<Rigidbody>()->isSleeping());
    g.setActive(false);
    // The exit is noted by setActive itself; no step has run since.
    EXPECT_EQ(count(notes, "box.collisionExit:ground"), 1);
    steps(10);
    // A box left asleep would still be at y = 0.5, so this also shows that losing its support woke
    // it.
    EXPECT_LT(b.transform().position().y, 0.3f);
}

TEST_F(ContactTest, CallbacksReachTheColliderObjectAndItsBodyObject) {
    ground();
    GameObject& parent = scene().create({.name = "parent", .localPosition = {0, 2, 0}});
    parent.addComponent<Rigidbody>();
    parent.addComponent<ContactLog>(notes, "parent");
    // The child has a collider but no body of its own, so its collider belongs to the parent's
    // body. One landing must reach both objects, once each.
    GameObject& child = scene().create({.name = "child", .parent = &parent});
    child.addComponent<BoxCollider>();
    child.addComponent<ContactLog>(notes, "child");
    steps(60);
    EXPECT_EQ(count(notes, "parent.collisionEnter:ground"), 1);
    EXPECT_EQ(count(notes, "child.collisionEnter:ground"), 1);
}

TEST_F(ContactTest, NothingReportsWithoutAMovingBody) {
    // Static against static, kinematic against static, and a static trigger on a static box.
    ground().addComponent<ContactLog>(notes, "ground");
    // Mass 0 gives no body. The box spans y = -0.3 to 0.7 and so cuts into the ground, as does the
    // kinematic one; silence can't be put down to a lack of overlap.
    box({0.0f, 0.2f, 0.0f}, 0.0f, "static").addComponent<ContactLog>(notes, "static");
    GameObject& k = box({3.0f, 0.2f, 0.0f}, 1.0f, "kinematic");
    k.getComponent<Rigidbody>()->setIsKinematic(true);
    k.addComponent<ContactLog>(notes, "kinematic");
    GameObject& t = scene().create({.name = "trigger", .localPosition = {0, 0.2f, 0}});
    t.addComponent<SphereCollider>(SphereColliderDef{.isTrigger = true});
    steps(10);
    EXPECT_TRUE(notes.empty());
}

TEST_F(ContactTest, IgnoredLayersNeitherTouchNorTrigger) {
    constexpr int kPlayer = 8, kWater = 9;
    Physics::ignoreLayerCollision(kPlayer, kWater);
    ground().setLayer(kWater);
    GameObject& zone = triggerZone();
    zone.setLayer(kWater);
    // The zone now spans y = -4 to -2, below the slab, so the box has to fall through one and then
    // the other.
    zone.transform().setPosition({0.0f, -3.0f, 0.0f});
    GameObject& b = box({0.0f, 1.0f, 0.0f});
    b.setLayer(kPlayer);
    b.addComponent<ContactLog>(notes, "box");
    steps(60);
    EXPECT_LT(b.transform().position().y, -4.0f);  // fell through both
    EXPECT_TRUE(notes.empty());
    // The layers are passed in the opposite order from the call above, since the setting applies
    // to the pair either way round.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(kWater, kPlayer));
}

}  // namespace
}  // namespace tw::test
