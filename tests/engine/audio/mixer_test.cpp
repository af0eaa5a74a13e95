#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tw {
namespace {

using Mode = VoiceState::Mode;

// A clip holding one value per channel for `frames` frames, so mixed levels are easy to read.
std::shared_ptr<const AudioClip> flat(int frames, float left, float right, int rate = 44100) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(left);
        s.push_back(right);
    }
    return std::make_shared<const AudioClip>(std::move(s), 2, rate);
}

std::shared_ptr<const AudioClip> flatMono(int frames, float value, int rate = 44100) {
    return std::make_shared<const AudioClip>(std::vector<float>(frames, value), 1, rate);
}

// By default a voice is marked restarted, so it begins at the clip's first frame. Continuing one
// needs that flag passed as false.
VoiceState voice(std::uint64_t id, std::shared_ptr<const AudioClip> clip, Mode mode,
                 float volume = 1.0f, bool loop = false, bool restarted = true) {
    VoiceState v;
    v.id = id;
    v.clip = std::move(clip);
    v.mode = mode;
    v.volume = volume;
    v.loop = loop;
    v.restarted = restarted;
    return v;
}

// Mixes `frames` stereo frames.
std::vector<float> mixed(Mixer& m, int frames) {
    // The buffer is filled with 99 so that samples which mix() fails to overwrite, or merely adds
    // to, stand out.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    m.mix(out);
    return out;
}

TEST(MixerTest, VoicesAreScaledByVolumeAndSummedPerChannel) {
    Mixer m;
    const VoiceState voices[] = {
        voice(1, flat(64, 0.5f, -0.5f), Mode::Playing, 0.5f),
        voice(2, flatMono(64, 0.2f), Mode::Playing, 1.0f),  // mono goes to both sides
        voice(3, flatMono(64, 0.9f), Mode::Paused),
        voice(4, flatMono(64, 0.9f), Mode::Stopped),
    };
    m.update(voices, false);
    const auto out = mixed(m, 16);
    for (int f = 0; f < 16; ++f) {
        // Left is 0.5 * 0.5 + 0.2 = 0.45 and right is -0.5 * 0.5 + 0.2 = -0.05. The paused and
        // stopped voices add nothing.
        EXPECT_FLOAT_EQ(out[2 * f], 0.45f);
        EXPECT_FLOAT_EQ(out[2 * f + 1], -0.05f);
    }
    EXPECT_EQ(m.audibleVoiceCount(), 2);
}

TEST(MixerTest, LoudSumsAreClampedToFullScale) {
    Mixer m;
    const VoiceState voices[] = {voice(1, flatMono(8, 0.8f), Mode::Playing),
                                 voice(2, flat(8, 0.8f, -0.8f), Mode::Playing)};
    m.update(voices, false);
    const auto out = mixed(m, 4);
    // The left side sums to 1.6 and is cut to 1.0; on the right, 0.8 and -0.8 cancel.
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
}

TEST(MixerTest, APausedListenerGivesSilenceAndHoldsEveryCursor) {
    Mixer m;
    const VoiceState start[] = {voice(1, flatMono(100, 0.5f), Mode::Playing)};
    m.update(start, false);
    mixed(m, 60);
    // Same id and same clip with restarted off, so the cursor stays at frame 60 of 100.
    const VoiceState held[] = {voice(1, start[0].clip, Mode::Playing, 1.0f, false, false)};
    m.update(held, true);
    for (float s : mixed(m, 500))
        EXPECT_EQ(s, 0.0f);
    m.update(held, false);
    const auto out = mixed(m, 50);
    EXPECT_EQ(out[2 * 39], 0.5f) << "40 frames were left after the pause";
    EXPECT_EQ(out[2 * 40], 0.0f);
}

TEST(MixerTest, CursorsFollowTheVoiceStateOverFrames) {
    struct Case {
        const char* name;
        VoiceState next;  // the second frame's state of a 100-frame clip played for 30 frames
        int soundFrames;  // of the 200 mixed afterwards, how many are not silent
    };
    auto clip = flatMono(100, 0.5f);
    const Case cases[] = {
        {"keeps playing", voice(1, clip, Mode::Playing, 1, false, false), 70},
        {"restarted", voice(1, clip, Mode::Playing, 1, false, true), 100},
        {"rings out after its clock ended", voice(1, clip, Mode::RingingOut, 1, false, false), 70},
        {"loops", voice(1, clip, Mode::Playing, 1, true, false), 200},
        {"stopped", voice(1, clip, Mode::Stopped, 1, false, false), 0},
        {"another clip joins at the clock's position",
         [&] {
             // The new clip cannot take over the old cursor, so it starts from the clock: 90
             // frames in, with 10 left. The extra half frame keeps rounding from shifting the
             // start to a neighbouring frame.
             VoiceState v = voice(1, flatMono(100, 0.5f), Mode::Playing, 1, false, false);
             v.positionSeconds = 90.5 / 44100.0;
             return v;
         }(),
         10},
        {"a new voice that already ended stays silent",
         voice(2, clip, Mode::RingingOut, 1, false, false), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m;
        const VoiceState first[] = {voice(1, clip, Mode::Playing)};
        m.update(first, false);
        mixed(m, 30);
        const VoiceState next[] = {c.next};
        m.update(next, false);
        const auto out = mixed(m, 200);
        int sound = 0;
        // Counts left samples; the clips carry the same value on both sides.
        for (int f = 0; f < 200; ++f)
            sound += out[2 * f] != 0.0f;
        EXPECT_EQ(sound, c.soundFrames);
    }
}

TEST(MixerTest, ClipsAtAnotherRateAreResampled) {
    Mixer m(44100);
    const VoiceState voices[] = {voice(1, flatMono(100, 0.5f, 22050), Mode::Playing)};
    m.update(voices, false);
    const auto out = mixed(m, 300);
    // 100 frames at half the output rate last 200. Output frame 199 falls at 99.5, past the last
    // clip frame, and still gives the full value without fading towards zero.
    EXPECT_EQ(out[2 * 199], 0.5f) << "half-rate clip lasts twice as many output frames";
    EXPECT_EQ(out[2 * 200], 0.0f);
    EXPECT_EQ(m.audibleVoiceCount(), 0);
}

TEST(MixerTest, SamplesBetweenClipFramesAreInterpolated) {
    Mixer m(44100);
    auto ramp = std::make_shared<const AudioClip>(std::vector<float>{0.0f, 1.0f}, 1, 22050);
    const VoiceState voices[] = {voice(1, ramp, Mode::Playing)};
    m.update(voices, false);
    // At half rate the three output frames fall at clip positions 0, 0.5 and 1, which gives 0, the
    // midpoint 0.5, and 1.
    const auto out = mixed(m, 3);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
}

// A voice mixed the plain way, one output frame after another, as a reference: linear
// interpolation at a double cursor, a loop wrapping by fmod, the last frame held at the end.
struct ReferenceVoice {
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    double cursor = 0.0;
    bool active = true;

    void addTo(std::vector<float>& out, int outputRate) {
        const int n = clip->frameCount(), channels = clip->channels();
        const float* s = clip->samples().data();
        const double step = static_cast<double>(clip->sampleRate()) / outputRate;
        for (std::size_t f = 0; active && f < out.size() / 2; ++f) {
            if (cursor >= n) {
                if (!loop) {
                    active = false;
                    break;
                }
                cursor = std::fmod(cursor, static_cast<double>(n));
            }
            const int i = static_cast<int>(cursor);
            const float t = static_cast<float>(cursor - i);
            const int j = i + 1 < n ? i + 1 : (loop ? 0 : i);
            for (int c = 0; c < 2; ++c) {
                const int k = channels == 2 ? c : 0;
                const float a = s[i * channels + k], b = s[j * channels + k];
                out[2 * f + static_cast<std::size_t>(c)] += (a + (b - a) * t) * volume;
            }
            cursor += step;
        }
    }
};

// A clip of `frames` frames of something that is not a tone, so that every sample differs.
std::shared_ptr<const AudioClip> noise(int frames, int channels, int rate, unsigned seed) {
    std::vector<float> s(static_cast<std::size_t>(frames * channels));
    for (float& x : s) {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 0.2f - 0.1f;
    }
    return std::make_shared<const AudioClip>(std::move(s), channels, rate);
}

// However the mixer groups its voices to go faster, every block is the plain sum of the voices
// in their order, to the bit: more voices than any group holds, clips at three rates that end,
// wrap or ring out inside a block, stereo voices among the mono ones, and blocks of odd sizes.
TEST(MixerTest, BlocksAreThePlainSumOfTheVoicesInTheirOrderToTheBit) {
    constexpr int kRate = 48000;
    Mixer m(kRate);
    std::vector<VoiceState> voices;
    std::vector<ReferenceVoice> reference;
    for (int v = 0; v < 23; ++v) {
        const int rates[] = {44100, 22050, 48000};
        const int channels = v % 7 == 3 ? 2 : 1;
        // Lengths from a fraction of a block to several blocks.
        const int frames = 300 + 997 * (v % 5) + 13 * v;
        auto clip = noise(frames, channels, rates[v % 3], 17u + static_cast<unsigned>(v));
        const float volume = 0.2f + 0.03f * static_cast<float>(v);
        const bool loop = v % 2 == 0;
        voices.push_back(
            voice(static_cast<std::uint64_t>(v + 1), clip, Mode::Playing, volume, loop));
        reference.push_back({clip, volume, loop});
    }
    m.update(voices, false);
    for (auto& v : voices)
        v.restarted = false;
    for (const int block : {1024, 1, 333, 1024, 4096, 77, 1024}) {
        std::vector<float> want(static_cast<std::size_t>(block) * 2, 0.0f);
        for (ReferenceVoice& r : reference)
            r.addTo(want, kRate);
        for (float& x : want)
            x = std::clamp(x, -1.0f, 1.0f);
        const std::vector<float> got = mixed(m, block);
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], want[i]) << "sample " << i << " of a block of " << block;
        m.update(voices, false);
    }
}

}  // namespace
}  // namespace tw
