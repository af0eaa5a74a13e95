/*
 * Asks the runtime for each controller by type and gathers the panels it refers to into one list,
 * passing over any controller that isn't found.
 */
#include "game/scenes/screen_panels.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "game/menus/gun_selection.h"
#include "game/menus/level_handler.h"
#include "game/menus/menu_handler.h"
#include "game/mission/game_controler.h"
#include "game/services/server_icon_ad.h"

namespace tw::scenes {

std::vector<Ref<GameObject>> screenPanels(Runtime& runtime) {
    std::vector<Ref<GameObject>> panels;
    auto add = [&panels](const Ref<GameObject>& panel) {
        // Empty references are dropped, and a panel that two fields share is listed once, at the
        // place where it was first added.
        if (panel && std::find(panels.begin(), panels.end(), panel) == panels.end())
            panels.push_back(panel);
    };
    if (auto* c = runtime.findObjectOfType<gameControler>(true)) {
        for (const auto& p : c->popUps)
            add(p);
        add(c->Story);
        add(c->gunMsg);
    }
    if (auto* m = runtime.findObjectOfType<menuHandler>(true)) {
        // The braces hold the addresses of the members, so a reference is copied only when add()
        // stores it.
        for (const auto* p : {&m->privacyBox, &m->newPrivacy, &m->exitBox, &m->loading})
            add(*p);
    }
    if (auto* l = runtime.findObjectOfType<levelHandler>(true)) {
        add(l->privacyBox);
        add(l->loading);
    }
    if (auto* g = runtime.findObjectOfType<gunSelection>(true)) {
        for (const auto& w : g->warnings)
            add(w);
    }
    if (auto* feed = runtime.findObjectOfType<ServerIconAD>(true)) add(feed->AdsPanel);
    return panels;
}

}  // namespace tw::scenes
