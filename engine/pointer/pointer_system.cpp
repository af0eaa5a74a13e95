#include "engine/pointer/pointer_system.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace tw {

PointerSystem::PointerSystem(Runtime& runtime) : runtime_(runtime) {
    // The input system must read the frame before presses are followed; made first, it runs
    // first.
    runtime_.system<InputSystem>();
}

GameObject* PointerSystem::pressedObject(int fingerId) const {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.fingerId == fingerId; });
    return it == held_.end() ? nullptr : it->object.get();
}

void PointerSystem::beforeUpdate(float /*unscaledDeltaSeconds*/) {
    // A copy: what the components run may change the input system's lists.
    const std::vector<Touch> presses = runtime_.system<InputSystem>().presses();
    for (const Touch& p : presses) {
        switch (p.phase) {
            case TouchPhase::Began:
                began(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (GameObject* o = pressedObject(p.fingerId)) send(*o, Event::Held);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                ended(p.fingerId);
                break;
        }
    }
}

void PointerSystem::began(const Touch& press) {
    // A new press on a finger still held means its end was lost: finish the old one first.
    ended(press.fingerId);
    GameObject* object = pick(press.position);
    if (!object) return;
    held_.push_back({press.fingerId, Ref<GameObject>(*object)});
    send(*object, Event::Down);
}

void PointerSystem::ended(int fingerId) {
    auto it = std::find_if(held_.begin(), held_.end(),
                           [&](const Held& h) { return h.fingerId == fingerId; });
    if (it == held_.end()) return;
    const Ref<GameObject> object = it->object;
    held_.erase(it);
    if (GameObject* o = object.get()) send(*o, Event::Up);
}

GameObject* PointerSystem::pick(Vec2 screenPosition) const {
    if (const auto* ui = runtime_.findSystem<ui::UiSystem>(); ui && ui->hitTest(screenPosition)) {
        return nullptr;
    }
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const auto hit = Physics::pointerRaycast(camera->screenPointToRay(screenPosition));
    return hit ? &hit->gameObject() : nullptr;
}

void PointerSystem::send(GameObject& object, Event event) {
    // Refs taken first: a component may add or destroy components while it runs, and only
    // those there before the call hear it.
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (const auto& c : object.components())
        targets.emplace_back(*c);
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (event) {
            case Event::Down:
                c->onPointerDown();
                break;
            case Event::Held:
                c->onPointerHeld();
                break;
            case Event::Up:
                c->onPointerUp();
                break;
        }
    }
}

}  // namespace tw
