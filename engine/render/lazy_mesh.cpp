/*
 * Runs the maker under a once_flag, so threads racing into get() wait for a single build and share
 * its mesh.
 */
#include "engine/render/lazy_mesh.h"

#include "engine/base/assert.h"

namespace tw {

LazyMesh::LazyMesh(std::function<std::shared_ptr<const Mesh>()> make) : make_(std::move(make)) {
    TW_ASSERT(make_ != nullptr, "a lazy mesh needs a maker");
}

const std::shared_ptr<const Mesh>& LazyMesh::get() const {
    std::call_once(once_, [this] {
        mesh_ = make_();
        TW_ASSERT(mesh_ != nullptr, "a lazy mesh's maker returned no mesh");
        // Stored after mesh_ is set; the acquire load in made() pairs with it.
        made_.store(true, std::memory_order_release);
    });
    return mesh_;
}

bool LazyMesh::made() const {
    return made_.load(std::memory_order_acquire);
}

std::shared_ptr<const Mesh> LazyMesh::makeAnew() const {
    return make_();
}

}  // namespace tw
