/*
 * Pins down when components receive their hooks and when objects really go away. Components write
 * each hook into a shared list, and the tests compare that list, order included, after stepping
 * whole frames. Waking and enabling happen at once, start waits for a frame, and destruction waits
 * for the end of the frame, so pointers stay usable until then. Later tests cover the look-ups and
 * the Ref handles that depend on those same rules of activity and lifetime.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace tw::test {
namespace {

using Log = std::vector<std::string>;
class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, HooksRunInTheFrameOrder) {
    scene().create("a").addComponent<Recorder>(notes);
    EXPECT_EQ(notes, (Log{"r.awake", "r.onEnable"}));  // at once on an active object
    notes.clear();
    frames(1);
    // The first frame puts start ahead of the fixed update; the second frame below shows that it
    // is not repeated.
    EXPECT_EQ(notes, (Log{"r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
    notes.clear();
    frames(1);
    EXPECT_EQ(notes, (Log{"r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
    GameObject& parent = scene().create({.name = "p", .active = false});
    GameObject& child = scene().create({.name = "c", .parent = &parent});
    child.addComponent<Recorder>(notes);
    frames(3);
    EXPECT_TRUE(notes.empty());
    // activeSelf is the object's own flag, while activeInHierarchy also needs every parent to be
    // active.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(notes, (Log{"r.awake", "r.onEnable"}));
    // This frame lets start run, so the toggling below can show that neither awake nor start comes
    // again. onEnable reaches 2: the first activation and the second.
    frames(1);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(count(notes, "r.awake"), 1);
    EXPECT_EQ(count(notes, "r.start"), 1);
    EXPECT_EQ(count(notes, "r.onDisable"), 1);
    EXPECT_EQ(count(notes, "r.onEnable"), 2);
}

TEST_F(LifecycleTest, DisabledComponentWakesButGetsNoFrames) {
    // The object begins inactive because adding to an active one would call awake and onEnable at
    // once, before setEnabled(false) could take effect.
    GameObject& g = scene().create({.name = "g", .active = false});
    auto& r = g.addComponent<Recorder>(notes);
    r.setEnabled(false);
    g.setActive(true);
    frames(2);
    EXPECT_EQ(notes, (Log{"r.awake"}));
    r.setEnabled(true);
    frames(1);
    EXPECT_EQ(notes, (Log{"r.awake", "r.onEnable", "r.start", "r.fixedUpdate", "r.update",
                          "r.lateUpdate"}));
}

// Deactivates or destroys its own object from inside a chosen hook.
class SelfHarm : public Behaviour {
public:
    enum class Act { Deactivate, Destroy, DestroyOther };
    SelfHarm(Log& notes, Act act) : log_(notes), act_(act) {}
    // A plain pointer that does not notice when its target goes; null means there is nothing to
    // destroy.
    GameObject* other = nullptr;
    void update() override {
        log_.push_back("update");
        if (act_ == Act::Deactivate) gameObject().setActive(false);
        if (act_ == Act::Destroy) destroy(gameObject());
        if (act_ == Act::DestroyOther && other) destroy(*other);
    }
    void onDisable() override { log_.push_back("onDisable"); }
    void onDestroy() override { log_.push_back("onDestroy"); }

private:
    Log& log_;
    Act act_;
};

TEST_F(LifecycleTest, CallbacksMayDeactivateOrDestroyObjects) {
    GameObject& a = scene().create("a");
    a.addComponent<SelfHarm>(notes, SelfHarm::Act::Deactivate);
    frames(3);
    // Three frames give a single update, because the object is inactive from the first one on.
    EXPECT_EQ(notes, (Log{"update", "onDisable"}));

    notes.clear();
    GameObject& b = scene().create("b");
    // The child's Recorder is added before SelfHarm, which is why "child.update" precedes "update"
    // in the list below.
    scene().create({.name = "bchild", .parent = &b}).addComponent<Recorder>(notes, "child");
    Ref<GameObject> ref = b;
    b.addComponent<SelfHarm>(notes, SelfHarm::Act::Destroy);
    frames(1);
    EXPECT_FALSE(ref);  // gone at the end of the frame, with its child
    // destroy only marks the object during update, so the child still gets its late update. At the
    // end of the frame both are disabled, parent first, before either is destroyed.
    EXPECT_EQ(notes, (Log{"child.awake", "child.onEnable", "child.start", "child.fixedUpdate",
                          "child.update", "update", "child.lateUpdate", "onDisable",
                          "child.onDisable", "onDestroy", "child.onDestroy"}));
    EXPECT_EQ(runtime_.find("bchild"), nullptr);
    frames(2);
    EXPECT_EQ(count(notes, "onDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyingAnObjectThatRunsLaterInTheFrameStillEndsItCleanly) {
    // The killer is made before the victim, so its update comes first and the victim is already
    // marked when its own turn arrives.
    auto& killer =
        scene().create("killer").addComponent<SelfHarm>(notes, SelfHarm::Act::DestroyOther);
    GameObject& victim = scene().create("victim");
    victim.addComponent<Recorder>(notes, "v");
    killer.other = &victim;
    frames(1);
    // The victim still runs this frame (destruction happens at the end of the frame) and
    // then goes once.
    EXPECT_EQ(count(notes, "v.update"), 1);
    EXPECT_EQ(count(notes, "v.onDestroy"), 1);
    // The killer goes on updating, and its pointer would now lead to a freed object.
    killer.other = nullptr;
    frames(1);
    EXPECT_EQ(count(notes, "v.update"), 1);
}

// A component switched off by another in the middle of a pass misses that pass and leaves a
// hole the pass walks over; the list closes it afterwards, keeping the others in order, and a
// component switched back on joins at the end.
TEST_F(LifecycleTest, ComponentsSwitchedOffDuringAPassMissItAndTheOthersKeepTheirOrder) {
    struct Switcher : Behaviour {
        std::vector<Behaviour*> targets;
        bool on = false;
        void update() override {
            // This repeats every frame, so setting a state that already holds must not call
            // onEnable or onDisable again. The logs below would show it.
            for (Behaviour* t : targets)
                t->setEnabled(on);
        }
    };
    // The order of creation is the order of each pass: a comes before the switcher, b and c after
    // it. That puts one target on either side of the switch.
    auto& first = scene().create("a").addComponent<Recorder>(notes, "a");
    auto& switcher = scene().create("switcher").addComponent<Switcher>();
    auto& second = scene().create("b").addComponent<Recorder>(notes, "b");
    scene().create("c").addComponent<Recorder>(notes, "c");
    frames(1);
    notes.clear();
    switcher.targets = {&first, &second};
    frames(1);
    // a ran before the switch; b missed the pass; c ran after the hole.
    EXPECT_EQ(notes, (Log{"a.fixedUpdate", "b.fixedUpdate", "c.fixedUpdate", "a.update",
                          "a.onDisable", "b.onDisable", "c.update", "c.lateUpdate"}));
    notes.clear();
    frames(1);
    EXPECT_EQ(notes, (Log{"c.fixedUpdate", "c.update", "c.lateUpdate"}));
    notes.clear();
    switcher.on = true;
    // The first frame switches a and b back on; the second shows their new place in the order.
    frames(2);
    // Back on in the update pass: started already, they join every list at its end at once,
    // so they miss this update but not this frame's late update, and follow c from then on.
    EXPECT_EQ(notes, (Log{"c.fixedUpdate", "a.onEnable", "b.onEnable", "c.update", "c.lateUpdate",
                          "a.lateUpdate", "b.lateUpdate", "c.fixedUpdate", "a.fixedUpdate",
                          "b.fixedUpdate", "c.update", "a.update", "b.update", "c.lateUpdate",
                          "a.lateUpdate", "b.lateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsAddedAtRunTimeStartNextFrame) {
    struct Adder : Behaviour {
        Log& notes;
        explicit Adder(Log& l) : notes(l) {}
        void update() override {
            // Adding to an active object wakes and enables the Recorder at once, within this
            // update, but it has not started, so it gets no late update this frame. A component
            // that had already started and is switched back on would get one.
            if (!done) gameObject().addComponent<Recorder>(notes, "late");
            // Without this flag a further Recorder would be added every frame.
            done = true;
        }
        bool done = false;
    };
    scene().create("g").addComponent<Adder>(notes);
    frames(1);
    EXPECT_EQ(notes, (Log{"late.awake", "late.onEnable"}));
    frames(1);
    EXPECT_EQ(notes, (Log{"late.awake", "late.onEnable", "late.start", "late.fixedUpdate",
                          "late.update", "late.lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& g = scene().create("g");
    auto& r = g.addComponent<Recorder>(notes);
    Ref<Recorder> ref = r;
    frames(1);
    destroy(r);
    // Destroying twice in one frame is allowed and must still give a single onDestroy.
    destroy(r);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(count(notes, "r.onDestroy"), 1);
    EXPECT_EQ(g.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(runtime_.find("g"), &g);
}

// These have no behaviour of their own and serve only as types to look up.
struct Marker : Behaviour {};
struct OtherMarker : Behaviour {};

TEST_F(LifecycleTest, ComponentLookUpsOnObjectChildrenAndParents) {
    GameObject& root = scene().create("root");
    // Makes leaf inactive in the hierarchy although its own flag is on, so the look-ups with and
    // without the true argument give different answers.
    GameObject& mid = scene().create({.name = "mid", .active = false, .parent = &root});
    GameObject& leaf = scene().create({.name = "leaf", .parent = &mid});
    auto& m = leaf.addComponent<Marker>();
    auto& top = root.addComponent<OtherMarker>();
    auto& hidden = mid.addComponent<OtherMarker>();

    EXPECT_EQ(leaf.getComponent<Marker>(), &m);
    EXPECT_EQ(leaf.getComponent<OtherMarker>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr);  // under an inactive parent
    EXPECT_EQ(root.getComponentInChildren<Marker>(true), &m);
    // Asking for the base type matches all three components: top, hidden and m.
    EXPECT_EQ(root.getComponentsInChildren<Behaviour>(true).size(), 3u);
    EXPECT_EQ(leaf.getComponentInParent<OtherMarker>(), &top);  // skips the inactive parent
    EXPECT_EQ(leaf.getComponentInParent<OtherMarker>(true), &hidden);
    mid.setActive(true);
    EXPECT_EQ(root.getComponentInChildren<Marker>(), &m);
    // With mid active, its component is the nearest match and wins over the one on root.
    EXPECT_EQ(m.getComponentInParent<OtherMarker>(), &hidden);
}

TEST_F(LifecycleTest, RefsReadEmptyOnceTheTargetIsGone) {
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    GameObject& g = scene().create("g");
    auto& m = g.addComponent<Marker>();
    Ref<GameObject> obj = g;
    Ref<Marker> comp = m;
    // The base Ref follows the same component, so it must empty together with comp.
    Ref<Behaviour> base = comp;  // converts to a base
    EXPECT_EQ(obj.get(), &g);
    EXPECT_EQ(base.get(), &m);
    // Destroying the object takes its component along, which is why all three Refs read empty
    // after one frame.
    destroy(g);
    frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    EXPECT_EQ(obj.get(), nullptr);
}

TEST_F(LifecycleTest, LookUpsFindActiveObjectsOnly) {
    GameObject& a = scene().create({.name = "enemy1", .tag = "Enemy"});
    GameObject& b = scene().create({.name = "enemy2", .tag = "Enemy", .active = false});
    scene().create({.name = "enemy3", .tag = "Enemy"});
    a.addComponent<Marker>();
    auto& hidden = b.addComponent<OtherMarker>();
    EXPECT_EQ(runtime_.find("enemy1"), &a);
    EXPECT_EQ(runtime_.find("enemy2"), nullptr);
    // Three objects carry the tag, but enemy2 is inactive and left out.
    EXPECT_EQ(runtime_.findWithTag("Enemy").size(), 2u);
    EXPECT_EQ(runtime_.findObjectOfType<OtherMarker>(), nullptr);
    EXPECT_EQ(runtime_.findObjectOfType<OtherMarker>(true), &hidden);
    // Only the Marker on enemy1 counts: the OtherMarker sits on an inactive object, and enemy3 has
    // no component.
    EXPECT_EQ(runtime_.findObjectsOfType<Behaviour>().size(), 1u);
}

}  // namespace
}  // namespace tw::test
