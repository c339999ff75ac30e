/*
 * Plays clips in the browser by pairing small JavaScript functions with the C++ class that calls
 * them. The class makes no other call to the page unless vx_audio_open has succeeded, because the
 * rest rely on the state it sets up. A clip's samples cross to the page once, in Buffer, and are
 * known by a number afterwards. A play then builds a new node on that buffer, since a Web Audio
 * buffer source can be started only once. Before the first gesture there is no context: looping
 * plays wait for it and the others are dropped.
 */
#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <string>

// The page's side keeps buffers and sources in Module.vxAudio (see the shell page's audio unlock).
// The bodies are JavaScript.
// clang-format off
EM_JS(int, vx_audio_open, (), {
    const Context = self.AudioContext || self.webkitAudioContext;
    if (!Context || typeof AudioBuffer !== "function") return 0;
    const a = Module.vxAudio = {ctx : null, buffers : new Map(), sources : new Map(), waiting : new Map()};
    // Made at the first touch, as browsers ask: until then the game is silent.
    const unlock = () => {
        if (!a.ctx) {
            // Set before the replay below, or vxAudioPlay would put the entries back in waiting
            // instead of starting them. vxAudioPlay exists whenever waiting has an entry, because
            // the function that fills waiting assigns it first.
            a.ctx = new Context();
            // The music asked for before the touch starts now.
            a.waiting.forEach((play, source) => Module.vxAudioPlay(source, play[0], 1, play[1], 0));
            a.waiting.clear();
        }
        if (a.ctx.state !== "running") a.ctx.resume();
    };
    for (const e of ["pointerdown", "touchend", "keydown"]) addEventListener(e, unlock, {capture : true});
    return 1;
});

// samples is a byte address, halved to index the 16-bit heap view. Dividing by 32768 maps -32768
// to -1 and 16384 to 0.5. AudioBuffer refuses a length of zero, hence the minimum of one sample.
EM_JS(void, vx_audio_buffer, (int id, const short* samples, int count, int rate), {
    const a = Module.vxAudio;
    const buffer = new AudioBuffer({length : Math.max(count, 1), numberOfChannels : 1, sampleRate : rate});
    const out = buffer.getChannelData(0);
    const pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) out[i] = pcm[i] / 32768;
    a.buffers.set(id, buffer);
});

EM_JS(void, vx_audio_source_play, (int source, int buffer, int loop, float volume, int oneShot), {
    const a = Module.vxAudio;
    Module.vxAudioPlay = vx_audio_source_play;
    if (!a.ctx) {
        // Keyed by source, so a second looping play before the gesture replaces the first.
        if (!oneShot && loop) a.waiting.set(source, [ buffer, volume ]);
        return;
    }
    let s = a.sources.get(source);
    if (!s) {
        const gain = a.ctx.createGain();
        gain.connect(a.ctx.destination);
        s = {gain : gain, main : null, shots : new Set()};
        a.sources.set(source, s);
    }
    const node = a.ctx.createBufferSource();
    node.buffer = a.buffers.get(buffer);
    if (oneShot) {
        const g = a.ctx.createGain();
        g.gain.value = volume;
        node.connect(g).connect(a.ctx.destination);  // its volume has the source's in it already
        s.shots.add(node);
        node.onended = () => s.shots.delete(node);
    } else {
        // A source has one main clip at a time: without this stop the old one would sound on
        // through the same gain.
        if (s.main) s.main.stop();
        s.gain.gain.value = volume;
        node.loop = !!loop;
        node.connect(s.gain);
        s.main = node;
    }
    node.start();
});

// The waiting entry goes first, before the early return: music stopped before the gesture has no
// source record yet and would otherwise start at it.
EM_JS(void, vx_audio_source_stop, (int source), {
    Module.vxAudio.waiting.delete(source);
    const s = Module.vxAudio.sources.get(source);
    if (!s) return;
    if (s.main) s.main.stop();
    s.main = null;
    for (const n of s.shots) n.stop();
    s.shots.clear();
});

EM_JS(void, vx_audio_source_volume, (int source, float volume), {
    const s = Module.vxAudio.sources.get(source);
    if (s) s.gain.gain.value = volume;
});

EM_JS(void, vx_audio_source_loop, (int source, int loop), {
    const s = Module.vxAudio.sources.get(source);
    if (s && s.main) s.main.loop = !!loop;
});
// clang-format on

namespace web {

bool WebAudio::Open(std::string& error) {
    open_ = vx_audio_open() != 0;
    if (!open_) error = "this browser has no Web Audio; running silent";
    return open_;
}

int WebAudio::Buffer(const engine::ClipRef& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    const int id = nextBuffer_++;
    vx_audio_buffer(id, clip->samples.data(), int(clip->samples.size()), clip->sampleRate);
    buffers_.emplace(clip.get(), std::make_pair(clip, id));
    return id;
}

// A null or empty clip returns before reaching the page, so whatever the source was playing
// carries on.
void WebAudio::Play(engine::AudioSourceId source, const engine::ClipRef& clip, bool loop, float volume) {
    if (!open_ || !clip || clip->samples.empty()) return;
    vx_audio_source_play(int(source), Buffer(clip), loop, volume, 0);
}

void WebAudio::Stop(engine::AudioSourceId source) {
    if (open_) vx_audio_source_stop(int(source));
}

void WebAudio::PlayOneShot(engine::AudioSourceId source, const engine::ClipRef& clip, float volume) {
    if (!open_ || !clip || clip->samples.empty()) return;
    vx_audio_source_play(int(source), Buffer(clip), 0, volume, 1);
}

void WebAudio::SetVolume(engine::AudioSourceId source, float volume) {
    if (open_) vx_audio_source_volume(int(source), volume);
}

void WebAudio::SetLoop(engine::AudioSourceId source, bool loop) {
    if (open_) vx_audio_source_loop(int(source), loop);
}

}  // namespace web
