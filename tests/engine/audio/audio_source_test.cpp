/*
 * Checks how a source keeps its playing state and position as frames pass, and what the audio
 * system sends to its back end. Each frame moves a playing source's clock on by 20 ms, so
 * positions are frame counts times 0.02. Pausing a source, pausing the listener, disabling the
 * component and deactivating its object all halt the sound, but they differ in whether isPlaying()
 * stays true and whether the position is kept. Where the voices sent matter, a recording back end
 * is installed before the frames run.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>

#include "engine/audio/audio_listener.h"
#include "tests/engine/audio/audio_fixture.h"

namespace tw::test {
namespace {

// 0.1 s: five 20 ms frames.
std::shared_ptr<const AudioClip> shortClip() {
    return AudioClip::tone(440.0f, 0.1f);
}

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLength) {
    AudioSource& s = addSource(shortClip());
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_TRUE(s.isPlaying());
    frames(4);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.08f, 1e-5f);
    // The fifth frame brings the clock to 0.1 s, the clip's length. Ending by itself also rewinds,
    // so time() reads 0 and not 0.1.
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipStartsOverAtItsEnd) {
    AudioSource& s = addSource(shortClip(), /*loop=*/true);
    s.play();
    frames(7);
    EXPECT_TRUE(s.isPlaying());
    // Seven frames are 0.14 s; taking off one play of 0.1 s leaves 0.04.
    EXPECT_NEAR(s.time(), 0.04f, 1e-5f);
    frames(100);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheBeginning) {
    AudioSource& s = addSource(shortClip());
    s.play();
    frames(3);
    // Without the restart, the clip would have two frames left at this point and would end before
    // the four below.
    s.play();
    EXPECT_EQ(s.time(), 0.0f);
    frames(4);
    EXPECT_TRUE(s.isPlaying()) << "the restart gives the whole clip again";
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, StopRewindsAndPauseHoldsThePosition) {
    AudioSource& s = addSource(shortClip());
    s.play();
    frames(2);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // Ten frames are twice the clip's length, so a clock that still ran would show.
    frames(10);
    EXPECT_NEAR(s.time(), 0.04f, 1e-5f);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    frames(2);
    EXPECT_NEAR(s.time(), 0.08f, 1e-5f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    // After stop() there is nothing to hold, so the unPause() that follows must not start the
    // source again.
    s.pause();  // not playing: nothing to pause
    s.unPause();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PausingTheListenerStopsEverySourceAndResumingContinuesThem) {
    AudioSource& music = addSource(AudioClip::tone(220.0f, 1.0f), /*loop=*/true);
    AudioSource& shot = addSource(shortClip());
    music.play();
    shot.play();
    frames(2);

    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::paused());
    // A whole second passes, ten times the length of the shot. Only the clocks are held: both
    // sources still report playing, unlike one that was paused itself.
    frames(50);
    EXPECT_TRUE(music.isPlaying()) << "a paused listener leaves sources playing";
    EXPECT_TRUE(shot.isPlaying()) << "its clock is held, so the shot has not ended";
    EXPECT_NEAR(music.time(), 0.04f, 1e-5f);
    EXPECT_NEAR(shot.time(), 0.04f, 1e-5f);

    AudioListener::setPause(false);
    frames(2);
    EXPECT_NEAR(music.time(), 0.08f, 1e-5f);
    EXPECT_TRUE(shot.isPlaying());
    frames(1);
    EXPECT_FALSE(shot.isPlaying()) << "0.1 s of listening in all";
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, ASourceStartedWhileTheListenerIsPausedWaitsAtItsStart) {
    AudioSource& s = addSource(shortClip());
    AudioListener::setPause(true);
    s.play();
    // The play request is accepted at once, but the clock stays at 0 for these ten frames. The
    // full five frames are still due after resuming.
    frames(10);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    AudioListener::setPause(false);
    frames(5);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SoundKeepsGoingWhenTheTimeScaleIsZero) {
    AudioSource& s = addSource(shortClip());
    // The source's clock does not follow scaled time, so the clip ends after its usual five
    // frames.
    runtime_.time().setTimeScale(0.0f);
    s.play();
    frames(5);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    struct Case {
        const char* name;
        bool playOnAwake;
        bool built;  // made inside a scene build, so onEnable runs after the builder
    };
    const Case cases[] = {
        {"added to a live scene", true, false},
        {"made by a scene builder", true, true},
        {"switched off", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = nullptr;
        auto make = [&](Scene& sc) {
            s = &sc.create("s").addComponent<AudioSource>(
                AudioSourceDef{.clip = shortClip(), .loop = true, .playOnAwake = c.playOnAwake});
        };
        // In a live scene the component is enabled as it is added; within build() that waits until
        // the builder returns. The checks below must hold either way.
        if (c.built) {
            scene().build(make);
        } else {
            make(scene());
        }
        EXPECT_EQ(s->isPlaying(), c.playOnAwake);
        frames(2);
        s->setEnabled(false);
        EXPECT_FALSE(s->isPlaying()) << "disabling stops";
        // Enabling again starts from 0 when playOnAwake is set. It does not resume the play that
        // disabling cut off after two frames.
        s->setEnabled(true);
        EXPECT_EQ(s->isPlaying(), c.playOnAwake);
        EXPECT_EQ(s->time(), 0.0f);
        destroy(s->gameObject());
        frames(1);
    }
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSourceAndPlayThenDoesNothing) {
    AudioSource& s = addSource(shortClip(), /*loop=*/true);
    s.play();
    frames(1);
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // The system drops a source whose object is inactive, so it no longer gets a voice.
    EXPECT_TRUE(audio().sources().empty());
}

// A controller that plays a sound of another object as it wakes, as mission scripts do.
class PlaysInAwake : public Component {
public:
    // awake() uses this without a null check, so it must be assigned before the component wakes.
    // The builder below does so before it returns.
    AudioSource* sound = nullptr;
    void awake() override { sound->play(); }
};

TEST_F(AudioSourceTest, APlayAskedForBeforeTheSourcesOwnEnableIsHeard) {
    // The audio system takes ownership through the unique_ptr. The raw pointer is kept for reading
    // what was recorded and is valid while this back end stays installed.
    auto* rec = new RecordingAudioBackend();
    audio().setBackend(std::unique_ptr<AudioBackend>(rec));
    struct Case {
        const char* name;
        bool sourceObjectActive;
        bool sourceEnabled;
        bool plays;
    };
    // A play asked for before the source's own enable is kept if the source does become enabled.
    // With an inactive object or a disabled component it comes to nothing.
    const Case cases[] = {
        {"active source made after the controller", true, true, true},
        {"source on an inactive object", false, true, false},
        {"disabled source", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaysInAwake* controller = nullptr;
        AudioSource* water = nullptr;
        scene().build([&](Scene& s) {
            // The controller is created first so that it wakes before the source is enabled, which
            // is the order being tested.
            controller = &s.create("controller").addComponent<PlaysInAwake>();
            GameObjectDef def;
            def.name = "waterSound";
            def.active = c.sourceObjectActive;
            water = &s.create(def).addComponent<AudioSource>(
                AudioSourceDef{.clip = AudioClip::tone(220.0f, 1.0f), .playOnAwake = false});
            water->setEnabled(c.sourceEnabled);
            controller->sound = water;
        });
        frames(2);
        EXPECT_EQ(water->isPlaying(), c.plays);
        if (c.plays) {
            EXPECT_NEAR(water->time(), 0.04f, 1e-5f);  // from its start, in the first frame
            ASSERT_EQ(rec->last.size(), 1u);
            EXPECT_EQ(rec->last[0].mode, VoiceState::Mode::Playing);
        }
        destroy(controller->gameObject());
        destroy(water->gameObject());
        frames(1);
    }
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    AudioSource& s = addSource(nullptr);
    s.play();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsButTheSameClipPlaysOn) {
    auto music = AudioClip::tone(220.0f, 1.0f);
    AudioSource& s = addSource(music, /*loop=*/true);
    s.play();
    frames(3);
    // Setting the clip it already has leaves the clock at 0.06 s, after three frames. A different
    // clip stops the source even when it is just as long.
    s.setClip(music);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.06f, 1e-5f);
    s.setClip(AudioClip::tone(330.0f, 1.0f));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, TheBackEndGetsEachSourcesStateWithItsVolumeClamped) {
    auto* rec = new RecordingAudioBackend();
    audio().setBackend(std::unique_ptr<AudioBackend>(rec));
    // Voices arrive in the order the sources were added, so the indices 0, 1 and 2 below are loud,
    // quiet and broken.
    AudioSource& loud = addSource(shortClip());
    AudioSource& quiet = addSource(shortClip(), /*loop=*/true);
    AudioSource& broken = addSource(shortClip());
    loud.volume = 4.0f;
    quiet.volume = 0.25f;
    // A volume that is not a number must arrive as 0. This source is never played, yet it still
    // gets a voice, in Stopped mode.
    broken.volume = std::numeric_limits<float>::quiet_NaN();
    loud.play();
    quiet.play();
    quiet.pause();
    frames(1);

    using Mode = VoiceState::Mode;
    ASSERT_EQ(rec->last.size(), 3u);
    EXPECT_EQ(rec->last[0].volume, 1.0f);
    EXPECT_EQ(rec->last[0].mode, Mode::Playing);
    EXPECT_TRUE(rec->last[0].restarted);
    EXPECT_EQ(rec->last[1].volume, 0.25f);
    EXPECT_EQ(rec->last[1].mode, Mode::Paused);
    EXPECT_TRUE(rec->last[1].loop);
    EXPECT_EQ(rec->last[2].volume, 0.0f);
    EXPECT_EQ(rec->last[2].mode, Mode::Stopped);

    // One frame has run already, so these four complete the five of the loud clip and its clock
    // ends. The restarted flag was raised for the first frame and is down by now.
    frames(4);
    EXPECT_FALSE(rec->last[0].restarted);
    EXPECT_EQ(rec->last[0].mode, Mode::RingingOut) << "the device may still have its tail";
    // Stopping still matters after the clock has ended: it turns RingingOut into Stopped, which
    // cuts the tail.
    loud.stop();
    AudioListener::setPause(true);
    frames(1);
    EXPECT_EQ(rec->last[0].mode, Mode::Stopped);
    EXPECT_TRUE(rec->lastListenerPaused);
}

TEST_F(AudioSourceTest, GroupVolumesScaleMusicAndEffectsSeparately) {
    auto* rec = new RecordingAudioBackend();
    audio().setBackend(std::unique_ptr<AudioBackend>(rec));
    AudioSource& shot = addSource(AudioClip::tone(440.0f, 1.0f));
    shot.volume = 0.5f;
    AudioSource& music = addSource(AudioClip::tone(220.0f, 1.0f), true);
    music.group = AudioGroup::Music;
    EXPECT_FLOAT_EQ(audio().groupVolume(AudioGroup::Music), 1.0f);  // full at first
    struct Case {
        float music, effects;     // group settings
        float musicOut, shotOut;  // what the back end is sent
    };
    // The level sent is source volume times group volume, with the group clamped to 0..1. Effects
    // at 0.2 turn the shot's 0.5 into 0.1, while 3.0 counts as 1 and leaves 0.5. Negative and
    // not-a-number settings give 0.
    for (const Case& c : {Case{0.4f, 1.0f, 0.4f, 0.5f}, Case{1.0f, 0.2f, 1.0f, 0.1f},
                          Case{-1.0f, 3.0f, 0.0f, 0.5f}, Case{std::nanf(""), 0.0f, 0.0f, 0.0f}}) {
        audio().setGroupVolume(AudioGroup::Music, c.music);
        audio().setGroupVolume(AudioGroup::Effects, c.effects);
        frames(1);
        ASSERT_EQ(rec->last.size(), 2u);
        // The shot was added first, so it is voice 0, although each case lists music first.
        EXPECT_FLOAT_EQ(rec->last[0].volume, c.shotOut);
        EXPECT_FLOAT_EQ(rec->last[1].volume, c.musicOut);
    }
}

}  // namespace
}  // namespace tw::test
