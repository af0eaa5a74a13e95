// WeaponLauncher: the first-person gun's launcher. It fires its one weapon from a muzzle and
// shows a crosshair while one is set: the game sets it while play runs and clears it for the
// story, the pause and the end of a mission. A shot that strikes an enemy marks the
// crosshair: it turns `hitMarkColor` and swells for `hitMarkSeconds` of game time (in runs
// that draw their frames).
//
//   launcher.crosshairImage = {crosshairImageObject};   // a ui::Image, hidden until set
//   launcher.setCrosshair(crossHair);
//   launcher.setCrosshair(nullptr);                      // no crosshair
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "kits/weapons/shot.h"
#include "kits/weapons/weapon_def.h"

namespace tw {

class WeaponLauncher : public Behaviour {
public:
    WeaponDef weapon;
    Ref<GameObject> muzzle;         // shots leave along its forward; none: this object
    Ref<ui::Image> crosshairImage;  // shows the crosshair; enabled only while one is set
    std::function<void(const ShotResult&)> onShot;
    Color hitMarkColor{1.0f, 0.28f, 0.22f, 1.0f};
    float hitMarkSeconds = 0.15f;

    // Shows `sprite` as the crosshair (nullptr hides it). The sprite is shared, not copied.
    void setCrosshair(ui::SpriteRef sprite);
    void clearCrosshair() { setCrosshair(nullptr); }
    const ui::SpriteRef& crosshair() const { return crosshair_; }
    // True while a crosshair is set and this launcher is active and enabled.
    bool crosshairShown() const;

    // Fires the weapon; true when a shot left (its rate of fire allowing).
    bool fire();
    int shotsFired() const { return shotsFired_; }
    // Marks the crosshair when `shot` struck an enemy (something that takes hits, on an
    // object or root tagged "Enemy"); fire() does this for its own shots, and a scene whose
    // gun fires through another component hands its shots here.
    void markIfHit(const ShotResult& shot);
    // Whether the crosshair shows a hit now, and how many hits it has shown.
    bool hitMarked() const { return marking_; }
    int hitMarks() const { return hitMarks_; }

    void onEnable() override { showCrosshair(crosshair_ != nullptr); }
    void onDisable() override { showCrosshair(false); }

private:
    void showCrosshair(bool shown);
    Task unmarkLater();
    ui::SpriteRef crosshair_;
    FireClock clock_;
    int shotsFired_ = 0;
    int hitMarks_ = 0;
    double markUntil_ = 0.0;
    bool marking_ = false;
};

}  // namespace tw
