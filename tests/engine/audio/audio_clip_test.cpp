/*
 * Checks mono and stereo clips both as generated sounds and as hand-written samples. Table-driven
 * cases compare length and peak, first for ordinary requests and then for bad ones, which must
 * warn and still return a silent clip. Other tests read single samples to check fades, repeatable
 * noise and channel order. The later tests cover samples that are made on first read, also from
 * several threads, and the contract checks that end the process.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace tw {
namespace {

TEST(AudioClipTest, GeneratedClipsHaveTheirLengthAndAreHeard) {
    struct Case {
        const char* name;
        std::shared_ptr<const AudioClip> clip;
        float seconds;
        float minPeak;
        float maxPeak;
    };
    // The lower peak bounds sit just under the requested volume because a sampled wave need not
    // land exactly on its crest; noise gets a looser one. A volume of 3.0 must come out no higher
    // than 1.0.
    const Case cases[] = {
        {"tone", AudioClip::tone(440.0f, 0.5f, 0.8f), 0.5f, 0.79f, 0.8f},
        {"quiet tone", AudioClip::tone(1000.0f, 0.25f, 0.1f), 0.25f, 0.099f, 0.1f},
        {"sweep", AudioClip::sweep(200.0f, 2000.0f, 0.3f, 0.5f), 0.3f, 0.49f, 0.5f},
        {"noise burst", AudioClip::noiseBurst(0.2f, 0.7f), 0.2f, 0.6f, 0.7f},
        {"loud volume is clamped", AudioClip::tone(440.0f, 0.1f, 3.0f), 0.1f, 0.99f, 1.0f},
        {"silence", AudioClip::silence(1.5f), 1.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.clip->channels(), 1);
        EXPECT_EQ(c.clip->sampleRate(), AudioClip::kDefaultSampleRate);
        // A clip holds whole frames, so its length may differ from the request by up to one frame.
        EXPECT_NEAR(c.clip->lengthSeconds(), c.seconds, 1.0f / AudioClip::kDefaultSampleRate);
        EXPECT_GE(c.clip->peak(), c.minPeak);
        EXPECT_LE(c.clip->peak(), c.maxPeak);
    }
}

TEST(AudioClipTest, TonesFadeInAndOutSoTheyDoNotClick) {
    auto clip = AudioClip::tone(440.0f, 0.5f);
    const int last = clip->frameCount() - 1;
    EXPECT_EQ(clip->sample(0, 0), 0.0f);
    EXPECT_NEAR(clip->sample(last, 0), 0.0f, 1e-6f);
    // 1 ms in, still well inside the 5 ms fade.
    EXPECT_LT(std::abs(clip->sample(44, 0)), 0.25f);
}

TEST(AudioClipTest, NoiseDependsOnlyOnItsSeedAndDiesAway) {
    auto a = AudioClip::noiseBurst(0.1f, 1.0f, 7);
    auto b = AudioClip::noiseBurst(0.1f, 1.0f, 7);
    auto c = AudioClip::noiseBurst(0.1f, 1.0f, 8);
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    EXPECT_FALSE(std::equal(a->samples().begin(), a->samples().end(), c->samples().begin()));
    // The last 100 of about 4410 samples, roughly the final 2 ms of the burst.
    const auto tail = a->samples().last(100);
    for (float s : tail)
        EXPECT_LT(std::abs(s), 0.01f);
}

TEST(AudioClipTest, BadRequestsWarnAndGiveSafeClips) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // A factory rather than a finished clip, so the warning is written while stderr is being
        // captured.
        std::function<std::shared_ptr<const AudioClip>()> make;
        float seconds;
    };
    // An unusable length gives an empty clip, a bad frequency keeps the requested length but is
    // silent, and an excessive length is cut to the maximum.
    const Case cases[] = {
        {"negative length", [] { return AudioClip::tone(440.0f, -1.0f); }, 0.0f},
        {"length not a number", [nan] { return AudioClip::noiseBurst(nan); }, 0.0f},
        {"zero frequency", [] { return AudioClip::tone(0.0f, 0.5f); }, 0.5f},
        {"sweep to infinity",
         [] { return AudioClip::sweep(100.0f, std::numeric_limits<float>::infinity(), 0.5f); },
         0.5f},
        {"too long", [] { return AudioClip::silence(1e6f); }, AudioClip::kMaxGeneratedSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        auto clip = c.make();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("tidewatch: warning: audio:"), std::string::npos) << err;
        EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 1e-4f);
        EXPECT_EQ(clip->peak(), 0.0f);
    }
}

TEST(AudioClipTest, StereoClipsKeepTheirChannelsApart) {
    // Samples are interleaved: four values in two channels make two frames, so frame 1 holds 0.75
    // on the left and -1.0 on the right. The peak is taken from absolute values.
    const AudioClip clip({0.5f, -0.25f, 0.75f, -1.0f}, 2, 22050);
    EXPECT_EQ(clip.frameCount(), 2);
    EXPECT_FLOAT_EQ(clip.lengthSeconds(), 2.0f / 22050.0f);
    EXPECT_EQ(clip.sample(1, 0), 0.75f);
    EXPECT_EQ(clip.sample(1, 1), -1.0f);
    EXPECT_EQ(clip.peak(), 1.0f);
}

TEST(AudioClipTest, AClipMadeForLaterKnowsItsLengthAndMakesItsSamplesOnceWhenFirstRead) {
    // Atomic because whichever reader thread comes first runs the maker.
    std::atomic<int> made = 0;
    auto clip = AudioClip::later(
        3,
        [&made] {
            ++made;
            return std::vector<float>{0.25f, -0.5f, 0.1f, 0.2f, 0.3f, 0.4f};
        },
        2, 22050);
    EXPECT_EQ(clip->frameCount(), 3);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->lengthSeconds(), 3.0f / 22050.0f);
    EXPECT_EQ(made, 0) << "nothing read yet";

    // Readers on several threads at once: one makes the samples, all see them.
    std::vector<std::thread> readers;
    std::atomic<int> sawThem = 0;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            // Three frames of two channels are six values, and frame 0, channel 1 is the second of
            // them.
            if (clip->samples().size() == 6 && clip->sample(0, 1) == -0.5f) ++sawThem;
        });
    }
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(sawThem, 4);
    EXPECT_EQ(clip->peak(), 0.5f);
    // Checked after the peak too, so neither the four readers nor that call ran the maker again.
    EXPECT_EQ(made, 1);

    // The generators' clips are made for later too, with the samples they always had.
    auto tone = AudioClip::tone(440.0f, 0.01f);
    // 0.01 s at 44100 frames per second.
    EXPECT_EQ(tone->frameCount(), 441);
    EXPECT_EQ(tone->samples().size(), 441u);
    EXPECT_EQ(tone->sample(0, 0), 0.0f);  // faded in
}

TEST(AudioClipDeathTest, MalformedSamplesAreAContractBreach) {
    EXPECT_DEATH(AudioClip({0.1f, 0.2f, 0.3f}, 2), "whole frames");
    // One value is not a whole frame of three channels either, so the channel count has to be
    // checked first for this message to appear.
    EXPECT_DEATH(AudioClip({0.1f}, 3), "mono or stereo");
    EXPECT_DEATH((void)AudioClip({0.1f}).sample(1, 0), "frame out of range");
    // The maker returns three values where two were promised, which can only show once the samples
    // are read.
    EXPECT_DEATH((void)AudioClip::later(2, [] { return std::vector<float>(3); })->samples(),
                 "another number of samples");
}

}  // namespace
}  // namespace tw
