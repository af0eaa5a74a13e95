// IconAdSlot: one icon place of the cross-promotion panel. From its first start it polls the
// feed controller every waitTime seconds until its entry's icon is ready, then shows it and
// opens the promoted app's store page when tapped. Its object carries an image and a button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace tw {

class IconAd;

class IconAdSlot : public Behaviour {
public:
    int indexOfAd = 0;  // configured: the entry this place shows
    bool showingAd = false;

    void start() override;

    // Polls until the entry is ready (then ShowAdIcon) or known to be missing (then stops).
    Task WaitForAdsToBeFetched();
    // Shows the entry's icon and answers taps; while it is not ready, polls again.
    void ShowAdIcon();
    // The tap: opens the entry's store page once the icon is on show.
    void onclick();

    TW_NAMED_OPERATIONS(IconAdSlot, {"ShowAdIcon", &IconAdSlot::ShowAdIcon},
                        {"onclick", &IconAdSlot::onclick})

private:
    // The entry at indexOfAd, or nullptr while there is none.
    IconAd* entry() const;

    bool listening_ = false;
};

}  // namespace tw
