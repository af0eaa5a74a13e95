/*
 * Opens the real SDL backend on its "dummy" driver and checks what the device mixes, not just what
 * the engine believes it plays. A BlockProbe is hung on the backend as its mix tap: the audio
 * thread reports each block to it while the test thread waits for fresh blocks and compares their
 * peak with the level worked out by hand. Tests change a source or the listener, run a frame and
 * only then ask the probe. The last test covers the fallback when no driver opens.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "tests/engine/audio/audio_fixture.h"

namespace tw::test {
namespace {

// Watches the blocks the device mixes, from the audio thread.
class BlockProbe {
public:
    // Runs on the audio thread. The peak is found before the lock is taken, so the waiting test
    // thread holds up the mixing as little as possible.
    void onBlock(std::span<const float> block) {
        float peak = 0.0f;
        for (float s : block)
            peak = std::max(peak, std::abs(s));
        {
            std::lock_guard lock(mutex_);
            ++blocks_;
            peak_ = std::max(peak_, peak);
        }
        ready_.notify_all();
    }

    // Forgets what was seen, waits for `count` fresh blocks and returns their loudest sample.
    // Every block counted was mixed after the caller's last submit had returned.
    float peakOfNextBlocks(int count) {
        std::unique_lock lock(mutex_);
        // The reset and the wait share one lock, so no block can slip in between and be lost or
        // counted from before the reset.
        blocks_ = 0;
        peak_ = 0.0f;
        // Only a guard against a device that never calls back; the blocks come every 23 ms.
        const bool arrived =
            ready_.wait_for(lock, std::chrono::seconds(10), [&] { return blocks_ >= count; });
        // A timeout marks the test failed but does not end it; the peak seen so far is still
        // returned.
        EXPECT_TRUE(arrived) << "the audio device stopped calling back";
        return peak_;
    }

private:
    // Guards blocks_ and peak_, which both threads write.
    std::mutex mutex_;
    std::condition_variable ready_;
    int blocks_ = 0;
    float peak_ = 0.0f;
};

class SdlAudioTest : public AudioTest {};

TEST_F(SdlAudioTest, TheDeviceMixesAPlayingToneAndFallsSilentWhenTheListenerPauses) {
    ASSERT_TRUE(audio().openSdlDevice(SdlAudioDef{.driver = "dummy"}));
    auto* device = dynamic_cast<SdlAudioBackend*>(&audio().backend());
    ASSERT_NE(device, nullptr);
    BlockProbe probe;
    device->setMixTap([&probe](std::span<const float> block) { probe.onBlock(block); });

    AudioSource& music = addSource(AudioClip::tone(440.0f, 1.0f, 0.5f), /*loop=*/true);
    // The tone peaks at 0.5, so at volume 0.8 the mix should peak at 0.5 * 0.8 = 0.4.
    music.volume = 0.8f;
    music.play();
    frames(1);
    EXPECT_NEAR(probe.peakOfNextBlocks(3), 0.4f, 0.01f);

    AudioListener::setPause(true);
    frames(1);
    EXPECT_EQ(probe.peakOfNextBlocks(3), 0.0f);

    AudioListener::setPause(false);
    frames(1);
    EXPECT_NEAR(probe.peakOfNextBlocks(3), 0.4f, 0.01f);

    music.stop();
    frames(1);
    EXPECT_EQ(probe.peakOfNextBlocks(3), 0.0f);
    // The tap refers to the local probe, so it is taken off before the probe goes out of scope.
    device->setMixTap({});
}

TEST_F(SdlAudioTest, AClipMadeForLaterIsMadeOnTheGamesThreadWhenFirstPlayed) {
    ASSERT_TRUE(audio().openSdlDevice(SdlAudioDef{.driver = "dummy"}));
    auto* device = dynamic_cast<SdlAudioBackend*>(&audio().backend());
    ASSERT_NE(device, nullptr);
    BlockProbe probe;
    device->setMixTap([&probe](std::span<const float> block) { probe.onBlock(block); });

    std::thread::id madeOn;
    auto clip = AudioClip::later(44100, [&madeOn] {
        madeOn = std::this_thread::get_id();
        return std::vector<float>(44100, 0.5f);
    });
    AudioSource& source = addSource(clip, /*loop=*/true);
    frames(1);
    // A default thread id belongs to no thread, so equality here means the maker has not run.
    EXPECT_EQ(madeOn, std::thread::id()) << "not played yet";
    source.play();
    frames(1);
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    EXPECT_NEAR(probe.peakOfNextBlocks(3), 0.5f, 0.01f);
    device->setMixTap({});
}

TEST_F(SdlAudioTest, WithoutAWorkingDriverSoundStaysSilentAndOneLineSaysWhy) {
    ::testing::internal::CaptureStderr();
    const bool opened = audio().openSdlDevice(SdlAudioDef{.driver = "no-such-driver"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(opened);
    EXPECT_STREQ(audio().backend().name(), "silent");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("tidewatch: error: audio:"), std::string::npos) << err;

    // Sources still keep exact state.
    AudioSource& s = addSource(AudioClip::tone(440.0f, 0.1f));
    s.play();
    // With no device, the 0.1 s clip must still run out by engine time.
    frames(5);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace tw::test
