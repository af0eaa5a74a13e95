// The pictures painted in code: in a run that draws, each level's tile picture is a whole
// opaque picture and no two levels look alike, every control icon has ink to show and clear
// corners, and the chosen tile's frame is solid at its edge and clear inside. Where nothing
// draws, each is a blank stand-in of the same name, painted for nobody.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
#include "game/pictures/hud_icons.h"
#include "game/pictures/level_pictures.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

// The alpha of the pixel at (u, v) in the unit square.
int alphaAt(const ui::Sprite& s, float u, float v) {
    const int x = static_cast<int>(u * static_cast<float>(s.width - 1));
    const int y = static_cast<int>(v * static_cast<float>(s.height - 1));
    const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                              static_cast<std::size_t>(x);
    return (*s.pixels)[pixel * 4 + 3];
}

// Share of pixels, 0 to 1, whose colour differs by more than a little between `a` and `b`.
float differing(const ui::Sprite& a, const ui::Sprite& b) {
    int differ = 0;
    const std::size_t n = a.pixels->size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        int d = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t at = i * 4 + k;
            d += std::abs(int{(*a.pixels)[at]} - int{(*b.pixels)[at]});
        }
        differ += d > 60;
    }
    return static_cast<float>(differ) / static_cast<float>(n);
}

class PicturesTest : public RuntimeTest {};

TEST_F(PicturesTest, WhereNothingDrawsEachPictureIsABlankOfItsName) {
    const ui::SpriteRef picture = levelPicture(4);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name, "level4Picture");
    EXPECT_FALSE(picture->pixels) << "nothing painted";
    EXPECT_EQ(hudIcon(HudIcon::Go)->name, "goIcon");
    EXPECT_FALSE(hudIcon(HudIcon::Go)->pixels);
    EXPECT_EQ(levelPicture(42)->name, "level1Picture") << "an unknown level gives the first";
}

TEST_F(PicturesTest, EachLevelsPictureIsWholeAndUnlikeTheOthers) {
    runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
    std::vector<ui::SpriteRef> pictures;
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const ui::SpriteRef p = levelPicture(level);
        ASSERT_TRUE(p && p->pixels);
        EXPECT_EQ(p, levelPicture(level)) << "painted once";
        EXPECT_GT(p->width, p->height) << "a landscape picture";
        for (float u : {0.02f, 0.5f, 0.98f})
            for (float v : {0.02f, 0.5f, 0.98f})
                EXPECT_EQ(alphaAt(*p, u, v), 255) << "opaque at " << u << ", " << v;
        pictures.push_back(p);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(differing(*pictures[i], *pictures[j]), 0.05f)
                << "levels " << i + 1 << " and " << j + 1 << " look alike";
}

TEST_F(PicturesTest, EveryIconShowsInkOnAClearGroundAndTheFrameIsClearInside) {
    runtime_.system<RenderSystem>().setRenderer(std::make_unique<RecordingRenderer>());
    for (int i = 0; i < kHudIconCount; ++i) {
        const auto which = static_cast<HudIcon>(i);
        if (which == HudIcon::HurtEdge) continue;  // a full-screen edge, checked below
        const ui::SpriteRef icon = hudIcon(which);
        SCOPED_TRACE(icon->name);
        ASSERT_TRUE(icon->pixels);
        int inked = 0;
        for (std::size_t k = 3; k < icon->pixels->size(); k += 4)
            inked += (*icon->pixels)[k] > 200;
        EXPECT_GT(inked, icon->width * icon->height / 20) << "too little to see";
        EXPECT_EQ(alphaAt(*icon, 0.01f, 0.01f), 0) << "a clear corner";
    }
    const ui::SpriteRef edge = hudIcon(HudIcon::HurtEdge);
    EXPECT_GT(alphaAt(*edge, 0.0f, 0.5f), 150) << "red at the edge";
    EXPECT_EQ(alphaAt(*edge, 0.5f, 0.5f), 0) << "the play in sight";

    const ui::SpriteRef frame = chosenTileFrame();
    ASSERT_TRUE(frame && frame->pixels);
    EXPECT_GT(alphaAt(*frame, 0.5f, 0.04f), 200) << "solid along the edge";
    EXPECT_GT(alphaAt(*frame, 0.04f, 0.5f), 200);
    EXPECT_EQ(alphaAt(*frame, 0.5f, 0.5f), 0) << "the tile shows through";
    EXPECT_EQ(alphaAt(*frame, 0.2f, 0.2f), 0);
}

}  // namespace
}  // namespace tw::test
