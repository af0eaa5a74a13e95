/*
 * Holds a scene's objects and keeps them findable by name and tag. objects_ owns them, while
 * byName_ and byTag_ hold raw pointers that must change in step with it: create and adopt go
 * through indexAdd, release through indexRemove, and removeDead sweeps the lists in bulk. A rising
 * sceneOrder_ keeps each look-up list in the order of objects_. During build, new objects also
 * queue in awaitingBuild_, and finishBuild joins them to the hierarchy and then wakes them.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/base/assert.h"
#include "engine/core/hierarchy_version.h"
#include "engine/core/runtime.h"

namespace tw {

Scene::Scene(Runtime& runtime, int buildIndex, std::string name)
    : runtime_(runtime), buildIndex_(buildIndex), name_(std::move(name)) {}

// Members would otherwise be destroyed in reverse order of declaration, taking systems_ before
// objects_.
Scene::~Scene() {
    // Objects go before the systems that serve them (a collider leaves its physics world).
    byName_.clear();
    byTag_.clear();
    objects_.clear();
    systems_.clear();
}

GameObject& Scene::create(const GameObjectDef& def) {
    auto made = std::make_unique<GameObject>(*this, def);
    GameObject& g = *made;
    objects_.push_back(std::move(made));
    indexAdd(g);
    // The flag is set before setParent or refreshActive below, since either may activate the
    // object.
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
    // Builds can nest: an inner one takes the depth from 2 to 1 and wakes nothing, and the
    // outermost finishes for all.
    if (--buildDepth_ == 0) finishBuild();
}

void Scene::finishBuild() {
    // The loops walk a local list, so a build started from an awake can fill awaitingBuild_
    // without disturbing them.
    std::vector<GameObject*> made = std::move(awaitingBuild_);
    awaitingBuild_.clear();
    for (GameObject* g : made)
        g->awaitingBuild_ = false;
    // The whole built hierarchy is in place before any component wakes, so that look-ups from
    // awake (by name, tag or type) see every object of the scene, whichever was made first.
    for (GameObject* g : made)
        g->joinBuiltHierarchy();
    for (GameObject* g : made) {
        if (g->activeInHierarchy_) g->activateComponents();
    }
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->transform().parent()) roots.push_back(o.get());
    }
    return roots;
}

// Ownership passes to the caller. The object keeps its old scene_ until adopt sets a new one.
std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    TW_ASSERT(it != objects_.end(), "the object is not in this scene");
    std::unique_ptr<GameObject> out = std::move(*it);
    objects_.erase(it);
    indexRemove(*out);
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    GameObject& g = *object;
    objects_.push_back(std::move(object));
    indexAdd(g);
}

void Scene::removeDead() {
    if (!hasDead_) return;
    hasDead_ = false;
    // Detach everything first so no transform refers to an object already freed.
    std::vector<std::unique_ptr<GameObject>> dead;
    std::vector<std::unique_ptr<GameObject>> live;
    live.reserve(objects_.size());
    // Both halves keep their relative order, so the survivors' sceneOrder_ values still ascend.
    for (auto& o : objects_)
        (o->destroying_ ? dead : live).push_back(std::move(o));
    objects_ = std::move(live);
    if (dead.empty()) return;
    noteHierarchyChanged();
    // Out of the look-up lists with one pass over each list that holds a dead object: one
    // search and erase an object made a scene's unload quadratic in its size.
    const auto sweep = [&dead](Index& index, std::string GameObject::*key) {
        std::unordered_set<std::string_view> swept;
        for (const auto& o : dead) {
            const std::string& k = (*o).*key;
            // One pass drops every dead object under a key, so three dead objects sharing a name
            // cost one sweep. Without this skip, the second could find the emptied list already
            // erased and trip the assert. The views in swept point into strings of the dead
            // objects, which live until dead.clear().
            if (!swept.insert(k).second) continue;
            auto it = index.find(k);
            TW_ASSERT(it != index.end(),
                      "an object of the scene is missing from its look-up lists");
            std::erase_if(it->second, [](const GameObject* g) { return g->destroying_; });
            if (it->second.empty()) index.erase(it);
        }
    };
    sweep(byName_, &GameObject::name_);
    sweep(byTag_, &GameObject::tag_);
    dead.clear();
}

namespace {

const std::vector<GameObject*> kNone;

// Needs a list sorted by sceneOrder: 5 joining 2 and 7 lands between them.
void insertInOrder(std::vector<GameObject*>& list, GameObject& object) {
    auto at = std::lower_bound(list.begin(), list.end(), &object, [](GameObject* a, GameObject* b) {
        return a->sceneOrder() < b->sceneOrder();
    });
    list.insert(at, &object);
}

template <class Index>
void eraseFrom(Index& index, const std::string& key, GameObject& object) {
    auto it = index.find(key);
    TW_ASSERT(it != index.end(), "an object of the scene is missing from its look-up lists");
    std::vector<GameObject*>& list = it->second;
    auto at = std::find(list.begin(), list.end(), &object);
    TW_ASSERT(at != list.end(), "an object of the scene is missing from its look-up list");
    list.erase(at);
    if (list.empty()) index.erase(it);
}

}  // namespace

const std::vector<GameObject*>& Scene::named(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? kNone : it->second;
}

const std::vector<GameObject*>& Scene::tagged(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? kNone : it->second;
}

void Scene::indexAdd(GameObject& object) {
    noteHierarchyChanged();
    // The newest number is the highest, so push_back keeps both lists sorted.
    object.sceneOrder_ = nextOrder_++;
    byName_[object.name_].push_back(&object);
    byTag_[object.tag_].push_back(&object);
}

void Scene::indexRemove(GameObject& object) {
    noteHierarchyChanged();
    eraseFrom(byName_, object.name_, object);
    eraseFrom(byTag_, object.tag_, object);
}

// Expects name_ to hold the new name already. The object keeps its sceneOrder_, so it may land
// mid-list.
void Scene::renamed(GameObject& object, const std::string& oldName) {
    eraseFrom(byName_, oldName, object);
    insertInOrder(byName_[object.name_], object);
}

void Scene::retagged(GameObject& object, const std::string& oldTag) {
    eraseFrom(byTag_, oldTag, object);
    insertInOrder(byTag_[object.tag_], object);
}

}  // namespace tw
