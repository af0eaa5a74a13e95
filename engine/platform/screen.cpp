/*
 * Keeps one process-wide screen state that the setters overwrite in place, so a reference from
 * current() shows later changes.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace tw::screen {

namespace {
ScreenState gScreen;
}

const ScreenState& current() {
    return gScreen;
}
int width() {
    return gScreen.width;
}
int height() {
    return gScreen.height;
}
ScreenOrientation orientation() {
    return gScreen.orientation;
}

void setSize(int widthPixels, int heightPixels) {
    // Keeps both sides usable as divisors: (0, -5) is stored as 1 x 1.
    gScreen.width = std::max(1, widthPixels);
    gScreen.height = std::max(1, heightPixels);
}

void setOrientation(ScreenOrientation orientation) {
    gScreen.orientation = orientation;
}

}  // namespace tw::screen
