// WeaponLauncher: the first-person gun's launcher. It fires its one weapon from a muzzle and
// shows a crosshair while one is set: the game sets it while play runs and clears it for the
// story, the pause and the end of a mission.
//
//   launcher.crosshairImage = {crosshairImageObject};   // a ui::Image, hidden until set
//   launcher.setCrosshair(crossHair);
//   launcher.setCrosshair(nullptr);                      // no crosshair
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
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

    // Shows `sprite` as the crosshair (nullptr hides it). The sprite is shared, not copied.
    void setCrosshair(ui::SpriteRef sprite);
    void clearCrosshair() { setCrosshair(nullptr); }
    const ui::SpriteRef& crosshair() const { return crosshair_; }
    // True while a crosshair is set and this launcher is active and enabled.
    bool crosshairShown() const;

    // Fires the weapon; true when a shot left (its rate of fire allowing).
    bool fire();
    int shotsFired() const { return shotsFired_; }

    void onEnable() override { showCrosshair(crosshair_ != nullptr); }
    void onDisable() override { showCrosshair(false); }

private:
    void showCrosshair(bool shown);
    ui::SpriteRef crosshair_;
    FireClock clock_;
    int shotsFired_ = 0;
};

}  // namespace tw
