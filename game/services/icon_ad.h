// IconAd: one entry of the cross-promotion feed — a promoted app, its icon and, once the icon
// has been downloaded, the sprite that its slot shows.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/image_decoder.h"
#include "engine/ui/sprite.h"

namespace tw {

class IconAd {
public:
    // From the feed.
    int id = 0;
    std::string bundle_id;  // identifier of the promoted app
    std::string image_url;
    bool active = false;
    std::string image_link;  // address of the icon image
    std::string hit_link;

    // Filled when the icon has been downloaded.
    std::shared_ptr<const Image> myTexture;
    bool ready = false;
    ui::SpriteRef spriteRunTime;

    // An entry read from one JSON object text; empty when the text is not a JSON object.
    // Absent keys, and keys holding a value of another type, leave their field at the default.
    static std::optional<IconAd> CreateIconFromJSON(std::string_view jsonString);
    // The same from a parsed value; a value that is not an object gives the defaults.
    static IconAd fromJson(const nlohmann::json& object);

    // True when `identifier` can go into a store address as it is: one or more letters,
    // digits, '.' and '_', nothing else.
    static bool isSafeIdentifier(std::string_view identifier);

    // The store's web details page of this entry's app: the details address followed by
    // bundle_id. Empty when bundle_id is not a safe identifier.
    std::string storePageAddress() const;
    // Opens storePageAddress() in the browser, behind the grown-up gate (grown_up_gate.h); an
    // unsafe identifier opens nothing.
    void CallIcon() const;
};

}  // namespace tw
