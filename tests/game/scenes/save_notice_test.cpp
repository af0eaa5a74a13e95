// When the settings store cannot save (here its file is a link, which it never writes
// through), the screen says so once at the start of the run, over whatever scene is up, without
// standing in the way of a press; a store that saves never shows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/ui_system.h"

#include "scenes_fixture.h"

namespace tw::test {
namespace {

class SaveNoticeTest : public ScenesTest {
protected:
    // Plants a link under the store's name before anything opens the store.
    void storeCannotSave() {
        std::filesystem::create_symlink(runtime_.dataFolder() / "elsewhere.db",
                                        runtime_.dataFolder() / "settings.db");
        ASSERT_FALSE(store().isPersistent());
    }
};

TEST_F(SaveNoticeTest, ProgressThatCannotBeSavedIsSaidOnScreenOnceAndPlayGoesOn) {
    storeCannotSave();
    load(scenes::kMainMenuScene);
    ASSERT_TRUE(shown("saveNotice"));
    // The consent buttons under it still take presses, and the next scene carries it on.
    press("acceptBtn");
    press("PlayBtn");
    ASSERT_TRUE(runUntil([&] { return sceneIndex() != scenes::kMainMenuScene; }, 3.0f));
    frames(2);
    EXPECT_TRUE(shown("saveNotice")) << "the notice went with the first scene";
    ASSERT_TRUE(runUntil([&] { return !shown("saveNotice"); }, 8.0f));
    EXPECT_GT(runtime_.time().realtimeExact(), 5.5);
    // Said once: neither this scene nor a new one shows it again.
    seconds(2.0f);
    EXPECT_FALSE(shown("saveNotice"));
    load(scenes::kMainMenuScene);
    seconds(1.0f);
    EXPECT_FALSE(shown("saveNotice"));
}

TEST_F(SaveNoticeTest, AStoreThatSavesShowsNothing) {
    ASSERT_TRUE(store().isPersistent());
    load(scenes::kMainMenuScene);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(shown("saveNotice"));
        seconds(0.5f);
    }
}

TEST_F(SaveNoticeTest, TheNoticeTakesNoPress) {
    storeCannotSave();
    load(scenes::kMainMenuScene);
    const GameObject* notice = runtime_.find("saveNotice");
    ASSERT_TRUE(notice);
    const std::optional<ui::Rect> r = ui::screenRect(*notice);
    ASSERT_TRUE(r);
    GameObject* top = runtime_.system<ui::UiSystem>().hitTest(r->center());
    EXPECT_TRUE(top == nullptr || (top != notice && top->name() != "saveNoticeText"))
        << top->name();
}

}  // namespace
}  // namespace tw::test
