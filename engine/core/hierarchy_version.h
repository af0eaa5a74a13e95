// A number that changes whenever the shape of any scene changes: an object made, moved to
// another scene or gone, a parent or a sibling order changed, a component added or removed.
// Whatever is derived from the shape alone (which objects carry which components, in
// hierarchy order) can be kept until the number moves on. Activity, names and transforms
// are not part of the shape.
#pragma once

#include <atomic>
#include <cstdint>

namespace tw {

namespace detail {
inline std::atomic<std::uint64_t> gHierarchyVersion{1};
}  // namespace detail

inline std::uint64_t hierarchyVersion() {
    return detail::gHierarchyVersion.load(std::memory_order_relaxed);
}

inline void noteHierarchyChanged() {
    detail::gHierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace tw
