// Every model the game draws, by name: for the tests that hold each one to its budget and
// shape, and for measuring what building them all costs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/lazy_mesh.h"

namespace tw::models {

struct ModelEntry {
    std::string name;
    std::shared_ptr<const LazyMesh> model;
    int vertexBudget;  // the most vertices it may have
};

// Each model once, sized ones at the sizes the levels use.
const std::vector<ModelEntry>& allModels();

}  // namespace tw::models
