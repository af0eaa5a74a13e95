// SceneList: the game's scenes by build index, each a builder function that creates its
// objects. Index 0 is the first scene of the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tw {

class Scene;
using SceneBuilder = std::function<void(Scene&)>;

class SceneList {
public:
    // Adds a scene at the next build index and returns that index.
    int add(std::string name, SceneBuilder builder) {
        entries_.push_back({std::move(name), std::move(builder)});
        return static_cast<int>(entries_.size()) - 1;
    }
    int count() const { return static_cast<int>(entries_.size()); }
    bool contains(int index) const { return index >= 0 && index < count(); }
    // Asserting accessors: the index must be in range.
    const std::string& name(int index) const;
    const SceneBuilder& builder(int index) const;
    // Build index of the scene with that name, or -1.
    int indexOf(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace tw
