/*
 * Draws the advert the SDK is showing and follows it frame by frame; the SDK decides when it may
 * close and whether it is still up. open() creates one object, keeps it across scene loads and
 * builds its elements, then update() reveals the close button and runs the countdown. A press the
 * SDK accepts, or an end the SDK makes itself, sets closing_ and destroys the object, and
 * onDestroy() then clears the shared reference.
 */
#include "game/services/interstitial_panel.h"

#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/service_popup.h"
#include "kits/ads/ads_sdk.h"

namespace tw {

namespace {

constexpr Color kBackdrop{0.05f, 0.05f, 0.08f, 1.0f};
constexpr Color kCard{0.98f, 0.85f, 0.35f, 1.0f};
constexpr Color kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr Color kLight{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Color kClose{0.85f, 0.85f, 0.85f, 1.0f};

Ref<InterstitialPanel>& current() {
    static Ref<InterstitialPanel> panel;
    return panel;
}

AdsSdk& sdk() {
    return runtime().system<AdsSdk>();
}

}  // namespace

void InterstitialPanel::open() {
    if (showing()) return;
    GameObject& object = runtime().activeScene().create("interstitialPanel");
    runtime().keepAcrossLoads(object);
    auto& panel = object.addComponent<InterstitialPanel>();
    current() = panel;
    panel.build();
}

// A panel already closing counts as none, so open() can put up the next one even if the old object
// has not gone yet.
InterstitialPanel* InterstitialPanel::showing() {
    InterstitialPanel* panel = current().get();
    return panel && !panel->closing_ ? panel : nullptr;
}

void InterstitialPanel::build() {
    GameObject& root = gameObject();
    root.addComponent<ui::Canvas>().sortOrder = kSortOrder;
    // Opaque and taking every press: nothing of the game shows or can be pressed through it.
    GameObject& backdrop = popup::element(root, "interstitialBackdrop", {0, 0}, {0, 0});
    popup::filled(backdrop, kBackdrop);
    GameObject& card = popup::element(root, "interstitialAdvert", {0, 0}, {900, 460});
    popup::filled(card, kCard);
    // Read once while building: a consent changed later does not alter the caption of an advert
    // already on screen.
    const bool personalised = sdk().serving() == AdKind::Personalised;
    popup::caption(card,
                   std::string("Advert\n\nA full-screen advert shows here\n(") +
                       (personalised ? "picked for you" : "not picked for you") + ")",
                   40, kInk);
    GameObject& label = popup::element(root, "interstitialLabel", {-520, 320}, {200, 50});
    popup::caption(label, "Advert", 26, kLight);
    GameObject& countdown = popup::element(root, "interstitialCountdown", {460, 320}, {320, 50});
    countdown_ = popup::caption(countdown, "", 24, kLight);

    GameObject& close = popup::element(root, "interstitialClose", {590, 310}, {80, 80});
    popup::filled(close, kClose);
    popup::caption(close, "X", 40, kInk);
    close.addComponent<ui::Button>().onClick.addListener([this] { closePressed(); });
    closeButton_ = close;
    // Starts hidden; update() shows it once the SDK allows closing.
    close.setActive(false);
}

void InterstitialPanel::closePressed() {
    // The SDK has the last word: when it refuses, the panel stays and the button can be pressed
    // again.
    if (sdk().closeInterstitial()) {
        closing_ = true;
        destroy(gameObject());
    }
}

void InterstitialPanel::update() {
    // Keeps a panel on its way out from being destroyed a second time.
    if (closing_) return;
    if (!sdk().interstitialShowing()) {  // closed by the SDK itself
        closing_ = true;
        destroy(gameObject());
        return;
    }
    const bool closable = sdk().canCloseInterstitial();
    if (closeButton_ && closeButton_->activeSelf() != closable) closeButton_->setActive(closable);
    if (ui::Text* t = countdown_.get()) {
        // Rounded up, so 4.2 s left reads "5 s" and the text does not show 0 while there is still
        // time to wait.
        const int wait = static_cast<int>(std::ceil(sdk().secondsUntilClosable()));
        t->text = closable ? "" : "You can close this in " + std::to_string(wait) + " s";
    }
}

void InterstitialPanel::onDestroy() {
    // Compared first, because a newer panel may already hold the reference when this one goes.
    if (current().get() == this) current() = nullptr;
}

}  // namespace tw
