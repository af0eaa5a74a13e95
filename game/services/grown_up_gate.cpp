/*
 * Puts a multiplication question between a link and the browser. openLinkThroughGate() either
 * opens the address directly or creates an object whose ask() draws the factors, shuffles the
 * answers, registers the gate in current() and builds the popup. From then on the pointer
 * callbacks switch holding_ on and off, and update() turns held time into the bar's fill and
 * finally into openUrl(). Each way out passes through close(), whose done_ flag stops further
 * updates and makes showing() report no gate.
 */
#include "game/services/grown_up_gate.h"

#include <algorithm>
#include <utility>

#include "engine/base/assert.h"
#include "engine/core/runtime.h"
#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"

namespace tw {

namespace {

constexpr int kGateOff = 2;  // "grownUpGate": anything else leaves the gate on
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kPanel{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Color kChoice{0.35f, 0.55f, 0.85f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr Color kHold{0.3f, 0.8f, 0.35f, 1.0f};

Ref<GrownUpGate>& current() {
    static Ref<GrownUpGate> gate;
    return gate;
}

// An interface element under `parent`: centred `position` from the parent's centre, or
// covering it when `size` is zero.
GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObjectDef def;
    def.name = name;
    def.parent = &parent;
    GameObject& object = parent.scene().create(def);
    auto& rect = object.addComponent<ui::RectTransform>();
    // Covering means anchors at the parent's opposite corners with no extra size, so the element
    // follows the parent's size; `position` is ignored in this case.
    if (size.x == 0.0f && size.y == 0.0f) {
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
    } else {
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
    }
    return object;
}

ui::Image& panel(GameObject& object, Color color, bool takesPresses = true) {
    auto& image = object.addComponent<ui::Image>();
    image.color = color;
    image.raycastTarget = takesPresses;
    return image;
}

void label(GameObject& parent, const std::string& text, int fontSize) {
    auto& t = element(parent, parent.name() + "Text", {0, 0}, {0, 0}).addComponent<ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = ui::TextAnchor::MiddleCenter;
    t.color = kInk;
    // The text covers its parent, so it must let presses through to the choice or button beneath
    // it.
    t.raycastTarget = false;
}

// Two wrong answers near the right one (a factor off by one), all three different and positive.
std::array<int, 3> answersFor(int a, int b) {
    const int right = a * b;
    std::array<int, 3> answers{right, 0, 0};
    int found = 1;
    for (int candidate : {a * (b + 1), (a + 1) * b, a * (b - 1), (a - 1) * b, right + 10}) {
        if (found == 3) break;
        if (candidate <= 0 || std::find(answers.begin(), answers.begin() + found, candidate) !=
                                  answers.begin() + found) {
            continue;
        }
        answers[found++] = candidate;
    }
    return answers;
}

}  // namespace

bool grownUpGateOn() {
    return prefs::getInt(keys::kGrownUpGate) != kGateOff;
}

// Off is stored as 2 and not 0, because grownUpGateOn() reads 0 as on.
void setGrownUpGateOn(bool on) {
    prefs::setInt(keys::kGrownUpGate, on ? 1 : kGateOff);
}

bool openLinkThroughGate(std::string_view address, const GrownUpGateDef& def) {
    if (!grownUpGateOn()) return openUrl(address);
    if (GrownUpGate::showing()) {
        log::info("grown-up gate: a link while the gate shows was ignored");
        return false;
    }
    GameObject& object = runtime().activeScene().create("grownUpGate");
    object.addComponent<GrownUpGate>().ask(std::string(address), def);
    return true;
}

GrownUpGate* GrownUpGate::showing() {
    GrownUpGate* gate = current().get();
    // A closed gate can still exist until its object is destroyed; checking done_ lets another
    // link open a new gate in the meantime.
    return gate && !gate->done_ ? gate : nullptr;
}

void GrownUpGate::ask(std::string address, const GrownUpGateDef& def) {
    TW_ASSERT(address_.empty() && !done_, "a grown-up gate asks once");
    TW_ASSERT(def.holdSeconds > 0.0f && def.smallestFactor >= 2 &&
                  def.largestFactor >= def.smallestFactor,
              "grown-up gate: hold time and factors must be positive");
    def_ = def;
    address_ = std::move(address);
    Random& rng = runtime().random();
    // The upper bound of range() is excluded, hence the + 1 that lets largestFactor itself come
    // up.
    factors_ = {rng.range(def.smallestFactor, def.largestFactor + 1),
                rng.range(def.smallestFactor, def.largestFactor + 1)};
    choices_ = answersFor(factors_[0], factors_[1]);
    // The right answer goes to a random place; the others keep their order around it.
    right_ = rng.range(0, 3);
    // answersFor() puts the right answer first, so one swap moves it to right_. With 12, 15, 16
    // and right_ = 2 the choices become 16, 15, 12.
    std::swap(choices_[0], choices_[right_]);
    // Registered before the popup is built, so showing() finds this gate from here on.
    current() = *this;
    build();
}

void GrownUpGate::build() {
    GameObject& root = gameObject();
    root.addComponent<ui::Canvas>().sortOrder = def_.sortOrder;
    // The shade takes every press that misses the popup, so nothing behind it can be pressed.
    GameObject& shade = element(root, "gateShade", {0, 0}, {0, 0});
    panel(shade, kShade);
    GameObject& box = element(root, "gatePanel", {0, 0}, {660, 400});
    panel(box, kPanel);
    GameObject& question = element(box, "gateQuestion", {0, 110}, {600, 120});
    label(question,
          "For grown-ups\nHold down the answer to " + std::to_string(factors_[0]) + " x " +
              std::to_string(factors_[1]),
          32);

    for (int i = 0; i < 3; ++i) {
        GameObject& choice =
            element(box, "gateChoice" + std::to_string(i), {-200.0f + 200.0f * i, -70}, {170, 110});
        panel(choice, kChoice);
        label(choice, std::to_string(choices_[i]), 44);
        // The right choice has no click listener: a short tap on it neither closes the popup nor
        // opens the link. Wrong choices close at the first click.
        if (i == right_) {
            auto& trigger = choice.addComponent<ui::EventTrigger>();
            trigger.onPointerDown.addListener([this] { pressRight(); });
            trigger.onPointerUp.addListener([this] { releaseRight(); });
            ui::Image& bar =
                panel(element(choice, "gateHoldBar", {0, -45}, {170, 20}), kHold, false);
            bar.setFillAmount(0.0f);
            holdBar_ = bar;
        } else {
            choice.addComponent<ui::Button>().onClick.addListener([this] { close(); });
        }
    }

    GameObject& closeButton = element(box, "gateClose", {290, 160}, {70, 70});
    panel(closeButton, kChoice);
    label(closeButton, "X", 36);
    closeButton.addComponent<ui::Button>().onClick.addListener([this] { close(); });
}

void GrownUpGate::pressRight() {
    holding_ = true;
    // Each press starts from zero, so short holds don't add up: with 2 s required, two holds of
    // 1.5 s don't pass.
    heldSeconds_ = 0.0f;
}

void GrownUpGate::releaseRight() {
    holding_ = false;
    heldSeconds_ = 0.0f;
    if (holdBar_) holdBar_->setFillAmount(0.0f);
}

void GrownUpGate::update() {
    if (!holding_ || done_) return;
    // Unscaled time keeps the hold counting when the game's time scale is zero.
    heldSeconds_ += time().unscaledDeltaTime();
    if (holdBar_) holdBar_->setFillAmount(heldSeconds_ / def_.holdSeconds);
    if (heldSeconds_ < def_.holdSeconds) return;
    // Copied first, because close() gives up this object and address_ belongs to it.
    const std::string address = address_;
    close();
    openUrl(address);
}

void GrownUpGate::close() {
    // A second call must not destroy the object again.
    if (done_) return;
    done_ = true;
    holding_ = false;
    destroy(gameObject());
}

}  // namespace tw
