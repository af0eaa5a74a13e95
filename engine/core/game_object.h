// GameObject: an entity of a scene, with a name, a tag, a layer, an active flag, a transform
// and components. Made by Scene::create; owned by its scene; destroyed with tw::destroy at the
// end of the frame, together with its children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace tw {

class Scene;

// Everything needed to create a scene object; defaults make an active, untagged root at the
// origin.
struct GameObjectDef {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;  // 0..31
    bool active = true;
    GameObject* parent = nullptr;
    Vec3 localPosition{0.0f};
    Vec3 localEulerAngles{0.0f};  // degrees, z then x then y
    Vec3 localScale{1.0f};
};

class GameObject final : public Object {
public:
    GameObject(Scene& scene, const GameObjectDef& def);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers run from 0 to 31; asserts outside.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its parents active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Active in the hierarchy, or about to be: it and all its parents are set active and the
    // activation has not reached it yet (a scene build wakes its objects in the order made; a
    // parent's components wake before its children's). False once it is being destroyed.
    bool activeOrWaking() const;
    // Activating runs awake (first time) and onEnable on its components and those of its
    // children that become active; deactivating runs onDisable and stops their sequences.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // Destroyed, to go at the end of this frame.
    bool isPendingDestroy() const { return pendingDestroy_; }

    // Creates a component of type T on this object; on an active object its awake and
    // onEnable run before this returns (unless a scene is being built). The object owns it.
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    // First component of type T (or derived) on this object, or nullptr.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents upwards; inactive ones only when asked.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // How many of its components override onAnimatorIK; the IK pass skips objects with none.
    int animatorIKReceivers() const { return animatorIKReceivers_; }

    // Calls the named operation on every component of this object that lists it; returns
    // how many did. An unknown name does nothing.
    int sendMessage(std::string_view operation);
    // True when a component of this object lists `operation` (TW_NAMED_OPERATIONS).
    bool answers(std::string_view operation) const;

    // Orders the objects of its scene as Scene::objects() does (increasing with each object
    // that joins the scene).
    std::uint64_t sceneOrder() const { return sceneOrder_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;

    void attach(std::unique_ptr<Component> component, std::uint8_t missingHooks);
    void parentChanged() { refreshActive(); }
    void refreshActive();
    // At the end of a scene build: takes the active flag of its place in the hierarchy
    // without waking any component yet (see Scene::finishBuild).
    void joinBuiltHierarchy();
    void activateComponents();
    void deactivateComponents();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awaitingBuild_ = false;  // made while a scene was being built; activated after
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    std::uint16_t animatorIKReceivers_ = 0;
    std::uint64_t sceneOrder_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its children and components) or a component at the end of the
// frame; onDestroy runs once. Safe to call more than once and from inside callbacks.
void destroy(GameObject& object);
void destroy(Component& component);

// --- Templates.

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    // A hook that no class between Component and T overrides still has Component's type;
    // such components stay off that hook's per-frame list.
    std::uint8_t missing = 0;
    if (std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) missing |= 1;
    if (std::is_same_v<decltype(&T::update), void (Component::*)()>) missing |= 2;
    if (std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) missing |= 4;
    if (std::is_same_v<decltype(&T::onAnimatorIK), void (Component::*)(int)>) missing |= 8;
    attach(std::move(owned), missing);
    return ref;
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = componentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = componentCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (!includeInactive && !g.activeInHierarchy()) continue;
        if (T* found = g.getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace tw

#include "engine/core/component_inl.h"
