// Textures made in code: the foam and flag patterns tile without seams, and a change to a
// texel gives the texture a new revision (so the renderer uploads it again).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"

namespace tw::test {
namespace {

// The largest jump between neighbouring texels across the texture's wrap-around edges,
// against the largest jump anywhere inside it.
struct Seams {
    float atEdges = 0.0f;
    float inside = 0.0f;
};
Seams seamsOf(const Texture& t, bool alongV) {
    Seams s;
    const auto jump = [&](int x0, int y0, int x1, int y1) {
        const Color d = t.texel(x0, y0) - t.texel(x1, y1);
        return std::abs(d.r) + std::abs(d.g) + std::abs(d.b) + std::abs(d.a);
    };
    for (int i = 0; i < t.height(); ++i) {
        s.atEdges = std::max(s.atEdges, jump(t.width() - 1, i, 0, i));
        for (int x = 1; x < t.width(); ++x)
            s.inside = std::max(s.inside, jump(x - 1, i, x, i));
    }
    if (alongV) {
        for (int x = 0; x < t.width(); ++x)
            s.atEdges = std::max(s.atEdges, jump(x, t.height() - 1, x, 0));
    }
    return s;
}

TEST(TextureTest, FoamIsStreaksOnClearWaterThatTileWithoutSeams) {
    const auto foam = Texture::foam(64);
    ASSERT_EQ(foam->width(), 64);
    ASSERT_EQ(foam->pixels().size(), 64u * 64u * 4u);
    int clear = 0, streaks = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float a = foam->texel(x, y).a;
            clear += a < 0.05f;
            streaks += a > 0.3f;
            EXPECT_GT(foam->texel(x, y).b, 0.9f) << "foam is white";
        }
    }
    EXPECT_GT(clear, 64 * 64 / 2) << "mostly clear water";
    EXPECT_GT(streaks, 64 * 64 / 40) << "with streaks of foam";
    const Seams s = seamsOf(*foam, true);
    EXPECT_LE(s.atEdges, s.inside + 1e-3f) << "no seam where the tiles meet";
}

TEST(TextureTest, AFlagHasAlternatingStripesAndRipplesSeamlesslyAlongU) {
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const auto flag = Texture::flag(blue, white, 3, 32);
    // Down the middle of the flag (where the wave is at rest): blue, white, blue.
    const Color bands[3] = {flag->texel(0, 5), flag->texel(0, 16), flag->texel(0, 27)};
    EXPECT_GT(bands[0].b, bands[0].r + 0.5f);
    EXPECT_GT(bands[1].r, 0.8f);
    EXPECT_GT(bands[2].b, bands[2].r + 0.5f);
    EXPECT_FLOAT_EQ(flag->texel(5, 5).a, 1.0f) << "a flag is opaque";
    const Seams s = seamsOf(*flag, false);
    EXPECT_LE(s.atEdges, s.inside + 1e-3f);
}

TEST(TextureTest, ChangingATexelGivesANewRevision) {
    Texture t(4, 2, kColorBlack);
    EXPECT_EQ(t.texel(3, 1), kColorBlack);
    const auto before = t.revision();
    t.setTexel(3, 1, kColorWhite);
    EXPECT_NE(t.revision(), before);
    EXPECT_EQ(t.texel(3, 1), kColorWhite);
    EXPECT_EQ(t.texel(-1, 3), kColorWhite) << "coordinates wrap";
    EXPECT_NE(Texture(1, 1).revision(), Texture(1, 1).revision());
}

}  // namespace
}  // namespace tw::test
