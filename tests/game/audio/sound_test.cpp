// The game's generated sounds and music, the stored sound settings, and the music each scene
// chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "game/audio/game_sounds.h"
#include "game/audio/music_choice.h"
#include "game/audio/music_loops.h"
#include "game/audio/sound_settings.h"
#include "game/core/game_constants.h"
#include "game/core/scene_helpers.h"
#include "game/services/background_music.h"
#include "tests/game/effects/effects_fixture.h"

namespace tw::test {
namespace {

// What a listener tells sounds apart by: how long, how loud, how bright (zero crossings a
// second) and where the loudness sits in time.
struct Character {
    // loudPoint is a time in seconds from the start of the clip, not a share of its length, so a
    // stretched copy of a sound has a later one.
    float seconds = 0, rms = 0, crossingsPerSecond = 0, loudPoint = 0;
};

Character characterOf(const AudioClip& clip) {
    Character c;
    const auto s = clip.samples();
    c.seconds = clip.lengthSeconds();
    double energy = 0, weighted = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        energy += s[i] * s[i];
        weighted += s[i] * s[i] * static_cast<double>(i);
        // Zero counts as positive here: the samples 0.1, 0, 0.1 hold no crossing, while 0.1, -0.1,
        // 0 hold two.
        if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    // The clip must have samples and must not be pure silence. With no samples this is 0 / 0, and
    // with no energy the loud point below is; the resulting NaN would make every comparison in
    // distinct() come out as "not apart".
    c.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(s.size())));
    c.crossingsPerSecond = static_cast<float>(crossings) / c.seconds;
    // The mean sample index weighted by energy, turned into seconds. Two equally loud samples at
    // indexes 0 and 100 give 50, which at 1000 samples a second is 0.05 s.
    c.loudPoint = static_cast<float>(weighted / energy / clip.sampleRate());
    return c;
}

// Two sounds are told apart when one of these differs by at least a quarter.
bool distinct(const Character& a, const Character& b) {
    // The quarter is taken of the larger value, so the order of the arguments does not matter: 1.0
    // and 0.7 are apart (0.3 > 0.25), 1.0 and 0.8 are not. Two zeros are never apart, because the
    // comparison is strict.
    auto apart = [](float x, float y) {
        return std::fabs(x - y) > 0.25f * std::max(std::fabs(x), std::fabs(y));
    };
    return apart(a.seconds, b.seconds) || apart(a.rms, b.rms) ||
           apart(a.crossingsPerSecond, b.crossingsPerSecond) || apart(a.loudPoint, b.loudPoint);
}

// Starts and ends on silence, so it neither clicks nor clips.
void expectClean(const AudioClip& clip, const std::string& what) {
    const auto s = clip.samples();
    // This has to stop the helper, since front() and back() below are undefined on an empty clip.
    ASSERT_GT(s.size(), 100u) << what;
    EXPECT_LE(clip.peak(), 1.0f) << what;
    EXPECT_GT(clip.peak(), 0.1f) << what;
    // For a tune, which plays end to start, both limits together keep the jump at the seam under
    // 0.04.
    EXPECT_LT(std::fabs(s.front()), 0.02f) << what;
    EXPECT_LT(std::fabs(s.back()), 0.02f) << what;
}

TEST(GameSounds, EachSoundIsCleanAndSoundsUnlikeTheOthers) {
    // The order must follow GameSound, whose values are the indexes. The names only label
    // failures, but the length checks at the end of the test pick button, explosion and fanfare by
    // the positions 0, 3 and 6.
    const char* names[kGameSoundCount] = {"button", "shot",       "hit",     "explosion",
                                          "splash", "checkpoint", "fanfare", "hurt"};
    std::vector<Character> characters;
    for (int i = 0; i < kGameSoundCount; ++i) {
        const auto clip = gameSound(static_cast<GameSound>(i));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip, gameSound(static_cast<GameSound>(i))) << "made once";
        expectClean(*clip, names[i]);
        characters.push_back(characterOf(*clip));
    }
    // Starting j after i compares each pair once and no sound with itself; eight sounds make 28
    // pairs.
    for (int i = 0; i < kGameSoundCount; ++i)
        for (int j = i + 1; j < kGameSoundCount; ++j)
            EXPECT_TRUE(distinct(characters[i], characters[j])) << names[i] << " / " << names[j];
    // A button blip is short; the boom and the fanfare are long.
    EXPECT_LT(characters[0].seconds, 0.2f);
    EXPECT_GT(characters[3].seconds, 1.0f);
    EXPECT_GT(characters[6].seconds, 1.0f);
    // A value outside the enumeration falls back to the button sound instead of giving no clip.
    EXPECT_EQ(gameSound(static_cast<GameSound>(99)), gameSound(GameSound::Button));
}

TEST(MusicLoops, EveryTuneLoopsCleanlyAndDiffers) {
    std::vector<std::shared_ptr<const AudioClip>> loops;
    for (int i = 0; i < kMusicTuneCount; ++i) {
        auto clip = musicLoop(static_cast<MusicTune>(i));
        ASSERT_TRUE(clip);
        expectClean(*clip, "tune " + std::to_string(i));
        EXPECT_GT(clip->lengthSeconds(), 6.0f);
        EXPECT_LT(clip->lengthSeconds(), 10.0f);
        // Only the earlier tunes are in the list, so a tune is never compared with itself. Lengths
        // get a finer test of their own: loops of 8.0 and 8.5 s are far from a quarter apart, yet
        // 0.5 s is enough to count as different here.
        for (const auto& other : loops)
            EXPECT_TRUE(distinct(characterOf(*clip), characterOf(*other)) ||
                        std::fabs(clip->lengthSeconds() - other->lengthSeconds()) > 0.3f);
        loops.push_back(std::move(clip));
    }
    struct Case {
        int level;
        MusicTune tune;
    };
    // Levels 1 to 8 repeat on foot, boat, gunner. Levels 0 and 12 are multiples of 3 like the
    // gunner levels but must give the on-foot tune, so a bare remainder by 3 would not pass.
    for (const Case& c :
         {Case{1, MusicTune::OnFoot}, Case{4, MusicTune::OnFoot}, Case{7, MusicTune::OnFoot},
          Case{2, MusicTune::Boat}, Case{5, MusicTune::Boat}, Case{8, MusicTune::Boat},
          Case{3, MusicTune::Gunner}, Case{6, MusicTune::Gunner}, Case{0, MusicTune::OnFoot},
          Case{12, MusicTune::OnFoot}})
        EXPECT_EQ(tuneForLevel(c.level), c.tune) << "level " << c.level;
}

using SoundSettingsTest = EffectsTest;

TEST_F(SoundSettingsTest, StoredVolumesScaleMusicAndEffectsApart) {
    EXPECT_FLOAT_EQ(SoundSettings::musicVolume(), 1.0f);  // never set: full
    EXPECT_FLOAT_EQ(SoundSettings::effectsVolume(), 1.0f);
    EXPECT_FALSE(SoundSettings::muted());

    struct Case {
        int stored;
        float volume;
    };
    // Stored volumes are whole percentages, held to 0 to 100 when read: 250 reads as 1.0 and -7 as
    // 0.0.
    for (const Case& c :
         {Case{0, 0.0f}, Case{35, 0.35f}, Case{100, 1.0f}, Case{250, 1.0f}, Case{-7, 0.0f}}) {
        prefs::setInt(keys::kSoundVolume, c.stored);
        EXPECT_FLOAT_EQ(SoundSettings::effectsVolume(), c.volume) << c.stored;
    }
    // Writing rounds to the nearest percent: 42.6 becomes 43, where cutting off would give 42.
    SoundSettings::setMusicVolume(0.426f);
    EXPECT_EQ(prefs::getInt(keys::kMusicVolume), 43);
    SoundSettings::setEffectsVolume(2.0f);
    EXPECT_EQ(prefs::getInt(keys::kSoundVolume), 100);
    // NaN passes through ordinary range comparisons unnoticed, so it is tried separately; it must
    // be stored as silence.
    SoundSettings::setEffectsVolume(std::nanf(""));
    EXPECT_EQ(prefs::getInt(keys::kSoundVolume), 0);
    SoundSettings::setEffectsVolume(0.5f);

    // What reaches the sound: each source scaled by its group's setting.
    auto& music = scene().create("bgSound").addComponent<AudioSource>(
        AudioSourceDef{.clip = musicLoop(MusicTune::Menu),
                       .volume = 0.8f,
                       .loop = true,
                       .group = AudioGroup::Music});
    auto& shot = scene().create("shot").addComponent<AudioSource>(
        AudioSourceDef{.clip = gameSound(GameSound::Shot), .volume = 1.0f});
    (void)music;
    (void)shot;
    auto& sound = runtime_.system<AudioSystem>();
    // The group holds the stored 43 percent, not the 0.426 that was asked for, and the source's
    // own 0.8 is no part of it.
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Music), 0.43f);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Effects), 0.5f);
    // Muting reaches the group with no frame run in between, and unmuting brings back 0.43, so the
    // mute must not overwrite the stored volume.
    SoundSettings::setMuted(true);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Music), 0.0f);
    SoundSettings::setMuted(false);
    EXPECT_FLOAT_EQ(sound.groupVolume(AudioGroup::Music), 0.43f);
}

class MusicChoiceTest : public EffectsTest {
protected:
    MusicChoiceTest() {
        SceneList& list = runtime_.sceneList();
        for (int i = 0; i < 3; ++i) {
            list.add("screen" + std::to_string(i), [i](Scene& s) {
                GameObject& bg = s.create("bgSound");
                // No clip is given here, so a tune found on this source later was put there by the
                // music choice.
                bg.addComponent<AudioSource>(AudioSourceDef{.loop = true});
                bg.addComponent<BackgroundMusic>();
                s.create("music").addComponent<MusicChoice>().choice =
                    i < 2 ? MusicChoice::kMenus : MusicChoice::kStoredLevel;
            });
        }
    }
    // The instance is static and outlives the test's scenes; left set, it would carry over into
    // the next test.
    ~MusicChoiceTest() override { BackgroundMusic::instance = nullptr; }
    AudioSource* music() { return findComponent<AudioSource>("bgSound"); }
};

TEST_F(MusicChoiceTest, MenusKeepTheirTuneAndTheMissionPlaysItsMode) {
    runtime_.loadScene(0);
    frames(2);
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(music()->clip(), musicLoop(MusicTune::Menu));
    EXPECT_EQ(music()->group, AudioGroup::Music);
    EXPECT_TRUE(music()->isPlaying());

    // The next menu: the same source plays on from where it was.
    frames(20);
    // A source started afresh by the next scene would be only two frames into the tune, well short
    // of this time after more than twenty frames.
    const float at = music()->time();
    runtime_.loadScene(1);
    frames(2);
    EXPECT_EQ(music()->clip(), musicLoop(MusicTune::Menu));
    EXPECT_GT(music()->time(), at);

    // Set before the scene loads, since its music follows the stored level; level 3 is a gunner
    // level.
    prefs::setInt(keys::kCurrentLevel, 3);
    runtime_.loadScene(2);
    frames(2);
    EXPECT_EQ(music()->clip(), musicLoop(MusicTune::Gunner));
    EXPECT_TRUE(music()->isPlaying());
}

}  // namespace
}  // namespace tw::test
