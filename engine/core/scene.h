// Scene: the objects of one loaded scene and the systems that serve them. Scenes are built by
// code (see SceneList) and replaced as a whole by a scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/system.h"

namespace tw {

class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    // Creates an object in this scene. Its components' awake runs as they are added, except
    // while the scene is being built: then every awake runs after the builder returns, in
    // the order the objects were made.
    GameObject& create(const GameObjectDef& def);
    GameObject& create(std::string_view name) {
        GameObjectDef def;
        def.name = std::string(name);
        return create(def);
    }
    // Runs `builder` with awakes held back until it returns, so that it can fill each
    // component's fields before the component wakes.
    void build(const std::function<void(Scene&)>& builder);
    bool isBuilding() const { return buildDepth_ > 0; }

    // Every live object, in the order made (destroyed ones drop out at the end of the frame).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;
    // The live objects with this name, or this tag, in the order of objects() (active or not);
    // empty when there are none. Valid until the next object is made, renamed, retagged or goes.
    const std::vector<GameObject*>& named(std::string_view name) const;
    const std::vector<GameObject*>& tagged(std::string_view tag) const;

    // The scene's system of type T, made on first use; it lives as long as the scene.
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

private:
    friend class Runtime;
    friend class GameObject;

    void finishBuild();
    std::unique_ptr<GameObject> release(GameObject& object);
    void adopt(std::unique_ptr<GameObject> object);
    void removeDead();
    // The name and tag lists follow objects_: an object joins at the end when it joins the
    // scene, leaves when it leaves, and moves between lists when renamed or retagged.
    void indexAdd(GameObject& object);
    void indexRemove(GameObject& object);
    void renamed(GameObject& object, const std::string& oldName);
    void retagged(GameObject& object, const std::string& oldTag);

    // Lets a std::string_view find a std::string key without building one.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Index =
        std::unordered_map<std::string, std::vector<GameObject*>, KeyHash, std::equal_to<>>;

    Runtime& runtime_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> awaitingBuild_;
    Index byName_;
    Index byTag_;
    std::uint64_t nextOrder_ = 0;  // the place in objects_ order of the next object to join
    SystemList systems_;
    int buildDepth_ = 0;
    bool hasDead_ = false;
    // Set while the scene is being unloaded: nothing of it wakes any more (an object activated,
    // a component added or enabled by a component as it goes stays asleep).
    bool unloading_ = false;
};

template <class T>
T& Scene::system() {
    return systems_.getOrMake<T>(*this);
}

template <class T>
T* Scene::findSystem() const {
    return systems_.find<T>();
}

}  // namespace tw
