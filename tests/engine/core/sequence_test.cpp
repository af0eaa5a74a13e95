/*
 * Drives coroutine sequences through a runtime stepped by hand and checks when each one resumes,
 * in what order, and when it ends. Components hold the coroutines; startSequence hands one to the
 * scheduler, frames() moves it on, and the notes it leaves show how far it got. Guard::alive is
 * static and so shared between the tests: a count that one of them left above 0 would spoil the
 * checks of the next. The scheduler's liveCount and isRunning give a second view of the same
 * lifetimes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core_fixture.h"

namespace tw::test {
namespace {

using Log = std::vector<std::string>;

// Counts live instances, so a test can see that a cancelled frame's locals were destroyed.
struct Guard {
    static inline int alive = 0;
    Guard() { ++alive; }
    // A copy made by an implicit constructor would go uncounted when made but counted when
    // destroyed, and alive would drift below the truth.
    Guard(const Guard&) = delete;
    ~Guard() { --alive; }
};

// The coroutines are member functions, so their frames keep `this` and write to notes after each
// wait: the Runner must outlive its running sequences.
struct Runner : Behaviour {
    Log notes;
    bool flag = false;
    AsyncHandle op;

    // One wait of each kind, each followed by a note, so that the last note names the wait that
    // has just ended.
    Task timed() {
        Guard g;
        notes.push_back("begin");
        co_await WaitSeconds{1.0f};
        notes.push_back("scaled");
        co_await WaitRealSeconds{1.0f};
        notes.push_back("real");
        co_await NextFrame{};
        notes.push_back("frame");
        co_await WaitUntil{[this] { return flag; }};
        notes.push_back("condition");
        co_await op;
        notes.push_back("async");
    }
    // Waits n tenths of a second of scaled time: about 5 frames of 0.02 s for n = 1, about 10 for
    // n = 2.
    Task child(int n) {
        Guard g;
        co_await WaitSeconds{0.1f * static_cast<float>(n)};
        notes.push_back("child" + std::to_string(n));
    }
    // Each child runs to its end before the next begins, so the waits add up: 0.1 s + 0.2 s, about
    // 15 of the 20 frames the tests allow.
    Task parent() {
        co_await child(1);
        co_await child(2);
        notes.push_back("parent");
    }
    // Has no way out of its own, so its guard dies only when the frame is destroyed from outside.
    Task forever() {
        Guard g;
        for (;;)
            co_await NextFrame{};
    }
    Task throwsLater() {
        // Waiting first makes the throw come from a resume in a later frame and not from inside
        // startSequence.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    // The child's exception comes out of the co_await expression here, so an ordinary try block
    // catches it and the sequence ends normally.
    Task catchesChild() {
        try {
            co_await throwsLater();
        } catch (const std::runtime_error&) {
            notes.push_back("caught");
        }
    }
    Task stopsItself() {
        Guard g;
        co_await NextFrame{};
        // A coroutine frame may be destroyed only while suspended, so the call cannot free the
        // frame it runs in, and the line after it still executes.
        stopAllSequences();
        notes.push_back("after stop");  // the sequence ends at its next wait
        co_await NextFrame{};
        notes.push_back("never");
    }
};

class SequenceTest : public CoreTest {
protected:
    Runner& runner() {
        if (!runner_) runner_ = &scene().create("runner").addComponent<Runner>();
        return *runner_;
    }
    Runner* runner_ = nullptr;
};

TEST_F(SequenceTest, WaitsOnEachKindInTurn) {
    Runner& r = runner();
    r.op = std::make_shared<AsyncOperation>();
    r.startSequence(r.timed());
    EXPECT_EQ(r.notes, (Log{"begin"}));  // runs at once up to its first wait

    // 49 frames make 0.98 s, just short of the wait, which shows that it does not end a frame
    // early.
    frames(49);
    EXPECT_EQ(r.notes.size(), 1u);
    frames(1);  // 50 frames of 0.02 s
    EXPECT_EQ(r.notes.back(), "scaled");
    frames(50);
    EXPECT_EQ(r.notes.back(), "real");
    frames(1);
    EXPECT_EQ(r.notes.back(), "frame");
    // The flag is still false, so five frames must change nothing.
    frames(5);
    EXPECT_EQ(r.notes.back(), "frame");
    r.flag = true;
    frames(1);
    EXPECT_EQ(r.notes.back(), "condition");
    frames(3);
    r.op->finish();
    frames(1);
    EXPECT_EQ(r.notes.back(), "async");
    EXPECT_EQ(runtime_.sequences().liveCount(), 0u);
    EXPECT_EQ(Guard::alive, 0);
}

TEST_F(SequenceTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    // One sequence on each clock in the same component, so that stopping one clock can be seen to
    // hold one and not the other.
    struct Two : Behaviour {
        Log notes;
        Task scaled() {
            co_await WaitSeconds{0.5f};
            notes.push_back("scaled");
        }
        Task real() {
            co_await WaitRealSeconds{0.5f};
            notes.push_back("real");
        }
    };
    auto& t = scene().create("t").addComponent<Two>();
    t.startSequence(t.scaled());
    t.startSequence(t.real());
    runtime_.time().setTimeScale(0);
    // 100 frames are 2 s of real time, four times the real wait, while scaled time gains 0.02 * 0
    // a frame.
    frames(100);
    EXPECT_EQ(t.notes, (Log{"real"}));
    runtime_.time().setTimeScale(1);
    // None of the scaled wait was used up while frozen, so all 0.5 s are still due: 25 frames of
    // 0.02 s.
    frames(25);
    EXPECT_EQ(t.notes, (Log{"real", "scaled"}));
}

TEST_F(SequenceTest, NestedSequencesRunInOrderAndRethrow) {
    Runner& r = runner();
    r.startSequence(r.parent());
    frames(20);
    EXPECT_EQ(r.notes, (Log{"child1", "child2", "parent"}));
    r.startSequence(r.catchesChild());
    frames(2);
    EXPECT_EQ(r.notes.back(), "caught");
    EXPECT_EQ(Guard::alive, 0);
}

// Control passes between a sequence's frames through the scheduler's loop, not by one frame
// calling into the next: a child that never waits hands back in the same step, a parent goes on
// in the very frame its child ends, and neither a long run of children nor a deep chain of them
// grows the stack.
TEST_F(SequenceTest, ChildrenHandBackInTheStepTheyEndWithoutGrowingTheStack) {
    struct Chain : Behaviour {
        Log notes;
        int quick = 0;
        // Frame number seen by the innermost child as it resumes. outer() subtracts it from the
        // frame in which it goes on itself, so 0 means that the whole chain ended in one frame.
        int frameAtDepth = -1;
        Task instant() {
            ++quick;
            co_return;
        }
        Task many() {
            for (int i = 0; i < 200000; ++i)
                co_await instant();
            notes.push_back("many done");
        }
        // Each level awaits the one below, so deep(5000) has 5001 frames alive at once, and only
        // the one at depth 0 waits for time to pass.
        Task deep(int depth) {
            if (depth == 0) {
                co_await NextFrame{};
                frameAtDepth = time().frameCount();
                co_return;
            }
            co_await deep(depth - 1);
        }
        Task outer() {
            co_await deep(5000);
            notes.push_back("deep done at " + std::to_string(time().frameCount() - frameAtDepth));
            startSequence(inner());  // runs to its first wait before this one goes on
            notes.push_back("outer after start");
            co_await instant();
            notes.push_back("outer end");
        }
        Task startsOneThatEndsAtOnce() {
            startSequence(instant());  // ends inside the start
            co_await NextFrame{};
            notes.push_back("went on");
        }
        Task inner() {
            notes.push_back("inner begins");
            co_await instant();
            co_await NextFrame{};
            notes.push_back("inner end");
        }
    };
    auto& c = scene().create("chain").addComponent<Chain>();
    c.startSequence(c.many());
    EXPECT_EQ(c.quick, 200000);  // all within the start, with no frame run
    EXPECT_EQ(c.notes, (Log{"many done"}));
    c.notes.clear();
    c.startSequence(c.outer());
    // outer() has gone down to depth 0 within the start and is held there by NextFrame, before its
    // first note.
    EXPECT_TRUE(c.notes.empty());
    frames(1);
    EXPECT_EQ(c.notes, (Log{"deep done at 0", "inner begins", "outer after start", "outer end"}));
    frames(1);
    EXPECT_EQ(c.notes.back(), "inner end");
    EXPECT_EQ(runtime_.sequences().liveCount(), 0u);

    // A sequence started from another one, however it ends, leaves the outer one's wait alone.
    c.startSequence(c.startsOneThatEndsAtOnce());
    // The inner sequence ended inside its start, so the 1 is the outer one waiting for its frame.
    EXPECT_EQ(runtime_.sequences().liveCount(), 1u);
    frames(1);
    EXPECT_EQ(c.notes.back(), "went on");
    EXPECT_EQ(runtime_.sequences().liveCount(), 0u);
}

TEST_F(SequenceTest, UncaughtExceptionStopsOnlyThatSequence) {
    Runner& r = runner();
    testing::internal::CaptureStderr();
    r.startSequence(r.throwsLater());
    r.startSequence(r.parent());
    frames(20);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("boom"), std::string::npos);
    EXPECT_EQ(r.notes.back(), "parent");
}

TEST_F(SequenceTest, StopWhenTheObjectLeavesTheHierarchyNotWhenDisabled) {
    struct Case {
        const char* name;
        std::function<void(GameObject& root, Runner& r)> act;
        bool stops;
    };
    const Case cases[] = {
        {"component disabled", [](GameObject&, Runner& r) { r.setEnabled(false); }, false},
        {"object deactivated", [](GameObject&, Runner& r) { r.gameObject().setActive(false); },
         true},
        {"parent deactivated", [](GameObject& root, Runner&) { root.setActive(false); }, true},
        {"object destroyed", [](GameObject&, Runner& r) { destroy(r.gameObject()); }, true},
        {"stop all", [](GameObject&, Runner& r) { r.stopAllSequences(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so that an object switched off or destroyed by one does not
        // carry over to the next.
        GameObject& root = scene().create("root");
        GameObject& g = scene().create({.name = "g", .parent = &root});
        Runner& r = g.addComponent<Runner>();
        SequenceHandle h = r.startSequence(r.forever());
        frames(2);
        ASSERT_TRUE(runtime_.sequences().isRunning(h));
        // In the destroy case r is gone after the coming frame, so the checks go through the
        // handle and the guard count.
        c.act(root, r);
        frames(1);
        EXPECT_EQ(runtime_.sequences().isRunning(h), !c.stops);
        EXPECT_EQ(Guard::alive, c.stops ? 0 : 1);
        // Also ends the sequence of the one case that keeps running, which brings the count back
        // to 0 for the next.
        destroy(root);
        frames(1);
        EXPECT_EQ(Guard::alive, 0);
    }
}

TEST_F(SequenceTest, SequenceStoppingItselfEndsAtItsNextWait) {
    Runner& r = runner();
    r.startSequence(r.stopsItself());
    frames(5);
    EXPECT_EQ(r.notes, (Log{"after stop"}));
    EXPECT_EQ(Guard::alive, 0);
}

TEST_F(SequenceTest, InactiveObjectStartsNothing) {
    GameObject& g = scene().create({.name = "g", .active = false});
    Runner& r = g.addComponent<Runner>();
    // The Task is made before startSequence can refuse it; a count of 0 afterwards shows that the
    // refused frame left no live locals.
    EXPECT_FALSE(r.startSequence(r.forever()));
    EXPECT_EQ(Guard::alive, 0);
    EXPECT_EQ(runtime_.sequences().liveCount(), 0u);
}

TEST(SequenceRuntime, EndingTheRuntimeFreesLiveSequences) {
    {
        // Declared ahead of the runtime and so destroyed after it: the folder is there for as long
        // as the runtime made with its path.
        TempFolder folder;
        Runtime rt(RuntimeTest::makeDef(folder.path()));
        Runner& r = rt.activeScene().create("runner").addComponent<Runner>();
        for (int i = 0; i < 10; ++i)
            r.startSequence(r.forever());
        rt.run(3, kFrame);
        EXPECT_EQ(Guard::alive, 10);
    }
    EXPECT_EQ(Guard::alive, 0);
}

}  // namespace
}  // namespace tw::test
