/*
 * Keeps an object's activeInHierarchy_ flag in step with its own switch, its parents and its
 * destruction, and wakes or quiets its components when that flag flips. setActive and parent
 * changes both lead to refreshActive, which settles this object first and then its children.
 * attach takes ownership of a component and, on an active object, activates it at once or leaves
 * it to the scene during a build. Renames and retags are reported to the scene, while destroy only
 * queues the object or component with the runtime.
 */
#include "engine/core/game_object.h"

#include <utility>

#include "engine/base/assert.h"
#include "engine/core/hierarchy_version.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace tw {

GameObject::GameObject(Scene& scene, const GameObjectDef& def)
    : scene_(&scene), name_(def.name), tag_(def.tag), activeSelf_(def.active), transform_(*this) {
    setLayer(def.layer);
    transform_.localPosition_ = def.localPosition;
    transform_.localRotation_ = quatFromEuler(def.localEulerAngles);
    transform_.localScale_ = def.localScale;
    transform_.dirty_ = true;
    transform_.rotationDirty_ = true;
}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // The scene is told after the change and handed the old name, so it can see both.
    std::string old = std::exchange(name_, std::move(name));
    scene_->renamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    scene_->retagged(*this, old);
}

void GameObject::setLayer(int layer) {
    TW_ASSERT(layer >= 0 && layer < 32, "layers run from 0 to 31");
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    if (awaitingBuild_) return;
    const Transform* parent = transform_.parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    const bool now = activeSelf_ && parentActive && !destroying_ && !scene_->unloading_;
    if (now == activeInHierarchy_) return;
    // Set before any callback runs, because activateComponents and the children's own
    // refreshActive read it. When a parent is switched on, a child with activeSelf_ true wakes;
    // one with it false returns early and its subtree is left alone.
    activeInHierarchy_ = now;
    if (now) {
        activateComponents();
    } else {
        deactivateComponents();
    }
    // A callback that flipped this object again has already brought its children along.
    if (activeInHierarchy_ != now) return;
    // A copy, because callbacks may add or move children during the loop; the parent check skips a
    // child that has since moved away.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->parent() == &transform_) child->gameObject().refreshActive();
    }
}

bool GameObject::activeOrWaking() const {
    if (activeInHierarchy_) return true;
    // Set active all the way up yet not active: the activation is under way (a scene build
    // waking its objects in order, or a parent whose components wake before its children).
    for (const GameObject* g = this; g != nullptr;) {
        if (!g->activeSelf_ || g->destroying_) return false;
        const Transform* parent = g->transform_.parent();
        g = parent ? &parent->gameObject() : nullptr;
    }
    return true;
}

void GameObject::joinBuiltHierarchy() {
    bool active = activeSelf_ && !destroying_;
    // Reads activeSelf_ up the chain instead of the parent's activeInHierarchy_, so the result
    // does not depend on which object joins first.
    for (const Transform* p = transform_.parent(); active && p; p = p->parent()) {
        const GameObject& up = p->gameObject();
        active = up.activeSelf_ && !up.destroying_;
    }
    activeInHierarchy_ = active;
}

void GameObject::activateComponents() {
    Runtime& rt = scene_->runtime();
    // By index with the size read afresh, since a callback may add a component and make
    // components_ reallocate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;  // a callback deactivated us
        rt.activateComponent(*components_[i]);
    }
}

void GameObject::deactivateComponents() {
    Runtime& rt = scene_->runtime();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        rt.deactivateComponent(c);
        rt.sequences().stopOwnedBy(c);
    }
}

void GameObject::attach(std::unique_ptr<Component> component, std::uint8_t missingHooks) {
    Component& c = *component;
    c.owner_ = this;
    c.missingHooks_ = missingHooks;
    // A set bit means the hook is not overridden: a class overriding only update arrives with 1 +
    // 4 + 8 = 13 and is not counted.
    if (!(missingHooks & Component::kAnimatorIK)) ++animatorIKReceivers_;
    components_.push_back(std::move(component));
    noteHierarchyChanged();
    if (!activeInHierarchy_ || destroying_) return;
    if (scene_->isBuilding()) {
        scene_->awaitingBuild_.push_back(this);  // wakes with the rest of the scene
        return;
    }
    scene_->runtime().activateComponent(c);
}

int GameObject::sendMessage(std::string_view operation) {
    int ran = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->receive(operation)) ++ran;
    }
    if (ran == 0)
        log::info("sendMessage: nothing on '" + name_ + "' answers '" + std::string(operation) +
                  "'");
    return ran;
}

void destroy(GameObject& object) {
    object.scene().runtime().queueDestroy(object);
}

void destroy(Component& component) {
    component.gameObject().scene().runtime().queueDestroy(component);
}

}  // namespace tw
