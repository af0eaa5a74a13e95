// LazyMesh: a mesh that is made the first time something draws it, and then kept. The game's
// models are built in code; a run that draws nothing (headless, the balance report, most
// tests) never pays for building them, and a run that draws builds each once and shares it.
//
//   const std::shared_ptr<const LazyMesh>& patrolBoat() {
//       static const auto made = std::make_shared<const LazyMesh>(&buildPatrolBoat);
//       return made;
//   }
//   object.addComponent<MeshRenderer>(patrolBoat());  // nothing is built yet
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/render/mesh.h"

namespace tw {

class LazyMesh {
public:
    // `make` runs at most once, on the first get(); it must return a mesh (asserts).
    explicit LazyMesh(std::function<std::shared_ptr<const Mesh>()> make);

    // The mesh, made now if this is the first call. Safe to call from several threads.
    const std::shared_ptr<const Mesh>& get() const;
    // Whether get() has made the mesh.
    bool made() const;
    // A new mesh from the same maker, kept by nobody: for measuring what making it costs.
    std::shared_ptr<const Mesh> makeAnew() const;

private:
    std::function<std::shared_ptr<const Mesh>()> make_;
    mutable std::once_flag once_;
    mutable std::shared_ptr<const Mesh> mesh_;
    mutable std::atomic<bool> made_{false};
};

}  // namespace tw
