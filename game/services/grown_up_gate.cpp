/*
 * Builds and runs the popup that stands between a request and the action it guards. A request
 * either acts at once, when the setting is off, or creates a root object whose gate keeps the
 * action as a callback. Each frame, update feeds the input system's presses to track, which turns
 * clean taps into digits, then times the hold on OK; judge compares the entry with the answer and
 * closes the popup, running the callback only if it was right. The questions and the shut time
 * live in the runtime's GrownUpQuestions, so they outlast a single popup.
 */
#include "game/services/grown_up_gate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/base/assert.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_constants.h"
#include "game/services/service_popup.h"

namespace tw {

namespace {

constexpr int kGateOff = 2;  // "grownUpGate": anything else leaves the gate on
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kPanel{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kKey{0.35f, 0.55f, 0.85f, 1.0f};
constexpr Color kKeyDown{0.2f, 0.33f, 0.55f, 1.0f};
constexpr Color kEntryBox{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr Color kHoldBar{0.3f, 0.8f, 0.35f, 1.0f};

Ref<GrownUpGate>& current() {
    static Ref<GrownUpGate> gate;
    return gate;
}

using popup::element;

ui::Image& panel(GameObject& object, Color color) {
    return popup::filled(object, color);
}

ui::Text& label(GameObject& parent, const std::string& text, int fontSize) {
    return popup::caption(parent, text, fontSize, kInk);
}

// Used to move the title and the words between the question and lock layouts; an object that is
// gone, or has no rect, is passed over.
void place(const Ref<GameObject>& object, Vec2 position, Vec2 size) {
    auto* rect = object ? object->getComponent<ui::RectTransform>() : nullptr;
    if (!rect) return;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
}

std::string keyCaption(int key) {
    if (key == GrownUpGate::kDelete) return "Del";
    if (key == GrownUpGate::kOk) return "OK";
    return std::to_string(key);
}

// Where key `key` sits on the keypad: 1 2 3 / 4 5 6 / 7 8 9 / Del 0 OK.
Vec2 keyPosition(int key) {
    int row = 0, column = 0;
    if (key >= 1 && key <= 9) {
        row = (key - 1) / 3;
        column = (key - 1) % 3;
    } else {
        row = 3;
        column = key == GrownUpGate::kDelete ? 0 : key == 0 ? 1 : 2;
    }
    // Columns lie 134 apart around the middle and rows 104 apart down from 156: key 6 is row 1,
    // column 2, so (134, 52), and OK is (134, -156). Keys are 120 by 90, which leaves 14 between
    // neighbours, so no point belongs to two keys.
    return {134.0f * static_cast<float>(column - 1), 156.0f - 104.0f * static_cast<float>(row)};
}

GrownUpQuestions& questions() {
    return runtime().system<GrownUpQuestions>();
}

// On a refusal `passed` is dropped without being run, and the popup already showing keeps its own
// callback.
bool showGate(std::function<void()> passed, const GrownUpGateDef& def) {
    if (GrownUpGate::showing()) {
        log::info("grown-up gate: a request while the gate shows was ignored");
        return false;
    }
    GameObject& object = runtime().activeScene().create("grownUpGate");
    object.addComponent<GrownUpGate>().ask(std::move(passed), def);
    return true;
}

}  // namespace

bool grownUpGateOn() {
    return prefs::getInt(keys::kGrownUpGate) != kGateOff;
}

void setGrownUpGateOn(bool on) {
    prefs::setInt(keys::kGrownUpGate, on ? 1 : kGateOff);
}

bool openLinkThroughGate(std::string_view address, const GrownUpGateDef& def,
                         std::function<void()> opened) {
    // With the gate off, the result tells whether the address opened. With it on, true means only
    // that the popup shows: `opened` may run many frames later, or never.
    if (!grownUpGateOn()) {
        if (!openUrl(address)) return false;
        if (opened) opened();
        return true;
    }
    // The address is copied into the callback because the caller's string_view may no longer be
    // valid when the answer comes.
    return showGate(
        [link = std::string(address), opened = std::move(opened)] {
            if (openUrl(link) && opened) opened();
        },
        def);
}

bool askGrownUp(std::function<void()> passed, const GrownUpGateDef& def) {
    if (!grownUpGateOn()) {
        if (passed) passed();
        return true;
    }
    return showGate(std::move(passed), def);
}

// A closed gate stops counting at once, although its object lasts until the end of the frame, so a
// new request in that same frame can show its own popup.
GrownUpGate* GrownUpGate::showing() {
    GrownUpGate* gate = current().get();
    return gate && !gate->done_ ? gate : nullptr;
}

std::string GrownUpGate::keyName(int key) {
    if (key == kDelete) return "gateKeyDelete";
    if (key == kOk) return "gateKeyOk";
    return "gateKey" + std::to_string(key);
}

void GrownUpGate::ask(std::function<void()> passed, const GrownUpGateDef& def) {
    TW_ASSERT(!panel_ && !done_, "a grown-up gate asks once");
    def_ = def;
    passed_ = std::move(passed);
    current() = *this;
    build();
    // The wait is asked of the shared questions, so closing the popup and opening it again does
    // not shorten it.
    if (questions().secondsShut() > 0.0) {
        showLock();
    } else {
        showQuestion();
    }
}

void GrownUpGate::build() {
    GameObject& root = gameObject();
    root.addComponent<ui::Canvas>().sortOrder = def_.sortOrder;
    // The shade takes every press that misses the popup, so nothing behind it can be pressed.
    GameObject& shade = element(root, "gateShade", {0, 0}, {0, 0});
    panel(shade, kShade);
    GameObject& box = element(root, "gatePanel", {0, 0}, {1000, 600});
    panel(box, kPanel);
    panel_ = box;
    GameObject& title = element(box, "gateTitle", {-250, 210}, {440, 80});
    label(title, "For grown-ups", 40);
    title_ = title;
    GameObject& question = element(box, "gateQuestion", {-250, 60}, {460, 180});
    questionText_ = label(question, "", 34);
    questionBox_ = question;
    GameObject& entryBox = element(box, "gateEntry", {-250, -150}, {300, 100});
    panel(entryBox, kEntryBox);
    entryBox_ = entryBox;
    entryText_ = label(entryBox, "", 56);

    GameObject& keypad = element(box, "gateKeypad", {250, -20}, {400, 520});
    keypad_ = keypad;
    for (int key = 0; key < kKeys; ++key) {
        GameObject& k = element(keypad, keyName(key), keyPosition(key), {120, 90});
        keys_[static_cast<std::size_t>(key)] = panel(k, kKey);
        label(k, keyCaption(key), 40);
        if (key == kOk) {
            ui::Image& bar = panel(element(k, "gateOkBar", {0, -36}, {120, 18}), kHoldBar);
            bar.raycastTarget = false;
            bar.setFillAmount(0.0f);
            okBar_ = bar;
        }
    }

    GameObject& closeButton = element(box, "gateClose", {455, 255}, {70, 70});
    panel(closeButton, kKey);
    label(closeButton, "X", 36);
    // The close button works through the UI's button events, not through track. Its press still
    // lies inside the panel, so track records it with key -1 and it spoils others like any second
    // press.
    closeButton.addComponent<ui::Button>().onClick.addListener([this] { close(); });
}

// Also the way back from the lock, so it undoes what showLock hid and moved. A finger that went
// down during the lock was stored with key -1, so lifting it over a key of the new question types
// nothing.
void GrownUpGate::showQuestion() {
    locked_ = false;
    question_ = questions().next();
    entry_.clear();
    if (ui::Text* t = questionText_.get()) {
        t->text = "Type the answer to\n" + std::to_string(question_.left) + " x " +
                  std::to_string(question_.right) + "\nthen hold OK";
    }
    if (keypad_) keypad_->setActive(true);
    if (entryBox_) entryBox_->setActive(true);
    place(title_, {-250, 210}, {440, 80});
    place(questionBox_, {-250, 60}, {460, 180});
    refreshLook();
}

void GrownUpGate::showLock() {
    locked_ = true;
    question_ = {};
    entry_.clear();
    // Presses from before the lock are forgotten, so none of them can type once a question
    // returns.
    presses_.clear();
    if (keypad_) keypad_->setActive(false);
    if (entryBox_) entryBox_->setActive(false);
    // With nothing to type, the words take the middle.
    place(title_, {0, 160}, {800, 80});
    place(questionBox_, {0, 10}, {800, 200});
    refreshLook();
}

bool GrownUpGate::insidePanel(Vec2 screenPosition) const {
    const GameObject* box = panel_.get();
    const std::optional<ui::Rect> rect = box ? ui::screenRect(*box) : std::nullopt;
    return rect && rect->contains(screenPosition);
}

bool GrownUpGate::onKey(Vec2 screenPosition, int key) const {
    const ui::Image* image = keys_[static_cast<std::size_t>(key)].get();
    if (locked_ || !image) return false;
    const std::optional<ui::Rect> rect = ui::screenRect(image->gameObject());
    return rect && rect->contains(screenPosition);
}

int GrownUpGate::keyAt(Vec2 screenPosition) const {
    for (int key = 0; key < kKeys; ++key) {
        if (onKey(screenPosition, key)) return key;
    }
    return -1;
}

void GrownUpGate::track(const Touch& touch) {
    // Finds the stored press of this finger. There is none if it went down outside the popup, and
    // the later phases then do nothing.
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.fingerId == touch.fingerId; });
    switch (touch.phase) {
        case TouchPhase::Began: {
            if (it != presses_.end()) presses_.erase(it);  // a finger id reused: the old is gone
            // A press outside the popup is not stored, so it neither types nor spoils a press
            // inside.
            if (!insidePanel(touch.position)) return;
            // A second press inside the popup spoils every press that is down, and itself.
            const bool crowded = !presses_.empty();
            for (Press& p : presses_)
                p.spoiled = true;
            // Spoiling lasts as long as the press: with fingers on 3 and 5, lifting one does not
            // make the other good again, and a new press while one is still down is spoiled too.
            presses_.push_back({touch.fingerId, keyAt(touch.position), crowded, 0.0f});
            return;
        }
        case TouchPhase::Moved:
            // Sliding off a key lets it go, as with a button.
            if (it != presses_.end() && it->key >= 0 && !onKey(touch.position, it->key)) {
                // Sliding back does not bring the key back, and a finger that went down off the
                // keys never gains one by moving; it has to lift and press again.
                it->key = -1;
                it->heldSeconds = 0.0f;
            }
            return;
        case TouchPhase::Stationary:
            return;
        case TouchPhase::Ended: {
            if (it == presses_.end()) return;
            // Copied and erased before the key acts, because pressKey can end in close, which
            // clears the list.
            const Press press = *it;
            presses_.erase(it);
            // The place of lifting is tested again, since the finger may have left the key without
            // a Moved phase in between.
            if (!press.spoiled && press.key >= 0 && onKey(touch.position, press.key))
                pressKey(press.key);
            return;
        }
        case TouchPhase::Canceled:
            if (it != presses_.end()) presses_.erase(it);
            return;
    }
}

void GrownUpGate::pressKey(int key) {
    if (key == kOk) return;  // OK acts by being held (update)
    if (key == kDelete) {
        if (!entry_.empty()) entry_.pop_back();
        return;
    }
    // Reached with three digits already typed: after "123", a 4 makes "1234", which is judged at
    // once without OK. Until then Del can still take digits back.
    if (entry_.size() == kLongestEntry) {
        // No answer has more digits: a child pressing on fails here, whatever was typed.
        entry_.push_back(static_cast<char>('0' + key));
        judge();
        return;
    }
    entry_.push_back(static_cast<char>('0' + key));
}

void GrownUpGate::judge() {
    // Compared as text, so a leading zero is wrong: "042" does not match 42.
    const bool right = entry_ == std::to_string(question_.answer());
    if (!right) {
        // Recorded before the log line and the close, so that the seconds logged are those of the
        // new wait.
        questions().answeredWrongly();
        log::info("grown-up gate: a wrong answer; the check is shut for " +
                  std::to_string(static_cast<int>(std::ceil(questions().secondsShut()))) + " s");
        close();
        return;
    }
    questions().answeredRightly();
    // The callback is taken out and run last, after close, so that the action finds no gate
    // showing and may itself ask for another one.
    std::function<void()> passed = std::move(passed_);
    close();
    if (passed) passed();
}

void GrownUpGate::refreshLook() {
    for (int key = 0; key < kKeys; ++key) {
        ui::Image* image = keys_[static_cast<std::size_t>(key)].get();
        if (!image) continue;
        // A spoiled press, or one that slid off, no longer darkens its key, so the look shows
        // which press can still count.
        const bool down = std::any_of(presses_.begin(), presses_.end(),
                                      [&](const Press& p) { return p.key == key && !p.spoiled; });
        image->color = down ? kKeyDown : kKey;
    }
    if (ui::Image* bar = okBar_.get()) {
        float held = 0.0f;
        for (const Press& p : presses_) {
            if (p.key == kOk && !p.spoiled) held = std::max(held, p.heldSeconds);
        }
        // The bar fills with the share of the hold that has passed: half a second of the one
        // second gives 0.5.
        bar->setFillAmount(entry_.empty() ? 0.0f : held / kOkHoldSeconds);
    }
    if (ui::Text* t = entryText_.get()) {
        std::string shown;
        // One place for each possible digit, so "42" shows as "4 2 _".
        for (std::size_t i = 0; i < kLongestEntry; ++i) {
            if (i) shown += ' ';
            shown += i < entry_.size() ? entry_[i] : '_';
        }
        t->text = shown;
    }
    if (locked_) {
        if (ui::Text* t = questionText_.get()) {
            // Rounded up and kept at 1 or more, so the words never promise 0 seconds: 0.2 left
            // shows as 1.
            const int wait = static_cast<int>(std::ceil(questions().secondsShut()));
            t->text = "Ask a grown-up to help.\nThe check opens again\nin " +
                      std::to_string(std::max(wait, 1)) + " s.";
        }
    }
}

void GrownUpGate::update() {
    if (done_) return;
    // Checked before the presses are read, so the question is ready for touches of this same
    // frame.
    if (locked_ && questions().secondsShut() <= 0.0) showQuestion();
    // A copy: a key may close the gate, and the input system's list belongs to the frame.
    const std::vector<Touch> touches = runtime().system<InputSystem>().presses();
    for (const Touch& touch : touches) {
        // A fourth digit earlier in the list may have closed the gate; the touches after it must
        // not type into a finished one.
        if (done_) return;
        track(touch);
    }
    // OK held down long enough by a lone finger judges what has been typed; with nothing
    // typed there is nothing to judge.
    for (Press& p : presses_) {
        if (p.key != kOk || p.spoiled || entry_.empty()) continue;
        // Unscaled time lets the hold go on while the game's time is slowed or paused.
        p.heldSeconds += time().unscaledDeltaTime();
        // The small allowance covers rounding in the summed frame times: sixty steps of 1/60 s may
        // add up to just under 1 and would otherwise need another frame.
        if (p.heldSeconds + 1e-4f >= kOkHoldSeconds) {
            judge();
            // judge has closed the gate and emptied presses_, the list this loop walks, so the
            // loop must not go on.
            return;
        }
    }
    refreshLook();
}

void GrownUpGate::close() {
    // A second close in the same frame, say from the button after an answer, does nothing. Closing
    // does not run the callback; only judge does that.
    if (done_) return;
    done_ = true;
    presses_.clear();
    destroy(gameObject());
}

}  // namespace tw
