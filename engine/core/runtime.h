// Runtime: the game loop and everything that lasts for the run — time, the random generator,
// the scene list, the loaded scene and the persistent objects, sequences, delayed calls and
// the settings store. One runtime exists at a time; game code reaches it with tw::runtime().
//
// Frame order of step(frameSeconds), and why:
//   1. Clocks advance (game time by frame × time scale, capped at maximumDeltaTime).
//   2. start() of components enabled since the last frame, so it runs before their first
//      update and after every awake of a newly loaded scene.
//   3. Fixed steps, as many as the accumulated game time holds (none at time scale 0): each
//      runs fixedUpdate, then the systems' fixedStep (physics, then trigger and contact
//      callbacks), so forces set in fixedUpdate act in that step.
//   4. Systems' beforeUpdate: input is read and pointer events over objects are delivered,
//      so update sees this frame's input.
//   5. update.
//   6. Systems' afterUpdate: tweens move objects and navigation agents walk after the scripts
//      that started them or gave them destinations.
//   7. Sequences resume whose waits are over.
//   8. Delayed calls that are due run, in order of due time.
//   9. Systems' animate: animators with their state behaviours, then the IK pass.
//  10. lateUpdate, which sees the frame's final poses (cameras follow here).
//  11. Systems' afterLateUpdate: sound and drawing.
//  12. End of frame: destroyed components and objects go (onDestroy), then a requested scene
//      load replaces the scene.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/async_operation.h"
#include "engine/core/component_cast.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/dispatch_list.h"
#include "engine/core/hierarchy_version.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/time.h"

namespace tw {

class SettingsStore;

struct RuntimeDef {
    std::uint32_t seed = 1;                 // of the one random generator
    std::filesystem::path dataFolder = {};  // saved settings; empty: the user's default
    float fixedDeltaSeconds = 0.02f;
    int asyncLoadFrames = 4;  // frames an asynchronous scene load takes
};

class Runtime {
public:
    explicit Runtime(const RuntimeDef& def = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime in existence; asserts when there is none.
    static Runtime& current();
    static bool exists();
    // Tells runs of the game apart: each Runtime made in this process gets the next number.
    std::uint64_t runId() const { return runId_; }

    // --- The loop.
    // Runs one frame of `frameSeconds` unscaled seconds, in the order documented above.
    void step(float frameSeconds);
    // Runs `frames` frames of `frameSeconds` each.
    void run(int frames, float frameSeconds);
    // Steps frames of `frameSeconds` until `seconds` of unscaled time have passed.
    void runFor(float seconds, float frameSeconds);

    Time& time() { return time_; }
    Random& random() { return random_; }
    SceneList& sceneList() { return sceneList_; }
    SequenceScheduler& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // The saved settings, opened on first use in the data folder.
    SettingsStore& settings();

    // --- Scenes.
    // The loaded scene (an empty scene with build index -1 before the first load).
    Scene& activeScene() { return *active_; }
    // Holds the objects kept across loads.
    Scene& persistentScene() { return *persistent_; }
    int activeSceneIndex() const { return active_->buildIndex(); }
    // Replaces the scene at the end of this frame. An index not in the list logs and does
    // nothing.
    void loadScene(int buildIndex);
    // Loads over several frames; the operation's progress runs from 0 to 1 and the scene is
    // replaced when it is done. A bad index gives an operation that is done and failed.
    AsyncHandle loadSceneAsync(int buildIndex);
    // Moves the object's root, with all below it, into the persistent scene so that it
    // survives scene loads.
    void keepAcrossLoads(GameObject& object);

    // --- Look-ups over the loaded and the persistent scene.
    GameObject* find(std::string_view name) const;  // an active object with the name
    std::vector<GameObject*> findWithTag(std::string_view tag) const;  // active, in order
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    // --- Systems that last for the run (input, sound); made on first use.
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    // --- Quitting: the front end ends the loop when asked.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- For GameObject and Component.
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void queueDestroy(GameObject& object);
    void queueDestroy(Component& component);

private:
    // Every T on an object of the loaded, then the persistent scene (active or not), in object
    // order, with its object; valid until the hierarchy next changes shape.
    template <class T>
    const std::vector<std::pair<GameObject*, T*>>& everyOfType() const;
    template <class Fn>
    void forEachSystem(Fn&& fn);
    void runPendingStarts();
    void runFixedSteps();
    void endOfFrame();
    void destroyQueued();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void finishComponent(Component& c);
    void replaceScene(int buildIndex);
    void unloadActive();
    void advanceAsyncLoad();

    Time time_;
    Random random_;
    SceneList sceneList_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<SettingsStore> settings_;
    SequenceScheduler sequences_;
    DelayedCalls delayedCalls_;
    DispatchList fixedList_{0};
    DispatchList updateList_{1};
    DispatchList lateList_{2};
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    SystemList systems_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;

    struct PendingLoad {
        int buildIndex = -1;
        AsyncHandle op;  // empty for a load in the same frame
        int framesLeft = 0;
    };
    std::unique_ptr<PendingLoad> pendingLoad_;
    int asyncLoadFrames_;
    std::uint64_t runId_;
    bool quitRequested_ = false;
};

// --- Shorthands for game code.
inline Runtime& runtime() {
    return Runtime::current();
}
inline Time& time() {
    return Runtime::current().time();
}
inline Random& random() {
    return Runtime::current().random();
}

// --- Templates.

template <class T>
const std::vector<std::pair<GameObject*, T*>>& Runtime::everyOfType() const {
    // Which objects carry a T only changes with the shape of the scenes, which changes in few
    // frames, while look-ups by type run several times a frame.
    struct Kept {
        std::uint64_t run = 0;
        std::uint64_t version = 0;
        std::vector<std::pair<GameObject*, T*>> found;
    };
    static thread_local Kept kept;
    if (kept.run != runId_ || kept.version != hierarchyVersion()) {
        kept.found.clear();
        for (const Scene* s : {active_.get(), persistent_.get()}) {
            for (const auto& o : s->objects()) {
                for (const auto& c : o->components()) {
                    if (auto* t = componentCast<T>(c.get())) kept.found.emplace_back(o.get(), t);
                }
            }
        }
        kept.run = runId_;
        kept.version = hierarchyVersion();
    }
    return kept.found;
}

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
    for (const auto& [owner, t] : everyOfType<T>()) {
        if (includeInactive || owner->activeInHierarchy()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& [owner, t] : everyOfType<T>()) {
        if (includeInactive || owner->activeInHierarchy()) out.push_back(t);
    }
    return out;
}

template <class T>
T& Runtime::system() {
    return systems_.getOrMake<T>(*this);
}

template <class T>
T* Runtime::findSystem() const {
    return systems_.find<T>();
}

}  // namespace tw
