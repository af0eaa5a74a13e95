// The look of the game's people on foot: a toy figure (engine/anim/toy_figure.h) dressed with
// a big round head, a torso, headgear, mitts, shoes and, for soldiers, a rifle. Enemies and
// friends differ in shape as well as colour (a square body and an angular helmet, or a round
// body and a cap), so a child who cannot tell red from green still tells them apart.
//
//   buildFigure(troop, {.body = palette::kEnemy, .headgear = Headgear::Helmet});
//   troop.addComponent<Animator>(soldierAnimations());  // uses the figure's rig
#pragma once

#include <cstdint>

#include "engine/anim/toy_figure.h"
#include "engine/core/color.h"

namespace tw {

// What a figure wears on its head: our side caps, the other side helmets; the knifeman a
// bandana, the person to protect a sun hat (its own straw and ribbon, not tinted).
enum class Headgear : std::uint8_t { None, Cap, Helmet, Bandana, SunHat };

struct FigureLook {
    Color body{0.2f, 0.55f, 0.3f, 1.0f};   // torso and sleeves
    Color legs{0.2f, 0.25f, 0.35f, 1.0f};  // trousers; the shoes are darker
    Color skin{1.0f, 0.82f, 0.66f, 1.0f};  // head, forearms and hands
    Color headgearColor{0.95f, 0.85f, 0.2f, 1.0f};
    Headgear headgear = Headgear::Cap;
    bool squareBody = false;    // a box torso instead of a round one
    bool carriesGun = false;    // a rifle in the right hand
    bool carriesKnife = false;  // a knife in the right hand
    // A stripe across the chest (clear: none), so that an outfit reads apart at a glance.
    Color sash{0.0f, 0.0f, 0.0f, 0.0f};
};

// Builds the toy figure under `root` (ToyFigure::build) and dresses it as `look` says; when
// `root` already has a figure, returns it and makes nothing.
ToyFigure& buildFigure(GameObject& root, const FigureLook& look = {});

}  // namespace tw
