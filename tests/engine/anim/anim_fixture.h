// Shared by the animator tests: the shared runtime fixture stepped in quarter seconds (so
// normalized times come out exact) and a behaviour that writes every callback into a journal.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

inline constexpr float kQuarter = 0.25f;

class AnimTest : public RuntimeTest {
protected:
    AnimTest() : RuntimeTest(kQuarter) {}

    Animator& character(std::shared_ptr<const AnimatorController> controller,
                        const char* name = "soldier") {
        return scene().create(name).addComponent<Animator>(std::move(controller));
    }
    static std::string current(const Animator& a) {
        return std::string(a.getCurrentAnimatorStateInfo(0).name);
    }
};

using Journal = std::vector<std::string>;

// Writes "<tag> enter <state>", "<tag> update <state>", "<tag> exit <state>" and
// "<tag> machine" for each call.
class JournalBehaviour : public StateMachineBehaviour {
public:
    JournalBehaviour(std::shared_ptr<Journal> journal, std::string tag)
        : journal_(std::move(journal)), tag_(std::move(tag)) {}

    void onStateEnter(Animator&, const AnimatorStateInfo& s, int) override {
        note("enter " + std::string(s.name));
    }
    void onStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        note("update " + std::string(s.name));
    }
    void onStateExit(Animator&, const AnimatorStateInfo& s, int) override {
        note("exit " + std::string(s.name));
    }
    void onStateMachineEnter(Animator&, int) override { note("machine"); }

    static BehaviourFactory factory(std::shared_ptr<Journal> journal, std::string tag) {
        return [journal, tag] { return std::make_unique<JournalBehaviour>(journal, tag); };
    }

private:
    void note(const std::string& what) { journal_->push_back(tag_ + " " + what); }
    std::shared_ptr<Journal> journal_;
    std::string tag_;
};

inline int count(const Journal& j, const std::string& entry) {
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

}  // namespace tw::test
