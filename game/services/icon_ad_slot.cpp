/*
 * Keeps an icon place blank until its entry can be shown. start() disables the image and button
 * and begins polling; the polling task ends by calling ShowAdIcon(), which enables both and
 * connects the tap to the entry's store link.
 */
#include "game/services/icon_ad_slot.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/server_icon_ad.h"

namespace tw {

void IconAdSlot::start() {
    if (auto* image = getComponent<ui::Image>()) image->setEnabled(false);
    if (auto* button = getComponent<ui::Button>()) button->setEnabled(false);
    startSequence(WaitForAdsToBeFetched());
}

IconAd* IconAdSlot::entry() const {
    ServerIconAD* controller = ServerIconAD::serverAdInstance.get();
    // The sign is tested before the cast, since -1 would become a huge unsigned index.
    if (!controller || indexOfAd < 0) return nullptr;
    const auto index = static_cast<std::size_t>(indexOfAd);
    if (index >= controller->fetchedAds.size()) return nullptr;
    return controller->fetchedAds[index].get();
}

Task IconAdSlot::WaitForAdsToBeFetched() {
    for (;;) {
        ServerIconAD* controller = ServerIconAD::serverAdInstance.get();
        if (!controller) co_return;
        // The wait is read anew each round, so a slot follows the controller's waitTime as it
        // grows.
        co_await WaitSeconds{static_cast<float>(controller->waitTime)};
        // The controller may have gone during the wait, so the earlier pointer can't be reused.
        controller = ServerIconAD::serverAdInstance.get();
        if (!controller) co_return;
        if (!controller->adsFetched) continue;
        IconAd* ad = entry();
        // The list is complete once adsFetched is set, so an index past its end won't be filled
        // later.
        if (!ad) co_return;
        if (ad->ready) {
            ShowAdIcon();
            co_return;
        }
    }
}

void IconAdSlot::ShowAdIcon() {
    IconAd* ad = entry();
    if (!ad || !ad->ready) {
        startSequence(WaitForAdsToBeFetched());
        return;
    }
    auto* image = getComponent<ui::Image>();
    auto* button = getComponent<ui::Button>();
    if (image) image->sprite = ad->spriteRunTime;
    showingAd = true;
    // ShowAdIcon() can run more than once; a second listener would make one tap call onclick()
    // twice.
    if (button && !listening_) {
        button->onClick.addListener([this] { onclick(); });
        listening_ = true;
    }
    if (image) image->setEnabled(true);
    if (button) button->setEnabled(true);
}

void IconAdSlot::onclick() {
    if (!showingAd) return;
    if (IconAd* ad = entry()) ad->CallIcon();
}

}  // namespace tw
