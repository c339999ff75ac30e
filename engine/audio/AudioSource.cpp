#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      loopApplied_(other.loop) {}

AudioSource& AudioSource::operator=(const AudioSource& other) {
    if (this == &other) return *this;
    Behaviour::operator=(other);
    clip = other.clip;
    loop = other.loop;
    playOnAwake = other.playOnAwake;
    volume_ = other.volume_;
    loopApplied_ = other.loop;
    playing_ = false;
    playingClip_.reset();
    startedAt_ = 0;
    plays_ = oneShots_ = 0;
    lastOneShot_.reset();
    oneShotsUntil_ = 0;
    return *this;
}

AudioSourceId AudioSource::Id() const {
    if (id_ == 0) id_ = ++lastId_.Get();
    return id_;
}

AudioBackend* AudioSource::Backend() const {
    return GetWorld().GetAudioBackend();
}
double AudioSource::Now() const {
    return GetWorld().Time().RealTime();
}

bool AudioSource::Expired() const {
    // A microsecond of slack, so frames that add up to the clip's length count as reaching it.
    return !playingClip_ || Now() - startedAt_ + 1e-6 >= double(playingClip_->Duration());
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    if (!clip) {  // a missing clip plays nothing
        Stop();
        return;
    }
    playing_ = true;
    playingClip_ = clip;
    startedAt_ = Now();
    loopApplied_ = loop;
    ++plays_;
    if (AudioBackend* b = Backend()) b->Play(Id(), clip, loop, volume_);
}

void AudioSource::Stop() {
    playing_ = false;
    loopApplied_ = loop;
    playingClip_.reset();
    oneShotsUntil_ = 0;
    if (AudioBackend* b = Backend()) b->Stop(Id());
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    SyncLoop();
    ++oneShots_;
    lastOneShot_ = oneShot;
    oneShotsUntil_ = std::max(oneShotsUntil_, Now() + double(oneShot->Duration()));
    if (AudioBackend* b = Backend()) b->PlayOneShot(Id(), oneShot, volume_ * Clamp01(volumeScale));
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    // A looping pass is under way; looping turned off since then lets that pass finish.
    if (loopApplied_) return true;
    return !Expired();
}

void AudioSource::SetVolume(float volume) {
    SyncLoop();
    volume_ = Clamp01(volume);
    if (AudioBackend* b = Backend()) b->SetVolume(Id(), volume_);
}

void AudioSource::SetLoop(bool looping) {
    loop = looping;
    SyncLoop();
}

void AudioSource::SyncLoop() {
    if (loop == loopApplied_) return;
    if (playing_ && !loopApplied_ && Expired()) {
        playing_ = false;  // that pass ended before looping was asked for
    } else if (playing_ && loopApplied_) {
        // The pass under way finishes: count it as started its progress ago.
        double length = double(playingClip_->Duration());
        if (length > 0) startedAt_ = Now() - std::fmod(Now() - startedAt_, length);
    }
    loopApplied_ = loop;
    if (!playing_) return;
    if (AudioBackend* b = Backend()) b->SetLoop(Id(), loop);
}

void AudioSource::Update() {
    SyncLoop();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    SyncLoop();
    // A silent source has nothing to stop; one that sounds falls silent with its object.
    if (IsPlaying() || Now() < oneShotsUntil_) Stop();
    playing_ = false;
    playingClip_.reset();
}

}  // namespace engine
