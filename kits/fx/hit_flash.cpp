/*
 * Lends the materials of the meshes below the object a white glow and takes it back when left_
 * runs out. flash() saves each material's emission before overwriting it, update() counts down,
 * and restore() writes the saved values back. A filled saved_ marks a glow in progress, and the
 * component switches itself off between flashes.
 */
#include "kits/fx/hit_flash.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace tw::fx {

void HitFlash::awake() {
    setEnabled(false);  // it runs only while a flash is under way
}

void HitFlash::flashOn(GameObject& object) {
    if (auto* f = object.getComponent<HitFlash>()) f->flash();
}

void HitFlash::flash() {
    if (!ParticleSystem::forDrawing(gameObject().scene())) return;
    // Saves only when nothing is saved yet: a second hit during a flash would record the white as
    // the material's own look, and restore() would then leave it glowing.
    if (saved_.empty()) {
        for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>()) {
            const std::shared_ptr<Material>& m = r->material();
            saved_.push_back(
                {m, m->emissionColor, m->emissionStrength, m->isKeywordEnabled("_EMISSION")});
            m->emissionColor = kColorWhite;
            m->emissionStrength = strength;
            m->enableKeyword("_EMISSION");
        }
    }
    left_ = seconds;
    setEnabled(true);
}

void HitFlash::update() {
    left_ -= time().deltaTime();
    if (left_ > 0.0f) return;
    restore();
    setEnabled(false);
}

void HitFlash::restore() {
    for (const Saved& s : saved_) {
        s.material->emissionColor = s.emission;
        s.material->emissionStrength = s.strength;
        if (!s.glowing) s.material->disableKeyword("_EMISSION");
    }
    saved_.clear();
    left_ = 0.0f;
}

}  // namespace tw::fx
