// Every level says what wins it: in gold under the story before play, and in a line across the
// top while playing. The story texts themselves stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/core/level_table.h"
#include "game/menus/book_reading_script.h"
#include "scenes_fixture.h"

namespace tw::test {
namespace {

class GoalsTest : public ScenesTest {
protected:
    // The words of text `name` if it is drawn now (active, on an enabled canvas); else empty.
    std::string drawnText(const char* name) {
        for (const ui::UiNode& n : ui::layoutUi(runtime_)) {
            if (n.object->name() != name) continue;
            const auto* text = n.object->getComponent<ui::Text>();
            return text ? text->text : std::string();
        }
        return {};
    }
};

TEST_F(GoalsTest, EachLevelSaysItsGoalUnderTheStoryAndWhilePlaying) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string goal = levelInfo(level).goal;
        startMission(level);
        if (shown("SkipBtn")) {
            press("SkipBtn");
            ASSERT_TRUE(runUntil([&] { return shown("StoryPlayBtn"); }, 5.0f));
        }
        seconds(5.0f);  // the story is typed out
        EXPECT_EQ(drawnText("storyGoal"), goal);
        const BookReadingScript reader;
        EXPECT_EQ(drawnText("storyText"),
                  reader.story[static_cast<std::size_t>(BookReadingScript::storyFor(level))]);
        EXPECT_EQ(drawnText("goalLineText"), "") << "no line over the story";

        press("StoryPlayBtn");
        frames(2);
        EXPECT_EQ(drawnText("goalLineText"), goal);
    }
}

}  // namespace
}  // namespace tw::test
