/*
 * Checks calls that are put off with invoke or made by name with sendMessage. Components list
 * their callable members under TW_NAMED_OPERATIONS, and both routes look names up in that list,
 * while invoke also takes a member pointer directly. The tests step whole frames of 0.02 s, so a
 * delay turns into an exact frame count, and each component's notes show which calls arrived and
 * in what order.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace tw::test {
namespace {

using Log = std::vector<std::string>;

struct Caller : Behaviour {
    Log notes;
    // Notes the frame number too, so a test can tell exactly when the delayed call ran.
    void levelComp() { notes.push_back("levelComp @" + std::to_string(time().frameCount())); }
    void hideWarning() { notes.push_back("hideWarning"); }
    void secret() { notes.push_back("secret"); }  // not listed: cannot be reached by name
    TW_NAMED_OPERATIONS(Caller, {"levelComp", &Caller::levelComp},
                        {"hideWarning", &Caller::hideWarning})
};

struct Listener : Behaviour {
    Log notes;
    void hideWarning() { notes.push_back("listener hideWarning"); }
    TW_NAMED_OPERATIONS(Listener, {"hideWarning", &Listener::hideWarning})
};

class DelayedCallTest : public CoreTest {
protected:
    // Makes a new object on each call, so a test can have several callers that share a name but
    // not their notes.
    Caller& caller() { return scene().create("caller").addComponent<Caller>(); }
};

TEST_F(DelayedCallTest, RunsAfterScaledSecondsByNameOrByMember) {
    Caller& c = caller();
    c.invoke("levelComp", 1.0f);           // 50 frames of 0.02 s
    c.invoke(&Caller::hideWarning, 0.5f);  // 25 frames
    // 24 * 0.02 = 0.48 s, one frame short of the 0.5 s call; the next frame brings it due.
    frames(24);
    EXPECT_TRUE(c.notes.empty());
    EXPECT_TRUE(c.isInvoking("levelComp"));
    frames(1);
    EXPECT_EQ(c.notes, (Log{"hideWarning"}));
    frames(25);
    EXPECT_EQ(c.notes, (Log{"hideWarning", "levelComp @50"}));
    EXPECT_FALSE(c.isInvoking());
}

TEST_F(DelayedCallTest, SurvivesDeactivationAndFreezesAtTimeScaleZero) {
    Caller& c = caller();
    c.invoke("levelComp", 0.1f);
    c.gameObject().setActive(false);
    // Delays count scaled time. The 0.1 s call needs 5 frames, so had these 20 frozen frames
    // counted it would have run long before the check.
    runtime_.time().setTimeScale(0);
    frames(20);
    EXPECT_TRUE(c.notes.empty());
    runtime_.time().setTimeScale(1);
    // The whole delay is still left, 5 * 0.02 = 0.1 s, and the object is still inactive when the
    // call runs.
    frames(5);
    EXPECT_EQ(c.notes.size(), 1u);
}

TEST_F(DelayedCallTest, CancelAllOrByNameAndGoneWithTheComponent) {
    Caller& c = caller();
    c.invoke("levelComp", 0.1f);
    c.invoke("hideWarning", 0.1f);
    c.cancelInvoke("levelComp");
    frames(10);
    EXPECT_EQ(c.notes, (Log{"hideWarning"}));

    c.invoke("levelComp", 0.1f);
    c.invoke("hideWarning", 0.1f);
    c.cancelInvoke();
    frames(10);
    // The single entry is left over from the first round; cancelInvoke without a name dropped both
    // new calls.
    EXPECT_EQ(c.notes, (Log{"hideWarning"}));

    Caller& doomed = caller();
    doomed.invoke("levelComp", 0.1f);
    // Earlier calls have run or been cancelled, so only the new component's call is pending.
    EXPECT_EQ(runtime_.delayedCalls().size(), 1u);
    destroy(doomed);
    frames(1);
    EXPECT_EQ(runtime_.delayedCalls().size(), 0u);
    frames(10);  // nothing runs on the freed component (ASan would see it)
}

TEST_F(DelayedCallTest, CallsByNameReachListedOperationsOnEveryComponent) {
    GameObject& g = scene().create("g");
    Caller& c = g.addComponent<Caller>();
    Listener& l = g.addComponent<Listener>();
    // The result is the number of components that answered, here one Caller and one Listener.
    EXPECT_EQ(g.sendMessage("hideWarning"), 2);
    EXPECT_EQ(g.sendMessage("secret"), 0);   // not listed
    EXPECT_EQ(g.sendMessage("unknown"), 0);  // does nothing
    EXPECT_EQ(c.notes, (Log{"hideWarning"}));
    EXPECT_EQ(l.notes, (Log{"listener hideWarning"}));
    c.invoke("nothingHere", 0.0f);  // an unknown name: nothing happens
    frames(1);
    EXPECT_EQ(c.notes.size(), 1u);
}

// The design's name and the member it calls are given apart: "hidetags" may reach a member
// named otherwise, and a name listed twice or left empty is refused by the compiler.
struct Hints : Behaviour {
    int hidden = 0;
    void hideAll() { ++hidden; }
    TW_NAMED_OPERATIONS(Hints, {"hidetags", &Hints::hideAll})
};
static_assert(namedOperationsAreDistinct(Hints::namedOperations()));
static_assert(!namedOperationsAreDistinct(std::to_array<NamedOperation<Hints>>(
    {{"hidetags", &Hints::hideAll}, {"hidetags", &Hints::hideAll}})));
static_assert(
    !namedOperationsAreDistinct(std::to_array<NamedOperation<Hints>>({{"", &Hints::hideAll}})));

TEST_F(DelayedCallTest, ANameReachesTheMemberItIsListedWith) {
    GameObject& g = scene().create("tagHints");
    Hints& h = g.addComponent<Hints>();
    EXPECT_TRUE(g.answers("hidetags"));
    EXPECT_FALSE(g.answers("hideAll"));  // the member's own name is not a name
    EXPECT_EQ(g.sendMessage("hidetags"), 1);
    EXPECT_EQ(g.sendMessage("hideAll"), 0);
    h.invoke("hidetags", 0.1f);
    h.invoke(&Hints::hideAll, 0.1f);
    frames(5);
    // One call came from sendMessage and two from invoke, by name and by member, both due after 5
    // frames. The refused "hideAll" added nothing.
    EXPECT_EQ(h.hidden, 3);
}

}  // namespace
}  // namespace tw::test
