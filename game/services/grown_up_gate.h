// GrownUpGate: the check that stands before every link that leaves the game (the privacy page,
// the store page for rating, a promoted game's store page). A small popup on top of everything
// asks a multiplication with three answers; the right answer must be held down for a moment,
// so neither reading nor random tapping gets a young child through. Only then does the address
// open; a wrong answer or the close button closes the popup and opens nothing.
//
// The gate is a stored setting ("grownUpGate", on by default); switched off, links open at
// once, as they did before the gate. Call sites use openLinkThroughGate() instead of openUrl().
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

namespace ui {
class Image;
}

struct GrownUpGateDef {
    float holdSeconds = 2.0f;  // real time the right answer is held down; works while paused
    int sortOrder = 30000;     // of the popup's canvas: above every canvas of the game
    int smallestFactor = 3;    // the question multiplies two numbers in this range
    int largestFactor = 9;
};

// Opens `address` with openUrl (engine/platform/browser.h) at once when the gate is off, or
// else shows the gate in the active scene, which opens it after the right answer. While a gate
// is showing, further links are ignored. True when the address opened or the gate shows.
bool openLinkThroughGate(std::string_view address, const GrownUpGateDef& def = {});

// Whether links ask first: "grownUpGate" reads 0 or 1 (on, the default) or 2 (off).
bool grownUpGateOn();
void setGrownUpGateOn(bool on);

class GrownUpGate : public Behaviour {
public:
    // The gate showing in the active scene, or null.
    static GrownUpGate* showing();

    // Builds the popup on this component's object (which must be a root object) and asks
    // about `address`. Called once, by openLinkThroughGate.
    void ask(std::string address, const GrownUpGateDef& def);

    // The question, for tests and the autopilot: the two factors and the answer shown on each
    // choice ("gateChoice0" to "gateChoice2", left to right).
    int factor(int i) const { return factors_[i]; }
    int choice(int i) const { return choices_[i]; }
    int rightChoice() const { return right_; }
    const std::string& address() const { return address_; }

    // Closes the popup (at the end of the frame); nothing opens.
    void close();

    void update() override;

private:
    void build();
    void pressRight();
    void releaseRight();

    GrownUpGateDef def_;
    std::string address_;
    std::array<int, 2> factors_{};
    std::array<int, 3> choices_{};
    int right_ = 0;
    bool holding_ = false;
    bool done_ = false;
    float heldSeconds_ = 0.0f;
    Ref<ui::Image> holdBar_;
};

}  // namespace tw
