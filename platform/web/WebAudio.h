#pragma once
// The game's sound through Web Audio: each clip becomes an AudioBuffer once, each audio source a
// gain node with its playing clip and one-shots. Browsers hold audio back until the player first
// touches the page; the context is resumed then (silence before it is not an error).

#include <map>

#include "engine/audio/AudioBackend.h"

namespace web {

class WebAudio final : public engine::AudioBackend {
public:
    /// Makes the audio context (suspended until the first touch); false when the browser has none.
    bool Open(std::string& error);
    bool IsOpen() const { return open_; }

    void Play(engine::AudioSourceId source, const engine::ClipRef& clip, bool loop, float volume) override;
    void Stop(engine::AudioSourceId source) override;
    void PlayOneShot(engine::AudioSourceId source, const engine::ClipRef& clip, float volume) override;
    void SetVolume(engine::AudioSourceId source, float volume) override;
    void SetLoop(engine::AudioSourceId source, bool loop) override;

private:
    /// The buffer's number on the page's side, made on first use.
    int Buffer(const engine::ClipRef& clip);

    bool open_ = false;
    // Kept alive while their buffers are: a freed clip's address could name another clip.
    std::map<const engine::AudioClip*, std::pair<engine::ClipRef, int>> buffers_;
    int nextBuffer_ = 1;
};

}  // namespace web
