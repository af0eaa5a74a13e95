// tagScrript: the first level's tag hints. Each frame, while GameManager's firsttimetag and
// showtag are both raised on level 1, the objects "tag1" to "tag8" grow to full size (and
// shrink back 4 seconds after that), once per run. The mission controller raises showtag when
// play begins.
#pragma once

#include "engine/core/component.h"

namespace tw {

class tagScrript : public Behaviour {
public:
    // Shrinks the eight hints back to nothing (the grow tweens' completion call).
    void hidetags();

    void update() override;

    TW_NAMED_OPERATIONS(tagScrript, hidetags)
};

}  // namespace tw
