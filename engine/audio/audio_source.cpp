#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"

namespace tw {

AudioSource::AudioSource(const AudioSourceDef& def)
    : volume(def.volume),
      loop(def.loop),
      playOnAwake(def.playOnAwake),
      group(def.group),
      clip_(def.clip) {}

AudioSource::~AudioSource() {
    if (system_) system_->remove(*this);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    // An enabled source on an active object plays even before its own onEnable has run (an
    // earlier object's awake asking for it): the system takes it up from the start then.
    if (!system_ && !(enabled() && gameObject().activeOrWaking())) {
        log::info("audio: '" + gameObject().name() + "' is not enabled; play() does nothing");
        return;
    }
    if (!clip_) {
        log::info("audio: '" + gameObject().name() + "' has no clip; play() does nothing");
        return;
    }
    playing_ = true;
    paused_ = false;
    ended_ = false;
    restarted_ = true;
    position_ = 0.0;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    ended_ = false;
    position_ = 0.0;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::onEnable() {
    gameObject().scene().runtime().system<AudioSystem>().add(*this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    restarted_ = false;
    if (system_) system_->remove(*this);
}

void AudioSource::advance(double seconds) {
    if (!playing_ || paused_ || !clip_) return;
    position_ += seconds;
    // Within half a sample of the end is the end: frame times in float seconds (0.02f) add
    // up to a hair under the clip's length.
    const double rate = clip_->sampleRate();
    const double length = clip_->frameCount() / rate;
    if (position_ < length - 0.5 / rate) return;
    if (loop && length > 0.0) {
        position_ = std::fmod(position_, length);
    } else {
        playing_ = false;
        ended_ = true;
        position_ = 0.0;
    }
}

}  // namespace tw
