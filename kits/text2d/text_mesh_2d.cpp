/*
 * Swaps in new text and counts a change only when it differs; a trailing newline counts as one
 * more line.
 */
#include "kits/text2d/text_mesh_2d.h"

#include <algorithm>
#include <utility>

namespace tw {

void TextMesh2D::setText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    ++changes_;
}

int TextMesh2D::lineCount() const {
    if (text.empty()) return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace tw
