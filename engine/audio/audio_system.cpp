/*
 * Keeps the list of enabled sources and turns it into one batch of voices per frame. Sources join
 * and leave through add() and remove(), which keep each source's back pointer in step with the
 * list. Calls such as play() only change the source's own state; the back end learns of them at
 * the next afterLateUpdate().
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"

namespace tw {

namespace {

float playableVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

VoiceState::Mode modeOf(bool playing, bool paused, bool ended) {
    if (playing) return paused ? VoiceState::Mode::Paused : VoiceState::Mode::Playing;
    // A clip that ended in the frame clock may still have a few milliseconds to go on the
    // device; it rings out there rather than being cut.
    return ended ? VoiceState::Mode::RingingOut : VoiceState::Mode::Stopped;
}

}  // namespace

AudioSystem::AudioSystem(Runtime& /*runtime*/) : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // Sources normally leave with their scenes first; any left must not point back here.
    for (AudioSource* s : sources_)
        s->system_ = nullptr;
}

void AudioSystem::afterLateUpdate(float unscaledDeltaSeconds) {
    voices_.clear();
    for (AudioSource* s : sources_) {
        // Advancing before the copy means a source played this frame is sent with its clock
        // already moved, say 0.02 s, and restarted set.
        if (!listenerPaused_) s->advance(unscaledDeltaSeconds);
        VoiceState v;
        v.id = s->voiceId_;
        v.clip = s->clip_;
        v.positionSeconds = s->position_;
        v.volume = playableVolume(s->volume) * groupVolume(s->group);
        v.loop = s->loop;
        v.restarted = s->restarted_;
        v.mode = modeOf(s->playing_, s->paused_, s->ended_);
        voices_.push_back(std::move(v));
        // Cleared once copied, so each restart is reported in one frame only.
        s->restarted_ = false;
    }
    backend_->submit(voices_, listenerPaused_);
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[static_cast<int>(group) & 1] = playableVolume(volume);
}

float AudioSystem::groupVolume(AudioGroup group) const {
    return groupVolumes_[static_cast<int>(group) & 1];
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // backend_ is never null, so submit needs no check.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

bool AudioSystem::openSdlDevice(const SdlAudioDef& def) {
    // Opened before the swap, so a failure leaves the current back end in place.
    auto device = SdlAudioBackend::open(def);
    if (!device) return false;
    setBackend(std::move(device));
    return true;
}

void AudioSystem::add(AudioSource& source) {
    if (source.system_ == this) return;
    source.system_ = this;
    // A fresh id at each enabling makes a re-enabled source a new voice.
    source.voiceId_ = nextVoiceId_++;
    sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    // Guards the erase, which must be given an element that is in the list.
    if (source.system_ != this) return;
    source.system_ = nullptr;
    sources_.erase(std::find(sources_.begin(), sources_.end(), &source));
}

}  // namespace tw
