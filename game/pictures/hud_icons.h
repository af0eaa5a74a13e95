// The icons of the mission's on-screen controls, painted in code, white with a dark outline so
// they read over any button and any sea: arrows for steering, a throttle lever pushed forward
// (Go) or pulled back (Stop), a boat lifting or lowering its bow, a burst for Fire, an arc
// for Jump, an eye for Look; the red edge a hurt player sees; and on the mini-map a star
// for the next gate and a heart for the one to protect. A child understands them
// without reading.
//
// Pictures are painted only for runs that draw their frames (and then once per run): elsewhere
// each is a blank stand-in with the same name, since nobody would see it.
#pragma once

#include "engine/ui/sprite.h"

namespace tw {

enum class HudIcon : int {
    SteerLeft = 0,
    SteerRight = 1,
    Go = 2,        // the throttle lever forward, a green knob, arrows ahead
    Stop = 3,      // the lever back, a red knob
    BowUp = 4,     // a boat with its bow lifted and an arrow up
    BowDown = 5,   // a boat level and an arrow down
    Fire = 6,      // a yellow burst
    Jump = 7,      // an arc up over a line
    Look = 8,      // an eye between arrows left and right
    HurtEdge = 9,  // red at the edges, clear in the middle
    MapGoal = 10,  // the mini-map's next gate: a yellow star
    MapWard = 11,  // the mini-map's one to protect: a pink heart
};
inline constexpr int kHudIconCount = 12;

// The icon; the same picture each call. An unknown value gives the first.
ui::SpriteRef hudIcon(HudIcon which);

}  // namespace tw
