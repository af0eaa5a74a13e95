/*
 * Drives the game frame by frame: step() advances the clocks, then calls component hooks and
 * systems in a fixed order, and endOfFrame() carries out what was only requested during the frame.
 * activateComponent() and deactivateComponent() decide which components sit in the three dispatch
 * lists, with a first enable passing through pendingStart_ so that start() precedes the updates.
 * Destroy requests wait in two queues and a scene load in pendingLoad_, so hooks can ask for
 * either while lists and scenes are being walked. Destruction runs before the load, and the old
 * scene is emptied before the new one is built.
 */
#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/base/assert.h"
#include "engine/core/hierarchy_version.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace tw {

namespace {
Runtime* gCurrent = nullptr;
// Incremented before use, so the first run is 1. The kept look-up lists in everyOfType() start at
// run 0 and outlive a Runtime, so they never match a new run by accident.
std::uint64_t gRuns = 0;
}  // namespace

// asyncLoadFrames is raised to at least 1 because endOfFrame() counts it down and divides by it.
Runtime::Runtime(const RuntimeDef& def)
    : random_(def.seed),
      dataFolder_(def.dataFolder.empty() ? defaultDataFolder() : def.dataFolder),
      sequences_(time_),
      asyncLoadFrames_(std::max(1, def.asyncLoadFrames)),
      runId_(++gRuns) {
    TW_ASSERT(gCurrent == nullptr, "only one Runtime may exist at a time");
    // Set before the scenes are made, so that code reached from their construction can already use
    // Runtime::current().
    gCurrent = this;
    time_.setFixedDeltaTime(def.fixedDeltaSeconds);
    persistent_ = std::make_unique<Scene>(*this, -1, "Persistent");
    active_ = std::make_unique<Scene>(*this, -1, "Empty");
}

Runtime::~Runtime() {
    // Components go with their scenes: onDisable and onDestroy run, sequences stop.
    unloadActive();
    for (GameObject* root : persistent_->rootObjects())
        destroyNow(*root);
    destroyQueued();
    // destroyQueued() sweeps the scenes only when something was queued. The roots above were
    // destroyed directly, so they need this sweep of their own.
    persistent_->removeDead();
    // Both scenes must last until here, since destroyQueued() sweeps the two of them whichever one
    // is being emptied.
    active_.reset();
    persistent_.reset();
    sequences_.stopAll();
    systems_.clear();
    // Cleared last, so onDisable and onDestroy hooks run by this destructor can still reach the
    // runtime.
    gCurrent = nullptr;
}

Runtime& Runtime::current() {
    TW_ASSERT(gCurrent != nullptr, "no Runtime exists; create one first");
    return *gCurrent;
}

bool Runtime::exists() {
    return gCurrent != nullptr;
}

SettingsStore& Runtime::settings() {
    if (!settings_) settings_ = std::make_unique<SettingsStore>(dataFolder_ / "settings.db");
    return *settings_;
}

// --- The loop.

template <class Fn>
void Runtime::forEachSystem(Fn&& fn) {
    // Indexed loops: a system may make another system while it runs.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        fn(systems_[i]);
    // Systems of the run come first, then those of the persistent scene, then those of the loaded
    // one. The scene pointers hold throughout because a load replaces the scene only at the end of
    // a frame.
    for (Scene* s : {persistent_.get(), active_.get()}) {
        for (std::size_t i = 0; i < s->systems_.size(); ++i)
            fn(s->systems_[i]);
    }
}

void Runtime::step(float frameSeconds) {
    // A negative or NaN length fails the comparison and counts as 0, so the clocks never run
    // backwards from it.
    const float frame = frameSeconds > 0.0f ? frameSeconds : 0.0f;
    time_.frameCount_ += 1;
    time_.unscaledDeltaTime_ = frame;
    time_.realtime_ += frame;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a frame of 0.5
    // gives 0.2 of game time, while realtime_ still gains the full 0.5.
    time_.deltaTime_ = std::min(frame, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;

    runPendingStarts();
    runFixedSteps();
    forEachSystem([&](System& s) { s.beforeUpdate(frame); });
    updateList_.dispatch([](Component& c) { c.update(); });
    forEachSystem([&](System& s) { s.afterUpdate(time_.deltaTime_); });
    sequences_.resumeReady();
    delayedCalls_.runDue(time_.time_);
    forEachSystem([&](System& s) { s.animate(time_.deltaTime_); });
    lateList_.dispatch([](Component& c) { c.lateUpdate(); });
    forEachSystem([&](System& s) { s.afterLateUpdate(frame); });
    endOfFrame();
}

void Runtime::run(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i)
        step(frameSeconds);
}

void Runtime::runFor(float seconds, float frameSeconds) {
    TW_ASSERT(frameSeconds > 0.0f, "runFor needs a positive frame length");
    // Half a frame of slack: 0.02f is a little under 0.02, and 1 s must stay 50 frames.
    const double end = time_.realtime_ + seconds - 0.5 * frameSeconds;
    // From 0, with 1 s in frames of 0.02, the end is 0.99: after 49 frames the clock reads about
    // 0.98 and one more runs, after 50 it reads about 1.0 and the loop stops.
    while (time_.realtime_ < end)
        step(frameSeconds);
}

void Runtime::runPendingStarts() {
    // Components enabled by a start() join the list and start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // finishComponent() blanks the slot of a component destroyed before it could start.
        if (!c) continue;
        pendingStart_[i] = nullptr;
        c->startQueued_ = false;
        // A component disabled while waiting is dropped with started_ still false, so enabling it
        // later queues it again.
        if (c->started_ || !c->enabledCalled_) continue;
        // Set before the call, so a component that turns itself off and on inside start() is not
        // queued for a second start.
        c->started_ = true;
        c->start();
        // start() may have disabled its own component, which must then stay out of the lists.
        // Hooks marked in missingHooks_ are left out too, to spare empty calls.
        if (c->enabledCalled_) {
            if (!(c->missingHooks_ & Component::kFixedUpdate)) fixedList_.add(*c);
            if (!(c->missingHooks_ & Component::kUpdate)) updateList_.add(*c);
            if (!(c->missingHooks_ & Component::kLateUpdate)) lateList_.add(*c);
        }
    }
    pendingStart_.clear();
}

void Runtime::runFixedSteps() {
    const double fixed = time_.fixedDeltaTime_;
    time_.fixedAccumulator_ += time_.deltaTime_;
    // The remainder carries over: 0.05 of game time with steps of 0.02 runs two steps and keeps
    // 0.01. The small tolerance stops rounding from putting off a step that is due, and may leave
    // the accumulator a hair below zero.
    while (time_.fixedAccumulator_ + 1e-9 >= fixed) {
        time_.fixedAccumulator_ -= fixed;
        time_.fixedTime_ += fixed;
        time_.inFixedStep_ = true;
        fixedList_.dispatch([](Component& c) { c.fixedUpdate(); });
        forEachSystem([&](System& s) { s.fixedStep(static_cast<float>(fixed)); });
        time_.inFixedStep_ = false;
    }
}

// --- Component lifecycle.

void Runtime::activateComponent(Component& c) {
    if (c.pendingDestroy_ || c.destroyed_ || c.owner_->scene_->unloading_) return;
    // awake() runs once, before the enabled and active checks, so a disabled component gets it as
    // well. Those checks come after because awake() may change their answer.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (!c.enabled_ || c.enabledCalled_ || !c.owner_->activeInHierarchy()) return;
    // Set before onEnable() so that a nested activation returns early and a nested deactivation
    // takes effect.
    c.enabledCalled_ = true;
    c.onEnable();
    if (!c.enabledCalled_) return;  // onEnable turned it off again
    // A first enable only queues for start(), and runPendingStarts() adds it to the lists
    // afterwards. A component that has already started joins them at once below.
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
        return;
    }
    if (!(c.missingHooks_ & Component::kFixedUpdate)) fixedList_.add(c);
    if (!(c.missingHooks_ & Component::kUpdate)) updateList_.add(c);
    if (!(c.missingHooks_ & Component::kLateUpdate)) lateList_.add(c);
}

void Runtime::deactivateComponent(Component& c) {
    // Pairs each onDisable() with an earlier onEnable(); clearing the flag first makes a repeated
    // or nested call do nothing.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    fixedList_.remove(c);
    updateList_.remove(c);
    lateList_.remove(c);
    c.onDisable();
}

// --- Destruction.

void Runtime::queueDestroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    // Held as a Ref, which reads as empty if the object is gone by the time the queue is worked
    // through.
    destroyObjects_.emplace_back(object);
}

void Runtime::queueDestroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    destroyComponents_.emplace_back(component);
}

void Runtime::finishComponent(Component& c) {
    // Everything the runtime holds for a component goes before the component does.
    deactivateComponent(c);
    sequences_.stopOwnedBy(c);
    delayedCalls_.cancel(c);
    if (c.startQueued_) {
        // The slot is blanked because the pointer would dangle once the component is freed;
        // runPendingStarts() skips empty slots.
        std::replace(pendingStart_.begin(), pendingStart_.end(), &c,
                     static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    // A component that never awoke gets no onDestroy(), and destroyed_ keeps a second pass from
    // calling it again.
    if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.onDestroy();
    }
    // onDestroy may have queued new work for this component; drop it too.
    sequences_.stopOwnedBy(c);
    delayedCalls_.cancel(c);
}

void Runtime::destroyComponentNow(Component& c) {
    GameObject& owner = *c.owner_;
    finishComponent(c);
    auto& list = owner.components_;
    // Searched for only after finishComponent(), since hooks may have changed the list and made an
    // earlier position stale.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    if (!(c.missingHooks_ & Component::kAnimatorIK)) --owner.animatorIKReceivers_;
    // Frees the component, so `c` must not be touched after this line.
    list.erase(it);
    noteHierarchyChanged();
}

void Runtime::destroyNow(GameObject& object) {
    if (object.destroying_) return;
    // The whole subtree leaves the active hierarchy first (onDisable everywhere), then each
    // object's components get onDestroy, parents before children.
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* t : subtree[i]->transform_.children())
            subtree.push_back(&t->gameObject());
    }
    // The whole subtree is marked before any hook runs, so a queued destroy of a descendant, or of
    // one of its components, is later skipped instead of being done twice.
    for (GameObject* g : subtree)
        g->destroying_ = true;
    object.refreshActive();
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            finishComponent(*g->components_[i]);
    }
    // Children made or moved under the subtree by onDestroy go too.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* t : subtree[i]->transform_.children()) {
            GameObject& child = t->gameObject();
            if (!child.destroying_) {
                child.destroying_ = true;
                // Appended to the list being walked, so the outer loop also reaches this child's
                // own children.
                subtree.push_back(&child);
                child.refreshActive();
                for (std::size_t k = 0; k < child.components_.size(); ++k) {
                    finishComponent(*child.components_[k]);
                }
            }
        }
    }
    object.transform_.detachFromParent();
    // The objects are not freed here, which keeps the pointers in `subtree` usable; the callers
    // follow up with removeDead().
    object.scene_->hasDead_ = true;
}

void Runtime::destroyQueued() {
    // Components first: their objects may go in the same pass. onDestroy may queue more.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Taken out of the member first, so that requests made by onDestroy() go into a fresh
        // queue instead of growing the one being walked.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.get()) {
                if (!c->owner_->destroying_) destroyComponentNow(*c);
            }
        }
        // Taken after the components are done, so objects queued by their onDestroy() go in this
        // same pass.
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects) {
            if (GameObject* g = ref.get()) destroyNow(*g);
        }
        persistent_->removeDead();
        active_->removeDead();
    }
}

void Runtime::endOfFrame() {
    destroyQueued();
    if (!pendingLoad_) return;
    // With 4 frames, the ends of the first three report 0.25, 0.5 and 0.75, and the fourth
    // replaces the scene. The frame that made the request counts as the first if its end is still
    // to come. A load without an operation goes straight through.
    if (pendingLoad_->op && --pendingLoad_->framesLeft > 0) {
        pendingLoad_->op->setProgress(1.0f - static_cast<float>(pendingLoad_->framesLeft) /
                                                 static_cast<float>(asyncLoadFrames_));
        return;
    }
    // Moved out before the scene is replaced, so a load requested by a hook during the change is
    // kept for the next end of frame.
    std::unique_ptr<PendingLoad> load = std::move(pendingLoad_);
    replaceScene(load->buildIndex);
    if (load->op) load->op->finish();
}

// --- Scenes.

void Runtime::loadScene(int buildIndex) {
    if (!sceneList_.contains(buildIndex)) {
        log::error("loadScene: no scene at build index " + std::to_string(buildIndex));
        return;
    }
    // The latest request wins. A waiting asynchronous load is ended as failed, so nobody holding
    // its handle waits for ever.
    if (pendingLoad_ && pendingLoad_->op) pendingLoad_->op->finish(true);
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{buildIndex, nullptr, 0});
}

AsyncHandle Runtime::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!sceneList_.contains(buildIndex)) {
        log::error("loadSceneAsync: no scene at build index " + std::to_string(buildIndex));
        op->finish(true);
        return op;
    }
    if (pendingLoad_ && pendingLoad_->op) pendingLoad_->op->finish(true);
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{buildIndex, op, asyncLoadFrames_});
    return op;
}

void Runtime::unloadActive() {
    // The whole scene goes, so nothing of it may wake while it goes: a component that brings
    // out another object as it leaves (the next enemy of a chain) must not wake one of a root
    // that is still to be unloaded.
    active_->unloading_ = true;
    for (GameObject* root : active_->rootObjects())
        destroyNow(*root);
    destroyQueued();
    active_->removeDead();
}

void Runtime::replaceScene(int buildIndex) {
    unloadActive();
    active_.reset();  // its systems go with it
    // The new scene is in place before its builder runs, so code run by the builder finds it
    // through activeScene().
    active_ = std::make_unique<Scene>(*this, buildIndex, sceneList_.name(buildIndex));
    active_->build(sceneList_.builder(buildIndex));
}

void Runtime::keepAcrossLoads(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    // Already kept, so asking again is harmless.
    if (root.scene_ == persistent_.get()) return;
    std::vector<GameObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* t : subtree[i]->transform_.children())
            subtree.push_back(&t->gameObject());
    }
    Scene& from = *root.scene_;
    // Ownership passes one object at a time, from a list gathered beforehand so that the walk does
    // not depend on scenes being changed. Given a child, the call moves its root and siblings too.
    for (GameObject* g : subtree)
        persistent_->adopt(from.release(*g));
}

GameObject* Runtime::find(std::string_view name) const {
    // The loaded scene is searched first, so its object wins over a persistent one of the same
    // name. An inactive match is passed over and the search goes on.
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        for (GameObject* o : s->named(name)) {
            if (o->activeInHierarchy()) return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const Scene* s : {active_.get(), persistent_.get()}) {
        for (GameObject* o : s->tagged(tag)) {
            if (o->activeInHierarchy()) out.push_back(o);
        }
    }
    return out;
}

}  // namespace tw
