// The game's one table of the three guns of the weapon selection: what each is called, the few
// words its stand says of it, and how it fires in the gunner's hands on foot. Gun 1
// is there from the start; the others are won (game/core/progress.h says when).
//
// The three are balanced against each other, none better at everything: the rifle is steady,
// the long rifle hits hardest and farthest but fires slowly, the drum gun fires fastest but
// scatters and reaches least. The board ridden on level 4 turns by its own factors of the gun
// number (ballTurnFactor in game/control/my_ball_script.h), not by this table.
#pragma once

namespace tw {

struct GunInfo {
    int number = 1;              // 1..kGunCount
    const char* name = "";       // "Rifle"
    const char* traits = "";     // a few words for a child, shown with the gun on its stand
    float damage = 0.0f;         // health points a hit takes
    float fireRate = 0.0f;       // shots a second while fire is held
    float spreadDegrees = 0.0f;  // shots leave within this angle of the muzzle's forward
    float range = 0.0f;          // metres a shot reaches
};

inline constexpr int kGunCount = 3;

// The facts of gun `number`; a number outside 1..kGunCount gets gun 1 (the gun everyone has).
// The reference lives for the whole run.
const GunInfo& gunInfo(int number);

}  // namespace tw
