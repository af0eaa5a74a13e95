// The pictures on the level selection's tiles, painted in code: each shows what its level is
// about at a glance, in the toy colours of the game (ours blue and green, theirs red, the
// course yellow): the ship's deck under attack, the boat among islands, the gun's sights, the
// board on its course, the gates through the buoys, a tank on its island in the sights, the
// harbour with the one to protect, the fort. And the frame round the chosen tile. Painted only
// for runs that draw their frames (see hudIcon).
#pragma once

#include "engine/ui/sprite.h"

namespace tw {

// Level 1 to 8; another number gives level 1's.
ui::SpriteRef levelPicture(int level);
// A thick yellow frame with rounded corners and a dark rim, clear inside: the chosen tile's.
ui::SpriteRef chosenTileFrame();

}  // namespace tw
