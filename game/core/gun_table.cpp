#include "game/core/gun_table.h"

#include <array>
#include <cstddef>

namespace tw {

namespace {

// Against a raider on foot (50 health points) the rifle takes two hits, the long rifle one and
// the drum gun five; a hit on the head takes any raider at once. As shots a second times
// health points a hit the rifle gives 150, the long rifle 110 (each shot counts, and it
// reaches farthest) and the drum gun 180, of which its scatter loses more the farther the
// target. The balance report (`tidewatch --balance N --gun G`) has careful play win every
// level with each of them.
constexpr std::array<GunInfo, kGunCount> kGuns{{
    {.number = 1,
     .name = "Rifle",
     .traits = "Steady and sure",
     .damage = 25.0f,
     .fireRate = 6.0f,
     .spreadDegrees = 0.0f,
     .range = 60.0f},
    {.number = 2,
     .name = "Long rifle",
     .traits = "Strong, but slow",
     .damage = 50.0f,
     .fireRate = 2.2f,
     .spreadDegrees = 0.0f,
     .range = 90.0f},
    {.number = 3,
     .name = "Drum gun",
     .traits = "Super fast, up close",
     .damage = 12.0f,
     .fireRate = 15.0f,
     .spreadDegrees = 1.5f,
     .range = 55.0f},
}};

}  // namespace

const GunInfo& gunInfo(int number) {
    if (number < 1 || number > kGunCount) number = 1;
    return kGuns[static_cast<std::size_t>(number - 1)];
}

}  // namespace tw
