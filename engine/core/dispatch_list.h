// DispatchList: the components that receive one per-frame hook, in the order they joined.
// Leaving marks a hole that is closed after the pass, so a component may leave (or others
// join) while the list is being walked; those that join during a pass wait for the next. A
// hole holds a component that does nothing, so that the pass calls every entry as it stands
// instead of testing each one first.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"

namespace tw {

class DispatchList {
public:
    explicit DispatchList(int slot) : slot_(slot) {}

    void add(Component& c) {
        if (c.listIndex_[slot_] >= 0) return;
        c.listIndex_[slot_] = static_cast<int>(items_.size());
        items_.push_back(&c);
    }
    void remove(Component& c) {
        int i = c.listIndex_[slot_];
        if (i < 0) return;
        items_[static_cast<std::size_t>(i)] = &hole();
        c.listIndex_[slot_] = -1;
        ++holes_;
    }
    std::size_t size() const { return items_.size() - holes_; }

    template <class Call>
    void dispatch(Call&& call) {
        ++depth_;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            call(*items_[i]);
        if (--depth_ == 0 && holes_ > 0) compact();
    }

private:
    // What a leaver leaves behind: a component of no object, whose hooks do nothing.
    static Component& hole() {
        static Component none;
        return none;
    }

    void compact() {
        const Component* none = &hole();
        std::size_t w = 0;
        for (Component* c : items_) {
            if (c == none) continue;
            c->listIndex_[slot_] = static_cast<int>(w);
            items_[w++] = c;
        }
        items_.resize(w);
        holes_ = 0;
    }

    int slot_;
    std::vector<Component*> items_;
    std::size_t holes_ = 0;
    int depth_ = 0;
};

}  // namespace tw
