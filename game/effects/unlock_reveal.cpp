/*
 * Plays the slides above the stored revealed count up to the unlocked count, then raises the
 * revealed count so that a later run starts where this one ended.
 */
#include "game/effects/unlock_reveal.h"

#include <algorithm>

#include "game/core/game_constants.h"

namespace tw {

void UnlockReveal::update() {
    setEnabled(false);
    if (unlockedKey.empty() || revealedKey.empty()) return;
    const int count = static_cast<int>(items.size());
    const int unlocked = std::clamp(prefs::getInt(unlockedKey), 0, count);
    const int revealed = std::clamp(prefs::getInt(revealedKey), 0, count);
    revealedNow_ = 0;
    for (int n = revealed + 1; n <= unlocked; ++n) {
        SlideInEffect* slide = items[static_cast<std::size_t>(n - 1)].get();
        if (!slide) continue;
        // The delay counts slides played, not n, so an empty entry leaves no gap: with 2 revealed
        // and 5 unlocked the delays are 0, 0.12 and 0.24 s.
        slide->delaySeconds = staggerSeconds * static_cast<float>(revealedNow_);
        slide->play();
        ++revealedNow_;
    }
    if (unlocked > revealed) prefs::setInt(revealedKey, unlocked);
}

}  // namespace tw
