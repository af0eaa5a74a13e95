#include "game/models/guns.h"

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

constexpr Color kOlive{0.36f, 0.46f, 0.28f, 1.0f};
constexpr Color kDesert{0.8f, 0.67f, 0.42f, 1.0f};
constexpr Color kNavySteel{0.27f, 0.35f, 0.52f, 1.0f};
constexpr float kMuzzle = 2.35f;  // every gun's muzzle, along x

// A gun's pieces are laid out along +x with y up, in metres of the stand's big gun.

// A barrel along x from `from` to the muzzle, with a flash hider.
void barrel(MeshBuilder& b, float from, float radius, float y) {
    rod(b, {from, y, 0}, {kMuzzle - 0.12f, y, 0}, radius, 8, kGunMetal);
    b.cylinder(radius * 1.6f, 0.16f, 8, kGunMetal, place({kMuzzle - 0.08f, y, 0}, {0, 0, 90}));
}

// A grip under the receiver at `x`, leaning back.
void grip(MeshBuilder& b, float x, Color color) {
    b.box({0.22f, 0.55f, 0.2f}, color, place({x, -0.38f, 0}, {0, 0, -18}), 0.05f);
}

void rifle(MeshBuilder& b) {
    const Vec2 stock[] = {{-1.25f, -0.25f}, {-0.55f, -0.05f}, {-0.55f, 0.18f}, {-1.25f, 0.2f}};
    frontView(b, stock, 0.22f, kOlive);
    b.box({1.1f, 0.36f, 0.3f}, kGunMetal, place({0.0f, 0.02f, 0}), 0.05f);
    grip(b, -0.25f, kOlive);
    // A curved magazine: three pieces each leaning a little more forward.
    for (int i = 0; i < 3; ++i) {
        b.box({0.24f, 0.2f, 0.18f}, kGunMetal,
              place({0.32f + 0.06f * i, -0.26f - 0.17f * i, 0}, {0, 0, 8.0f + 10.0f * i}), 0.03f);
    }
    // A ribbed handguard, a carrying handle with its sight, and the barrel.
    b.cylinder(0.15f, 0.8f, 10, kOlive, place({0.95f, 0.02f, 0}, {0, 0, 90}));
    for (int i = 0; i < 4; ++i)
        b.tube(0.14f, 0.17f, 0.05f, 10, kGunMetal, place({0.65f + 0.2f * i, 0.02f, 0}, {0, 0, 90}));
    b.box({0.7f, 0.06f, 0.1f}, kGunMetal, place({0.0f, 0.34f, 0}));
    for (float x : {-0.3f, 0.3f})
        b.box({0.06f, 0.14f, 0.1f}, kGunMetal, place({x, 0.25f, 0}));
    b.box({0.05f, 0.22f, 0.06f}, kGunMetal, place({1.3f, 0.17f, 0}));
    barrel(b, 1.3f, 0.06f, 0.02f);
}

void sniper(MeshBuilder& b) {
    // A long stock with a thumbhole, a slim receiver, a big scope and a bipod folded forward.
    const Vec2 stock[] = {{-1.5f, -0.3f}, {-1.2f, -0.3f}, {-0.75f, -0.12f}, {-0.2f, -0.12f},
                          {-0.2f, 0.1f},  {-0.9f, 0.12f}, {-1.5f, 0.22f}};
    frontView(b, stock, 0.2f, kDesert);
    b.box({1.2f, 0.24f, 0.24f}, kDesert, place({0.3f, -0.02f, 0}), 0.05f);
    b.box({0.9f, 0.2f, 0.22f}, kGunMetal, place({-0.1f, 0.12f, 0}), 0.04f);
    grip(b, -0.35f, kDesert);
    b.box({0.2f, 0.14f, 0.14f}, kGunMetal, place({0.2f, -0.18f, 0}), 0.03f);
    rod(b, {0.05f, 0.15f, 0.05f}, {0.05f, 0.15f, 0.22f}, 0.035f, 6, kGunMetal);  // the bolt
    // The scope on its rings: a tube with bells at both ends.
    const Vec2 scope[] = {{0.0f, -0.5f},  {0.13f, -0.5f}, {0.13f, -0.36f}, {0.08f, -0.22f},
                          {0.08f, 0.22f}, {0.15f, 0.36f}, {0.15f, 0.52f},  {0.0f, 0.52f}};
    b.revolve(scope, 10, kGunMetal, place({0.0f, 0.42f, 0}, {0, 0, -90}));
    for (float x : {-0.2f, 0.2f})
        b.box({0.06f, 0.2f, 0.1f}, kGunMetal, place({x, 0.28f, 0}));
    for (float side : {-1.0f, 1.0f})
        rod(b, {0.85f, -0.12f, side * 0.05f}, {1.5f, -0.22f, side * 0.16f}, 0.025f, 5, kGunMetal);
    barrel(b, 0.9f, 0.05f, 0.0f);
}

void heavyGun(MeshBuilder& b) {
    // A box stock, a thick receiver, a drum under it, a finned barrel, a handle and a bipod.
    b.box({0.55f, 0.4f, 0.2f}, kNavySteel, place({-1.45f, -0.02f, 0}), 0.06f);
    rod(b, {-1.2f, 0.05f, 0}, {-0.75f, 0.05f, 0}, 0.06f, 6, kGunMetal);
    b.box({1.4f, 0.46f, 0.36f}, kNavySteel, place({-0.05f, 0.05f, 0}), 0.08f);
    grip(b, -0.55f, kGunMetal);
    b.cylinder(0.34f, 0.3f, 14, kGunMetal, place({0.2f, -0.42f, 0}, {90, 0, 0}));
    b.cylinder(0.12f, 0.32f, 8, kNavySteel, place({0.2f, -0.42f, 0}, {90, 0, 0}));
    std::vector<Vec2> fins{{0.0f, 0.65f}};
    for (int i = 0; i < 6; ++i) {
        const float x = 0.7f + 0.15f * i;
        fins.push_back({0.11f, x});
        fins.push_back({0.16f, x + 0.02f});
        fins.push_back({0.16f, x + 0.07f});
        fins.push_back({0.11f, x + 0.09f});
    }
    fins.push_back({0.0f, 1.65f});
    b.revolve(fins, 10, kGunMetal, place({0, 0.08f, 0}, {0, 0, -90}));
    barrel(b, 1.6f, 0.08f, 0.08f);
    rod(b, {-0.35f, 0.3f, 0}, {-0.35f, 0.45f, 0}, 0.04f, 5, kGunMetal);
    rod(b, {0.35f, 0.3f, 0}, {0.35f, 0.45f, 0}, 0.04f, 5, kGunMetal);
    rod(b, {-0.35f, 0.47f, 0}, {0.35f, 0.47f, 0}, 0.05f, 6, kTheirOrange);
    for (float side : {-1.0f, 1.0f})
        rod(b, {1.45f, 0.0f, 0}, {1.75f, -0.45f, side * 0.28f}, 0.03f, 5, kGunMetal);
}

MeshBuilder gunParts(int number) {
    MeshBuilder b;
    if (number == 2) {
        sniper(b);
    } else if (number == 3) {
        heavyGun(b);
    } else {
        rifle(b);
    }
    return b;
}

int clampedNumber(int number) {
    return number == 2 || number == 3 ? number : 1;
}

std::shared_ptr<const Mesh> buildHeldGun(int number) {
    // A quarter of the stand's size, turned to point along +z with the muzzle half a metre
    // ahead of the hold.
    constexpr float kScale = 0.25f;
    MeshBuilder b;
    b.add(gunParts(number), place({0, 0, 0.5f - kScale * kMuzzle}, {0, -90, 0}, Vec3{kScale}));
    return b.build(toyFinish(0.08f));
}

}  // namespace

const std::shared_ptr<const LazyMesh>& standGun(int number) {
    static const std::shared_ptr<const LazyMesh> made[3] = {
        lazyModel([] { return gunParts(1).build(toyFinish(0.3f)); }),
        lazyModel([] { return gunParts(2).build(toyFinish(0.3f)); }),
        lazyModel([] { return gunParts(3).build(toyFinish(0.3f)); })};
    return made[clampedNumber(number) - 1];
}

const std::shared_ptr<const LazyMesh>& heldGun(int number) {
    static const std::shared_ptr<const LazyMesh> made[3] = {
        lazyModel([] { return buildHeldGun(1); }), lazyModel([] { return buildHeldGun(2); }),
        lazyModel([] { return buildHeldGun(3); })};
    return made[clampedNumber(number) - 1];
}

}  // namespace tw::models
