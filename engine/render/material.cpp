/*
 * Keeps the enabled keywords as a small list without duplicates, searched from the start and
 * compared by exact text.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace tw {

void Material::enableKeyword(std::string_view keyword) {
    if (!isKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::disableKeyword(std::string_view keyword) {
    std::erase(keywords_, keyword);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace tw
