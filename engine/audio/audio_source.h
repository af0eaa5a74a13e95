// AudioSource: plays a clip on its scene object. Sources play in unscaled time: a time scale of
// 0 does not freeze sound (pausing the listener does, see audio_listener.h). Only an enabled
// source on an active object plays; disabling it or deactivating its object stops it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace tw {

class AudioSystem;

// Which volume setting a source follows (see AudioSystem::setGroupVolume).
enum class AudioGroup : std::uint8_t { Effects = 0, Music = 1 };

// Everything needed to create a source.
struct AudioSourceDef {
    std::shared_ptr<const AudioClip> clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;  // play from the start each time the source is enabled
    AudioGroup group = AudioGroup::Effects;
};

class AudioSource : public Component {
public:
    explicit AudioSource(const AudioSourceDef& def = {});
    ~AudioSource() override;

    // Loudness in [0, 1]; values outside are clamped when played, a value that is not finite
    // plays silent.
    float volume = 1.0f;
    // At its end the clip starts over instead of stopping.
    bool loop = false;
    // Each time the source is enabled on an active object it plays from the start.
    bool playOnAwake = true;
    // The group whose volume scales this source's (effects unless it plays music).
    AudioGroup group = AudioGroup::Effects;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing to another clip stops the source; setting the clip it already has changes
    // nothing (music carried across scenes keeps playing).
    void setClip(std::shared_ptr<const AudioClip> clip);

    // Plays the clip from its start; playing again restarts it. Without a clip, or while the
    // source is disabled or its object inactive, nothing happens. An enabled source on an
    // active object plays whatever the creation order, even when called before its own
    // onEnable (from an earlier object's awake).
    void play();
    // Stops and rewinds to the start.
    void stop();
    // Holds the source where it is; unPause() goes on from there. No effect when not playing.
    void pause();
    void unPause();

    // Started, not stopped, not paused by pause(), and (unless looping) not yet at its end in
    // the playback clock. Stays true while the listener is paused.
    bool isPlaying() const { return playing_ && !paused_; }
    // Playback position in seconds from the clip's start; 0 when stopped or ended.
    float time() const { return static_cast<float>(position_); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    // Moves the playback clock on by `seconds` (the system skips this while the listener is
    // paused).
    void advance(double seconds);

    std::shared_ptr<const AudioClip> clip_;
    AudioSystem* system_ = nullptr;  // while enabled on an active object
    std::uint64_t voiceId_ = 0;      // given by the system each time the source is enabled
    double position_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool restarted_ = false;  // play() ran since the system last sent the voices out
    bool ended_ = false;      // reached its end in the playback clock; cleared by play/stop
};

}  // namespace tw
