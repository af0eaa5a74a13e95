/*
 * Looks up scenes by build index or by name; returned references last only until the next add,
 * which may move the entries.
 */
#include "engine/core/scene_list.h"

#include "engine/base/assert.h"

namespace tw {

const std::string& SceneList::name(int index) const {
    TW_ASSERT(contains(index), "scene build index out of range");
    return entries_[static_cast<std::size_t>(index)].name;
}

const SceneBuilder& SceneList::builder(int index) const {
    TW_ASSERT(contains(index), "scene build index out of range");
    return entries_[static_cast<std::size_t>(index)].builder;
}

// When several scenes share a name, the lowest index wins.
int SceneList::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tw
