/*
 * Checks that showing the story panel types the stored level's story into the controller's text,
 * one character at a time. The fixture joins a controller, its text and a hidden panel, and each
 * of its tests stores the level before showing the panel, because showing it starts the typing.
 * Time then runs in 0.01-s steps, and the text is compared with a whole story or its beginning.
 * The last test repeats this with the panel of a real mission.
 */
#include "game/menus/book_reading_script.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/mission/game_controler.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/runtime_fixture.h"

namespace tw::test {
namespace {

// The position here is the story number that the reader reports. Line breaks count as typed
// characters.
const std::string kStories[] = {
    "Eliminate enemy troops landed\n on your battleship!",
    "Drive military boat let your \ngunner take care of enemies.",
    "Grab the machine gun and destroy enemy\nboats attacking your air carrier.",
};

// A controller that only knows its story text, and the story panel, hidden until shown.
class StoryTest : public RuntimeTest {
protected:
    StoryTest() {
        GameObject& controller = scene().create("controller");
        text_ = scene().create("storyText").addComponent<ui::Text>();
        controller.addComponent<gameControler>().storyText = text_;
        GameObjectDef def;
        def.name = "Story";
        // Starts hidden, so adding the reader types nothing until a test has stored its level.
        def.active = false;
        panel_ = scene().create(def);
        reader_ = panel_->addComponent<BookReadingScript>();
        frames(1);
    }
    void show(bool shown) { panel_->setActive(shown); }
    // Steps frames of 0.01 s, so that the 0.05-s character waits fall on frames.
    void type(float seconds) { runtime_.runFor(seconds, 0.01f); }
    const std::string& typed() { return text_->text; }

    Ref<ui::Text> text_;
    Ref<GameObject> panel_;
    Ref<BookReadingScript> reader_;
};

TEST_F(StoryTest, EachLevelTypesItsStory) {
    // Level and expected story. Levels 1 to 8 go round in threes, and 0, 9 and -4 get the last
    // story.
    const std::pair<int, int> cases[] = {{1, 0}, {4, 0}, {7, 0}, {2, 1}, {5, 1}, {8, 1},
                                         {3, 2}, {6, 2}, {0, 2}, {9, 2}, {-4, 2}};
    for (auto [level, story] : cases) {
        runtime_.settings().setInt("currentLevel", level);
        // Typing adds to the text already there, so the previous story has to go first.
        text_->text.clear();
        show(true);
        // Long enough for the longest story: 72 characters take 0.1 + 72 × 0.05 = 3.7 s.
        type(5.0f);
        EXPECT_EQ(reader_->i, story) << level;
        EXPECT_EQ(typed(), kStories[story]) << level;
        show(false);
    }
}

TEST_F(StoryTest, TheFirstStoryTakesTwoPointSixSeconds) {
    ASSERT_EQ(kStories[0].size(), 50u);
    runtime_.settings().setInt("currentLevel", 1);
    show(true);
    // The first character after 0.1 s, then one each 0.05 s: the 50th at 2.55 s, and the
    // sequence ends after its last wait, at 2.6 s.
    const std::pair<float, std::size_t> timeline[] = {{0.09f, 0},  {0.11f, 1},  {1.11f, 21},
                                                      {2.54f, 49}, {2.56f, 50}, {4.0f, 50}};
    float elapsed = 0.0f;
    for (auto [at, characters] : timeline) {
        // The timeline holds times since the start, so only the difference is run. At 1.11 s, 20
        // waits have followed the first character, which makes 21.
        type(at - elapsed);
        elapsed = at;
        EXPECT_EQ(typed(), kStories[0].substr(0, characters)) << at << " s";
    }
}

TEST_F(StoryTest, HidingStopsTheTypingAndShowingTypesItAgainAfterIt) {
    runtime_.settings().setInt("currentLevel", 2);
    show(true);
    type(1.11f);
    const std::string partial = kStories[1].substr(0, 21);
    EXPECT_EQ(typed(), partial);
    show(false);
    type(3.0f);
    EXPECT_EQ(typed(), partial);
    show(true);
    type(5.0f);
    // The second showing starts its story from the beginning, behind the 21 characters left by the
    // first.
    EXPECT_EQ(typed(), partial + kStories[1]);
}

TEST_F(StoryTest, TheBookButtonChangesNothing) {
    runtime_.settings().setInt("currentLevel", 3);
    show(true);
    type(4.0f);
    reader_->btnBook();
    type(1.0f);
    EXPECT_EQ(typed(), kStories[2]);
}

// In a whole mission scene: the controller's story panel types the mission's story.
class MissionStoryTest : public MissionTest {};

TEST_F(MissionStoryTest, TheMissionsStoryPanelTypesItsLevelsStory) {
    for (int level : {2, 3, 4}) {
        startMission(level);
        auto& text = scene().create("storyText").addComponent<ui::Text>();
        // Set before the reader is added: the panel is already active, so no later showing will
        // start the typing.
        ctl().storyText = text;
        ASSERT_TRUE(m.story->activeSelf());
        m.story->addComponent<BookReadingScript>();
        runtime_.runFor(5.0f, 0.01f);
        // The expected story comes from storyFor itself, so this tests the connection to the
        // mission; the level table is tested above.
        EXPECT_EQ(text.text, kStories[BookReadingScript::storyFor(level)]) << level;
    }
}

}  // namespace
}  // namespace tw::test
