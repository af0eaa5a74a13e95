#include "engine/core/scene.h"

#include <algorithm>

#include "engine/base/assert.h"
#include "engine/core/runtime.h"

namespace tw {

Scene::Scene(Runtime& runtime, int buildIndex, std::string name)
    : runtime_(runtime), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    // Objects go before the systems that serve them (a collider leaves its physics world).
    objects_.clear();
    systems_.clear();
}

GameObject& Scene::create(const GameObjectDef& def) {
    auto made = std::make_unique<GameObject>(*this, def);
    GameObject& g = *made;
    objects_.push_back(std::move(made));
    if (buildDepth_ > 0) {
        g.awaitingBuild_ = true;
        awaitingBuild_.push_back(&g);
    }
    if (def.parent) {
        TW_ASSERT(&def.parent->scene() == this, "a parent must be in the same scene");
        g.transform_.setParent(&def.parent->transform(), false);  // activates if due
    } else {
        g.refreshActive();
    }
    return g;
}

void Scene::build(const std::function<void(Scene&)>& builder) {
    ++buildDepth_;
    builder(*this);
    if (--buildDepth_ == 0) finishBuild();
}

void Scene::finishBuild() {
    std::vector<GameObject*> made = std::move(awaitingBuild_);
    awaitingBuild_.clear();
    for (GameObject* g : made)
        g->awaitingBuild_ = false;
    for (GameObject* g : made) {
        if (g->activeInHierarchy_) {
            g->activateComponents();  // components added to an object that was already live
        } else {
            g->refreshActive();
        }
    }
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->transform().parent()) roots.push_back(o.get());
    }
    return roots;
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    TW_ASSERT(it != objects_.end(), "the object is not in this scene");
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

void Scene::removeDead() {
    if (!hasDead_) return;
    hasDead_ = false;
    // Detach everything first so no transform refers to an object already freed.
    std::vector<std::unique_ptr<GameObject>> dead;
    std::vector<std::unique_ptr<GameObject>> live;
    live.reserve(objects_.size());
    for (auto& o : objects_)
        (o->destroying_ ? dead : live).push_back(std::move(o));
    objects_ = std::move(live);
    dead.clear();
}

}  // namespace tw
