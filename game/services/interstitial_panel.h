// InterstitialPanel: the simulated full-screen advert as the player sees it — a panel over
// everything (the grown-up gate excepted) with the advert, which kind of advert it is, and a
// close button that shows once the SDK allows it (5 s at most). Pressing it closes the advert;
// an advert the SDK closes by itself (unattended runs) takes the panel with it. It lives across
// scene loads, as the advert outlives the load that Play or the menu button start.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

namespace ui {
class Text;
}

class InterstitialPanel : public Behaviour {
public:
    static constexpr int kSortOrder = 29000;  // above the game, below the grown-up gate

    // Shows the panel for the interstitial the SDK shows now; one at a time.
    static void open();
    // The panel on screen, or null.
    static InterstitialPanel* showing();

    void update() override;
    void onDestroy() override;

private:
    void build();
    void closePressed();

    Ref<GameObject> closeButton_;
    Ref<ui::Text> countdown_;
    bool closing_ = false;
};

}  // namespace tw
