// The game's models: each closed with its faces out, within its vertex budget, the size of
// what it dresses, and painted in its side's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "game/models/aircraft.h"
#include "game/models/boats.h"
#include "game/models/guns.h"
#include "game/models/harbour.h"
#include "game/models/islands.h"
#include "game/models/model_list.h"
#include "game/models/ships.h"
#include "game/models/vehicles.h"

namespace tw::test {
namespace {

using namespace models;
using Point = std::tuple<long, long, long>;

Point pointOf(Vec3 p) {
    return {std::lround(p.x * 1e3f), std::lround(p.y * 1e3f), std::lround(p.z * 1e3f)};
}

// Edges walked by one triangle with no partner walked back by another: a hole in the surface
// or a face turned in.
int openEdges(const Mesh& m) {
    std::map<std::pair<Point, Point>, int> walked;
    for (int t = 0; t < m.triangleCount(); ++t) {
        for (int e = 0; e < 3; ++e) {
            const Vec3 a = m.positions()[m.indices()[3 * t + e]];
            const Vec3 b = m.positions()[m.indices()[3 * t + (e + 1) % 3]];
            ++walked[{pointOf(a), pointOf(b)}];
        }
    }
    int open = 0;
    for (const auto& [edge, count] : walked) {
        const auto back = walked.find({edge.second, edge.first});
        open += back == walked.end() || back->second != count;
    }
    return open;
}

struct Bounds {
    Vec3 lo{1e9f}, hi{-1e9f};
    Vec3 size() const { return hi - lo; }
};

Bounds boundsOf(const Mesh& m) {
    Bounds b;
    for (Vec3 p : m.positions()) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

TEST(ModelsTest, EveryModelIsClosedFacesOutAndKeepsToItsBudget) {
    for (const ModelEntry& e : allModels()) {
        SCOPED_TRACE(e.name);
        EXPECT_FALSE(e.model->made()) << "nothing has drawn it yet";
        const Mesh& m = *e.model->get();
        ASSERT_GT(m.triangleCount(), 0);
        EXPECT_TRUE(m.hasColors());
        EXPECT_LE(m.vertexCount(), e.vertexBudget);
        EXPECT_EQ(openEdges(m), 0);
        float volume = 0.0f;
        int back = 0;
        for (int t = 0; t < m.triangleCount(); ++t) {
            const auto i0 = m.indices()[3 * t], i1 = m.indices()[3 * t + 1],
                       i2 = m.indices()[3 * t + 2];
            const Vec3 a = m.positions()[i0], b = m.positions()[i1], c = m.positions()[i2];
            const Vec3 face = glm::cross(b - a, c - a);
            volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
            for (auto v : {i0, i1, i2})
                back += glm::dot(face, m.normals()[v]) <= 0.0f;
        }
        EXPECT_GT(volume, 0.0f) << "its faces point out";
        EXPECT_EQ(back, 0) << "normals on the front of their faces";
    }
}

TEST(ModelsTest, AModelDressingACollidersBoxStaysAboutItsSize) {
    // What a child sees is what the boat, the tank or the deck really takes up: each model's
    // plan (x and z) covers most of its collider's and overhangs it by little (a gun's barrel,
    // a bow, a rail).
    struct Case {
        const char* name;
        std::shared_ptr<const LazyMesh> model;
        Vec2 box;        // the collider's x and z
        float overhang;  // metres the model may reach past it on each side
    };
    const Case cases[] = {
        {"player's boat", playerBoatHull(), {3, 8}, 0.45f},
        {"gunner's boat", gunBoatHull(), {4, 10}, 0.45f},
        {"patrol boat", patrolBoatHull(), {3, 7}, 0.7f},
        {"landing craft", landingCraft(), {5, 10}, 0.3f},
        {"ferry", ferry(), {6, 10}, 0.2f},
        {"battleship", battleship(), {16, 80}, 2.0f},
        {"air carrier", airCarrier(), {30, 115}, 0.5f},
        {"tank", tankBody(), {4, 6}, 0.2f},
        {"car", carBody(), {3.5f, 2}, 0.2f},
        {"pier", pier(), {30, 60}, 0.5f},
        {"course track", courseTrack(), {16, 32}, 0.1f},
        {"sand bank", sandBank({12, 1, 18}), {12, 18}, 1.0f},
        {"fort, on its island's plateau", fort(), {49, 49}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = boundsOf(*c.model->get());
        for (int axis : {0, 2}) {
            const float half = 0.5f * c.box[axis == 0 ? 0 : 1];
            EXPECT_LE(b.hi[axis], half + c.overhang);
            EXPECT_GE(b.lo[axis], -half - c.overhang);
            if (std::string(c.name).rfind("fort", 0) != 0) {
                EXPECT_GE(b.size()[axis], 1.7f * half * 0.9f) << "covers most of it";
            }
        }
    }
    // The island's plateau reaches the middle of each side of its ground's square (0.7
    // radii out) at the ground's height, and its beach lies beyond.
    const Bounds island = boundsOf(*islandGround(0)->get());
    EXPECT_NEAR(island.hi.y, 3.5f, 1e-3f);
    EXPECT_GT(island.hi.x, 0.8f);
    EXPECT_LT(island.hi.x, 1.2f);
}

// The colour a model shows most, over its coloured (not grey) surface, weighted by area.
Vec3 mainColour(const Mesh& m) {
    Vec3 sum{0.0f};
    for (int t = 0; t < m.triangleCount(); ++t) {
        const auto i0 = m.indices()[3 * t], i1 = m.indices()[3 * t + 1],
                   i2 = m.indices()[3 * t + 2];
        const float area = 0.5f * glm::length(glm::cross(m.positions()[i1] - m.positions()[i0],
                                                         m.positions()[i2] - m.positions()[i0]));
        const Vec3 c = Vec3(m.colors()[i0] + m.colors()[i1] + m.colors()[i2]) / 3.0f;
        const float saturation = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        if (saturation > 0.2f) sum += c * area;
    }
    return sum;
}

TEST(ModelsTest, OurSideIsBlueOrGreenAndTheOtherSideRed) {
    struct Case {
        const char* name;
        std::shared_ptr<const LazyMesh> model;
        bool ours;
    };
    const Case cases[] = {
        {"player's boat", playerBoatHull(), true},
        {"gunner's boat", gunBoatHull(), true},
        {"battleship", battleship(), true},
        {"patrol boat", patrolBoatHull(), false},
        {"landing craft", landingCraft(), false},
        {"helicopter", helicopterBody(), false},
        {"tank", tankBody(), false},
        {"tank's turret", tankTurret(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 main = mainColour(*c.model->get());
        if (c.ours) {
            EXPECT_GT(std::max(main.b, main.g), main.r);
        } else {
            EXPECT_GT(main.r, 1.5f * std::max(main.g, main.b));
        }
    }
}

TEST(ModelsTest, TheThreeGunsAreThreeShapes) {
    // Paging through the guns a child sees three: their lengths, heights and outlines differ.
    const Bounds a = boundsOf(*standGun(1)->get());
    const Bounds b = boundsOf(*standGun(2)->get());
    const Bounds c = boundsOf(*standGun(3)->get());
    for (const Bounds* g : {&a, &b, &c})
        EXPECT_NEAR(g->hi.x, 2.35f, 0.05f) << "every muzzle where the stand's box ends";
    EXPECT_NE(std::lround(a.size().x * 10), std::lround(b.size().x * 10));
    EXPECT_NE(std::lround(b.size().x * 10), std::lround(c.size().x * 10));
    EXPECT_NE(standGun(1)->get()->vertexCount(), standGun(2)->get()->vertexCount());
    EXPECT_NE(standGun(2)->get()->vertexCount(), standGun(3)->get()->vertexCount());
    // Held, each is the same gun at a quarter size, pointing ahead with its muzzle 0.5 m out.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Bounds held = boundsOf(*heldGun(n)->get());
        EXPECT_NEAR(held.hi.z, 0.5f, 0.02f);
        EXPECT_LT(held.size().z, 1.2f);
        EXPECT_EQ(heldGun(n)->get()->triangleCount(), standGun(n)->get()->triangleCount());
    }
}

}  // namespace
}  // namespace tw::test
