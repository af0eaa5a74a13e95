#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core_fixture.h"

namespace tw::test {
namespace {

using Log = std::vector<std::string>;

// Stands for a service that must exist once for the whole run: the first copy keeps itself
// across loads, a later copy removes its own object in awake.
struct Singleton : Behaviour {
    static inline Singleton* instance = nullptr;
    static inline int awakes = 0;
    int configured = 0;  // set by the scene builder before awake
    // Differs from both the default 0 and the builder's 7, so it shows whether awake ran and what
    // it read.
    int seenInAwake = -1;
    void awake() override {
        ++awakes;
        seenInAwake = configured;
        if (instance && instance != this) {
            destroy(gameObject());
            // destroy() does not end this call. Without the return, the extra copy would replace
            // instance and be kept across loads.
            return;
        }
        instance = this;
        runtime().keepAcrossLoads(gameObject());
    }
    void onDestroy() override {
        // An extra copy also gets here when it is destroyed, and must not clear the pointer to the
        // one that stays.
        if (instance == this) instance = nullptr;
    }
};

struct Loader : Behaviour {
    std::vector<float> progress;
    bool done = false;
    int target = 1;
    Task load() {
        AsyncHandle op = runtime().loadSceneAsync(target);
        // Samples are taken only while the load is unfinished, so the completed value is never
        // recorded.
        while (!op->isDone()) {
            progress.push_back(op->progress());
            co_await NextFrame{};
        }
        done = true;
    }
};

class SceneTest : public CoreTest {
protected:
    SceneTest() {
        runtime_.sceneList().add("menu", [this](Scene& s) {
            built.push_back("menu");
            auto& single = s.create("bgSound").addComponent<Singleton>();
            // Set after addComponent has returned, yet awake must see it: while a scene is being
            // built, awake is held back until the builder is done.
            single.configured = 7;
            s.create("menuOnly").addComponent<Recorder>(notes, "menu");
        });
        runtime_.sceneList().add("mission", [this](Scene& s) {
            built.push_back("mission");
            s.create("bgSound").addComponent<Singleton>();
            s.create("missionOnly").addComponent<Recorder>(notes, "mission");
        });
    }
    // Statics outlive the fixture, so the pointer is cleared here, or the next test's first
    // Singleton would take itself for an extra copy.
    ~SceneTest() override { Singleton::instance = nullptr; }
    Log built;
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
    runtime_.loadScene(0);
    EXPECT_EQ(runtime_.activeSceneIndex(), -1);
    frames(1);
    EXPECT_EQ(runtime_.activeSceneIndex(), 0);
    EXPECT_EQ(runtime_.activeScene().name(), "menu");
    ASSERT_NE(Singleton::instance, nullptr);
    EXPECT_EQ(Singleton::instance->seenInAwake, 7);  // fields are set before awake runs
    // Every awake of the new scene ran before any start.
    EXPECT_EQ(notes, (Log{"menu.awake", "menu.onEnable"}));
    frames(1);
    EXPECT_EQ(notes[2], "menu.start");

    runtime_.loadScene(1);
    frames(1);
    EXPECT_EQ(runtime_.activeSceneIndex(), 1);
    EXPECT_EQ(count(notes, "menu.onDestroy"), 1);
    EXPECT_EQ(runtime_.find("menuOnly"), nullptr);
    EXPECT_NE(runtime_.find("missionOnly"), nullptr);
}

TEST_F(SceneTest, PersistentSingletonSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    runtime_.loadScene(0);
    frames(1);
    Singleton* first = Singleton::instance;
    Ref<GameObject> firstObject = first->gameObject();
    for (int i = 0; i < 3; ++i) {
        // Loads index 1, then 0, then 1, and each builder makes another Singleton.
        runtime_.loadScene(i % 2 == 0 ? 1 : 0);
        // The first frame ends with the load; the second leaves time for the extra copy's own
        // removal.
        frames(2);
    }
    EXPECT_EQ(Singleton::instance, first);
    EXPECT_TRUE(firstObject);
    EXPECT_EQ(runtime_.findObjectsOfType<Singleton>().size(), 1u);
    EXPECT_EQ(Singleton::awakes > 1, true);
    EXPECT_EQ(runtime_.find("bgSound"), &first->gameObject());
}

TEST_F(SceneTest, AsynchronousLoadReportsProgressThenReplacesTheScene) {
    runtime_.loadScene(0);
    frames(1);
    // Lives in the persistent scene, so replacing the active scene does not end the sequence that
    // watches the load.
    GameObject& keeper = runtime_.persistentScene().create("keeper");
    Loader& loader = keeper.addComponent<Loader>();
    loader.startSequence(loader.load());
    frames(10);
    EXPECT_TRUE(loader.done);
    EXPECT_EQ(runtime_.activeSceneIndex(), 1);
    // Progress climbs from 0 through values short of 1 over several frames.
    EXPECT_FLOAT_EQ(loader.progress.front(), 0.0f);
    std::set<float> distinct(loader.progress.begin(), loader.progress.end());
    EXPECT_GE(distinct.size(), 3u);
    EXPECT_TRUE(std::is_sorted(loader.progress.begin(), loader.progress.end()));
    EXPECT_LT(loader.progress.back(), 1.0f);
}

TEST_F(SceneTest, BadBuildIndexDoesNothing) {
    runtime_.loadScene(0);
    frames(1);
    testing::internal::CaptureStderr();
    runtime_.loadScene(9);
    // A bad index still gives a usable handle, already finished or soon to be, so a loop waiting
    // on isDone() ends.
    AsyncHandle op = runtime_.loadSceneAsync(-1);
    frames(2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(runtime_.activeSceneIndex(), 0);
    EXPECT_NE(err.find("9"), std::string::npos);
}

// Looks up, when it wakes, objects that the builder makes after it (by name, in a child of a
// later parent, by type): a scene's wiring must not depend on the order of creation.
struct EarlyLooker : Behaviour {
    bool sawLater = false, sawLaterChild = false, sawInactive = true, sawLaterType = false;
    void awake() override {
        sawLater = runtime().find("madeLater") != nullptr;
        sawLaterChild = runtime().find("laterChild") != nullptr;
        sawInactive = runtime().find("hiddenLater") != nullptr;
        sawLaterType = runtime().findObjectOfType<Singleton>() != nullptr;
    }
};

TEST(SceneBuildTest, AwakeSeesEveryActiveObjectOfTheSceneWhicheverWasMadeFirst) {
    Runtime runtime;
    Ref<EarlyLooker> looker;
    runtime.sceneList().add("wired", [&](Scene& s) {
        looker = s.create("first").addComponent<EarlyLooker>();
        GameObject& later = s.create("madeLater");
        s.create({.name = "laterChild", .parent = &later});
        s.create({.name = "hiddenLater", .active = false});
        s.create("service").addComponent<Singleton>();
    });
    runtime.loadScene(0);
    runtime.step(0.02f);
    ASSERT_TRUE(looker);
    EXPECT_TRUE(looker->sawLater);
    EXPECT_TRUE(looker->sawLaterChild);
    EXPECT_FALSE(looker->sawInactive);
    EXPECT_TRUE(looker->sawLaterType);
    Singleton::instance = nullptr;
}

// Wakes `next` when it goes, as a chain of enemies does (each brings out the next when it
// leaves the active hierarchy), and adds a component to `other` and switches `dormant` on.
struct WakesWhenItGoes : Behaviour {
    Ref<GameObject> next, other;
    Ref<Behaviour> dormant;
    std::vector<std::string>* notes = nullptr;
    void onDisable() override {
        if (next) next->setActive(true);
        if (other) other->addComponent<Recorder>(*notes, "added");
        if (dormant) dormant->setEnabled(true);
    }
};

// Leaving a scene wakes nothing of it: a component that activates an object, adds a
// component or enables one as it goes must not bring them to life in the scene being
// unloaded, whether they lie in a root made before or after its own. Destroying the same
// object in play still wakes the next one.
TEST(SceneUnloadTest, LeavingASceneWakesNothingOfIt) {
    std::vector<std::string> notes;
    Runtime runtime;
    const auto chain = [&notes](Scene& s) {
        GameObject& before = s.create({.name = "earlierRoot"});
        GameObject& hiddenBefore = s.create({.name = "hiddenBefore", .active = false,
                                             .parent = &before});
        hiddenBefore.addComponent<Recorder>(notes, "before");
        auto& goer = s.create("goer").addComponent<WakesWhenItGoes>();
        GameObject& after = s.create({.name = "laterRoot"});
        GameObject& hiddenAfter =
            s.create({.name = "hiddenAfter", .active = false, .parent = &after});
        hiddenAfter.addComponent<Recorder>(notes, "after");
        GameObject& host = s.create({.name = "host", .parent = &after});
        auto& dormant = host.addComponent<Recorder>(notes, "dormant");
        dormant.setEnabled(false);
        goer.next = hiddenAfter;
        goer.other = host;
        goer.dormant = dormant;
        goer.notes = &notes;
        // The goer's own wake-up goes to the earlier root's object as well, from a second one.
        s.create("goerToo").addComponent<WakesWhenItGoes>().next = hiddenBefore;
    };
    runtime.sceneList().add("chain", chain);
    runtime.sceneList().add("empty", [](Scene&) {});
    runtime.loadScene(0);
    runtime.step(0.02f);
    EXPECT_EQ(count(notes, "after.awake"), 0);
    notes.clear();

    runtime.loadScene(1);
    runtime.step(0.02f);
    EXPECT_EQ(count(notes, "after.awake"), 0);
    EXPECT_EQ(count(notes, "after.onEnable"), 0);
    EXPECT_EQ(count(notes, "before.awake"), 0);
    EXPECT_EQ(count(notes, "added.awake"), 0);
    EXPECT_EQ(count(notes, "dormant.onEnable"), 0);
    EXPECT_EQ(runtime.activeScene().name(), "empty");

    // In play the chain does its work: destroying the goer brings out the next one.
    runtime.loadScene(0);
    runtime.step(0.02f);
    notes.clear();
    GameObject* goer = runtime.find("goer");
    ASSERT_NE(goer, nullptr);
    destroy(*goer);
    runtime.step(0.02f);
    EXPECT_EQ(count(notes, "after.awake"), 1);
    EXPECT_NE(runtime.find("hiddenAfter"), nullptr);
}

}  // namespace
}  // namespace tw::test
