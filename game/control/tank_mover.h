// TankMover: the first-person machine gun's fire control. While the fire button is held it
// asks the gun's weapon to fire every frame and heats up by one per second; at 5 seconds of
// heat it stops firing until the button is released; released, it cools 2.8 times as fast.
// The heat bar (a filled image on the boat's parts) shows heat over the limit. The weapon is
// the WeaponController among the gun's children, or else its WeaponLauncher.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class gameControler;
class WeaponController;
class WeaponLauncher;
namespace ui {
class Image;
}

class TankMover : public Behaviour {
public:
    static constexpr float kHeatLimit = 5.0f;    // seconds of fire
    static constexpr float kCoolingRate = 2.8f;  // times the heating rate

    // --- Configured by the scene; the fire control does not use them.
    float Speed = 0.0f;
    float TurnSpeed = 0.0f;

    Ref<gameControler> GameControler;  // found when the scene starts

    // Fire button pressed and released; reached by name from the button.
    void shoot();
    void stopShoot();

    // Heat in seconds of fire, 0 to just above kHeatLimit.
    float heat() const { return timer; }
    bool firing() const { return startShoot; }
    ui::Image* heatBar() const { return heatImage.get(); }

    void start() override;
    void update() override;

    TW_NAMED_OPERATIONS(TankMover, {"shoot", &TankMover::shoot},
                        {"stopShoot", &TankMover::stopShoot})

private:
    bool hasWeapon() const { return weapon || launcher; }

    Ref<WeaponController> weapon;
    Ref<WeaponLauncher> launcher;
    bool startShoot = false;
    float timer = 0.0f;
    Ref<ui::Image> heatImage;
};

}  // namespace tw
