// Scene: the objects of one loaded scene and the systems that serve them. Scenes are built by
// code (see SceneList) and replaced as a whole by a scene load.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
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

    Runtime& runtime_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> awaitingBuild_;
    SystemList systems_;
    int buildDepth_ = 0;
    bool hasDead_ = false;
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
