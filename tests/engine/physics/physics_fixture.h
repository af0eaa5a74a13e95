// The shared runtime fixture (one fixed step per frame) and builders for the small scenes the
// physics tests use: a ground slab, boxes, balls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {

inline constexpr float kStep = kFrame;  // one frame is one fixed step

class PhysicsTest : public RuntimeTest {
protected:
    void steps(int n) { frames(n); }

    // A 20 x 1 x 20 slab whose top face is at y = top.
    GameObject& ground(float top = 0.0f, const std::string& name = "ground") {
        GameObject& g = scene().create({.name = name, .localPosition = {0.0f, top - 0.5f, 0.0f}});
        g.addComponent<BoxCollider>(BoxColliderDef{.size = {20.0f, 1.0f, 20.0f}});
        return g;
    }
    // A unit box at `position`, with a body unless `mass` is 0.
    GameObject& box(Vec3 position, float mass = 1.0f, const std::string& name = "box") {
        GameObject& g = scene().create({.name = name, .localPosition = position});
        g.addComponent<BoxCollider>();
        if (mass > 0.0f) g.addComponent<Rigidbody>(RigidbodyDef{.mass = mass});
        return g;
    }
    // A ball of radius 0.5 at `position`, with a body unless `mass` is 0.
    GameObject& ball(Vec3 position, float mass = 1.0f, const std::string& name = "ball") {
        GameObject& g = scene().create({.name = name, .localPosition = position});
        g.addComponent<SphereCollider>();
        if (mass > 0.0f) g.addComponent<Rigidbody>(RigidbodyDef{.mass = mass});
        return g;
    }
};

// Writes "<name>.<event>:<other object>@<frame>" for each physics callback it receives.
class ContactLog : public Behaviour {
public:
    ContactLog(std::vector<std::string>& notes, std::string name)
        : log_(notes), name_(std::move(name)) {}
    void onTriggerEnter(Collider& other) override { note("triggerEnter", other); }
    void onTriggerStay(Collider& other) override { note("triggerStay", other); }
    void onTriggerExit(Collider& other) override { note("triggerExit", other); }
    void onCollisionEnter(const Collision& c) override {
        note("collisionEnter", *c.collider);
        lastEnter = c;
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
    }
    void onCollisionStay(const Collision& c) override { note("collisionStay", *c.collider); }
    void onCollisionExit(const Collision& c) override { note("collisionExit", *c.collider); }

    Collision lastEnter;
    std::vector<ContactPoint> lastContacts;

private:
    void note(const char* event, const Collider& other) {
        log_.push_back(name_ + "." + event + ":" + other.gameObject().name() + "@" +
                       std::to_string(time().frameCount()));
    }
    std::vector<std::string>& log_;
    std::string name_;
};

inline int count(const std::vector<std::string>& notes, const std::string& prefix) {
    int n = 0;
    for (const auto& e : notes)
        n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

}  // namespace tw::test
