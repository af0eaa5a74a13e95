// KeyShortcut: keys that click the Button on the same object, as a finger's tap would and
// only where one could: while the button is on screen, interactable by its canvas groups,
// and on top at its centre (not under a popup). A key clicks once when it goes down; holding
// it clicks no more.
//
//   button.gameObject().addComponent<KeyShortcut>().keys = {Key::R};
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/input/key.h"

namespace tw {

class KeyShortcut : public Behaviour {
public:
    std::vector<Key> keys;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace tw
