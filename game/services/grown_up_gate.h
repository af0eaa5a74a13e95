// GrownUpGate: the check that stands before every link that leaves the game (the privacy page,
// the store page for rating, a promoted game's store page) and before the consent to adverts
// picked for the player. A popup on top of everything asks a grown-up to type the answer to a
// multiplication on a keypad and hold OK for a second (the questions: grown_up_questions.h).
// Only a right answer goes on; a wrong one — or a fourth digit, since no answer has one — closes
// the popup, and the check then stays shut for a while that grows with each wrong answer (it
// shows how long, and turns back into a question when the time is up). The close button closes
// it and nothing happens.
//
// What a child does by chance or by trying gets nowhere: a key counts only when a single finger
// presses it and lifts over it — a second press inside the popup while another is down spoils
// every press then down, so a palm or two fingers type nothing; every key looks and behaves
// the same; nothing shows whether an answer is right before OK judges it; a tap on OK does
// nothing; and a typed number is one of hundreds. Presses outside the popup do nothing (the shade
// takes them from the game).
//
// The gate is a stored setting ("grownUpGate", on by default); switched off, links open at
// once, as they did before the gate. Call sites use openLinkThroughGate() instead of openUrl(),
// and askGrownUp() for anything else only a grown-up may do.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/touch.h"
#include "game/services/grown_up_questions.h"

namespace tw {

namespace ui {
class Image;
class Text;
}  // namespace ui

struct GrownUpGateDef {
    int sortOrder = 30000;  // of the popup's canvas: above every canvas of the game
};

// Opens `address` with openUrl (engine/platform/browser.h) at once when the gate is off, or
// else shows the gate in the active scene, which opens it after a right answer. `opened` runs
// only when the address really opened (the browser took it). While a gate is showing, further
// requests are ignored. True when the address opened or the gate shows.
bool openLinkThroughGate(std::string_view address, const GrownUpGateDef& def = {},
                         std::function<void()> opened = {});

// Runs `passed` at once when the gate is off, or else after a grown-up answers the gate. False
// when another gate is showing (nothing happens then).
bool askGrownUp(std::function<void()> passed, const GrownUpGateDef& def = {});

// Whether links ask first: "grownUpGate" reads 0 or 1 (on, the default) or 2 (off).
bool grownUpGateOn();
void setGrownUpGateOn(bool on);

class GrownUpGate : public Behaviour {
public:
    // The keys, in the order of their objects' names: "gateKey0" to "gateKey9", then
    // "gateKeyDelete" and "gateKeyOk".
    static constexpr int kDelete = 10;
    static constexpr int kOk = 11;
    static constexpr int kKeys = 12;
    static constexpr std::size_t kLongestEntry = 3;  // digits; a fourth fails the question
    static constexpr float kOkHoldSeconds = 1.0f;    // of real time OK is held to answer

    // The gate showing in the active scene, or null.
    static GrownUpGate* showing();
    // The name of key `key` (0..kKeys-1).
    static std::string keyName(int key);

    // Builds the popup on this component's object (which must be a root object). Called once,
    // by openLinkThroughGate and askGrownUp.
    void ask(std::function<void()> passed, const GrownUpGateDef& def);

    // True while the check is shut after a wrong answer: the popup shows the wait and the
    // close button only.
    bool locked() const { return locked_; }
    // The question (empty while locked) and what has been typed so far.
    const GrownUpQuestion& question() const { return question_; }
    const std::string& entry() const { return entry_; }

    // Closes the popup (at the end of the frame); nothing happens.
    void close();

    void update() override;

private:
    struct Press {
        int fingerId;
        int key;  // -1: not on a key, or slid off it
        bool spoiled;
        float heldSeconds;  // on OK, with something typed
    };

    void build();
    void showQuestion();
    void showLock();
    void track(const Touch& touch);
    int keyAt(Vec2 screenPosition) const;
    bool onKey(Vec2 screenPosition, int key) const;
    bool insidePanel(Vec2 screenPosition) const;
    void pressKey(int key);
    void judge();
    void refreshLook();

    GrownUpGateDef def_;
    std::function<void()> passed_;
    GrownUpQuestion question_;
    std::string entry_;
    bool locked_ = false;
    bool done_ = false;
    std::vector<Press> presses_;
    Ref<GameObject> panel_;
    Ref<GameObject> title_;
    Ref<GameObject> questionBox_;
    Ref<GameObject> keypad_;
    Ref<GameObject> entryBox_;
    Ref<ui::Text> questionText_;
    Ref<ui::Text> entryText_;
    std::array<Ref<ui::Image>, kKeys> keys_;
    Ref<ui::Image> okBar_;
};

}  // namespace tw
