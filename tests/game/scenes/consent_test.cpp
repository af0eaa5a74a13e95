// The main menu's consent popups as a child and a grown-up meet them, through the buttons on
// screen: the policy and adverts picked for the player are two answers, only a grown-up gives
// the second, Decline takes both back, and No means no.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/services/grown_up_gate.h"
#include "tests/game/scenes/scenes_fixture.h"
#include "tests/game/services/gate_driver.h"

namespace tw::test {
namespace {

class ConsentTest : public ScenesTest {
protected:
    std::string textOf(const char* name) {
        const GameObject* o = runtime_.find(name);
        const auto* t = o ? o->getComponent<ui::Text>() : nullptr;
        return t ? t->text : "";
    }
    // Which kind of advert each banner and full-screen advert shown so far was.
    std::vector<AdKind> served() {
        std::vector<AdKind> kinds;
        for (const AdEvent& e : runtime_.system<AdsSdk>().events())
            if (e.kind == AdEventKind::Shown) kinds.push_back(e.served);
        return kinds;
    }
};

TEST_F(ConsentTest, TheWordsSayWhatTheButtonsDoAndBothAcceptAndDeclinePlay) {
    load(scenes::kMainMenuScene);
    ASSERT_TRUE(shown("privacyBox"));
    const std::string words = textOf("privacyText");
    EXPECT_EQ(words.find("to play"), std::string::npos) << words;
    EXPECT_NE(words.find("adverts"), std::string::npos) << words;
    EXPECT_NE(words.find("other games"), std::string::npos) << words;
    EXPECT_EQ(textOf("acceptText"), "Play with them");
    EXPECT_EQ(textOf("declineText"), "Play without them");
    press("declineBtn");
    EXPECT_TRUE(shown("PlayBtn")) << "Decline also plays";
    seconds(2.0f);
    EXPECT_TRUE(served().empty()) << "and without adverts";
}

TEST_F(ConsentTest, AChildsTapsGiveNoConsentToAdvertsPickedForIt) {
    load(scenes::kMainMenuScene);
    press("acceptBtn");
    EXPECT_EQ(store().getInt(keys::kPrivacy), 2);
    EXPECT_FALSE(store().hasKey(keys::kConsentSet));
    seconds(1.5f);
    ASSERT_FALSE(served().empty());
    for (AdKind kind : served())
        EXPECT_EQ(kind, AdKind::ChildDirected);

    // The child finds the grown-ups' question and taps Yes: the gate asks; the child taps the
    // close button, then Yes again and a wrong answer.
    press("PrivacyBtn");
    press("advertChoiceBtn");
    ASSERT_TRUE(shown("newPrivacy"));
    press("consentYesBtn");
    ASSERT_TRUE(gateShowing());
    tapGate(runtime_, "gateClose");
    press("consentYesBtn");
    frames(1);
    answerGateWrongly(runtime_);
    EXPECT_FALSE(store().hasKey(keys::kConsentSet));
    EXPECT_NE(runtime_.system<AdsSdk>().consent(), AdConsent::Given);
    EXPECT_TRUE(shown("newPrivacy"));
    press("consentNoBtn");
    EXPECT_FALSE(shown("newPrivacy"));
    EXPECT_NE(store().getInt(keys::kConsentSet), 1);
}

TEST_F(ConsentTest, AGrownUpsYesBehindTheGateAndDeclineTakesItBack) {
    load(scenes::kMainMenuScene);
    press("advertChoiceBtn");
    press("consentYesBtn");
    ASSERT_TRUE(gateShowing());
    frames(1);
    answerGate(runtime_);
    EXPECT_EQ(store().getInt(keys::kConsentSet), 1);
    EXPECT_EQ(store().getInt(keys::kPrivacy), 2);
    EXPECT_TRUE(shown("PlayBtn"));
    seconds(1.5f);
    ASSERT_FALSE(served().empty());
    EXPECT_EQ(served().back(), AdKind::Personalised);

    // Decline on the privacy popup: no adverts at all, and the yes is gone.
    const std::size_t before = served().size();
    press("PrivacyBtn");
    press("declineBtn");
    EXPECT_NE(store().getInt(keys::kConsentSet), 1);
    EXPECT_NE(store().getInt(keys::kPrivacy), 2);
    EXPECT_FALSE(runtime_.system<AdsSdk>().bannerVisible());
    load(scenes::kMainMenuScene);
    EXPECT_TRUE(shown("privacyBox"));
    seconds(2.0f);
    EXPECT_EQ(served().size(), before);
}

}  // namespace
}  // namespace tw::test
