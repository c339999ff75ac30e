/*
 * Plays the game's clips through SDL_mixer, converted once to the format the device settled on.
 * Open has to succeed first; until then the playing calls do nothing. Play only notes a request on
 * its source, and Flush, called after each frame, starts it, while PlayOneShot starts its sound at
 * once. Three tables work together: samples_ holds the converted clips, sources_ what each source
 * wants and last started, and voices_ which source last took each mixer channel. A voices_ entry
 * can outlive its sound, so it is read together with the mixer's own Playing.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#if defined(__unix__)
#include <dlfcn.h>
#endif

namespace sdl {

namespace {
// ALSA prints its own complaints when there is no sound card (a dozen lines); SDL_GetError already
// says why, so its error handler is silenced while the device opens. Only that handler: the device
// opens beside the window, and the rest of the program's standard error must stay as it is.
class QuietAlsa {
public:
    QuietAlsa() {
#if defined(__unix__)
        // The handler is a global of the library, and dlopen hands out the copy already loaded in
        // the process, so setting it here also reaches the ALSA that SDL uses. Without the library
        // or the symbol, nothing is changed.
        alsa_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(alsa_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&Silent);
#endif
    }
    ~QuietAlsa() {
#if defined(__unix__)
        if (setHandler_) setHandler_(nullptr);  // ALSA's own again, for what happens later
        if (alsa_) dlclose(alsa_);
#endif
    }
    // A copy would put the handler back early and close the library handle twice.
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}
    void* alsa_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

// The mixer is loaded when the sound device opens (on its own thread, beside the window) rather than
// with the window module: it brings a score of codec libraries the game never uses (our clips are
// raw samples), and their loading held up the window's first frame by milliseconds.
struct Mixer {
    // Naming a function inside decltype takes only its type from the header and makes no reference
    // for the linker, so the library need not be there when the program starts.
    decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_ExpireChannel) ExpireChannel = nullptr;
    std::string missing;  // why it could not be loaded
};

// Loaded on the first call and kept for the whole run, a failure included: a later Open reports
// the same `missing` and does not try again.
const Mixer& Mix() {
    static const Mixer mixer = [] {
        Mixer m;
#if defined(__unix__)
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);  // kept to the end
        if (!library) {
            const char* why = dlerror();
            m.missing = std::string("SDL2_mixer cannot be loaded: ") + (why ? why : "no reason given");
            return m;
        }
        const auto find = [&](auto& function, const char* name) {
            // `function` is a reference to a field, so the reference is stripped to get the
            // pointer type to cast to. Only the first absent name is kept for the message.
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function && m.missing.empty()) m.missing = std::string("SDL2_mixer has no ") + name;
        };
        find(m.OpenAudioDevice, "Mix_OpenAudioDevice");
        find(m.QuerySpec, "Mix_QuerySpec");
        find(m.AllocateChannels, "Mix_AllocateChannels");
        find(m.CloseAudio, "Mix_CloseAudio");
        find(m.FreeChunk, "Mix_FreeChunk");
        find(m.HaltChannel, "Mix_HaltChannel");
        find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        find(m.PlayChannel, "Mix_PlayChannel");
        find(m.Volume, "Mix_Volume");
        find(m.Playing, "Mix_Playing");
        find(m.ExpireChannel, "Mix_ExpireChannel");
#else
        m.OpenAudioDevice = &::Mix_OpenAudioDevice;
        m.QuerySpec = &::Mix_QuerySpec;
        m.AllocateChannels = &::Mix_AllocateChannels;
        m.CloseAudio = &::Mix_CloseAudio;
        m.FreeChunk = &::Mix_FreeChunk;
        m.HaltChannel = &::Mix_HaltChannel;
        m.QuickLoad_RAW = &::Mix_QuickLoad_RAW;
        m.PlayChannel = &::Mix_PlayChannel;
        m.Volume = &::Mix_Volume;
        m.Playing = &::Mix_Playing;
        m.ExpireChannel = &::Mix_ExpireChannel;
#endif
        return m;
    }();
    return mixer;
}
}  // namespace

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Channels are halted before their chunks are freed, and the buffers in samples_ go after the
    // chunks that point into them. The device closes last, followed by SDL's audio subsystem,
    // which undoes Open in reverse.
    Mix().HaltChannel(-1);
    for (auto& [clip, sample] : samples_)
        if (sample.chunk) Mix().FreeChunk(sample.chunk);
    samples_.clear();
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open(std::string& error) {
    if (open_) return true;
    if (!Mix().missing.empty()) {
        error = "no audio: " + Mix().missing;
        return false;
    }
    // Lives to the end of Open, so it covers both the subsystem's start and the device's opening.
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // The game's clips are made at 22050 Hz; the device may pick another rate and we convert.
    if (Mix().OpenAudioDevice(22050, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the loaded table. The
        // subsystem is given back here because the destructor does nothing while open_ is false.
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    // The device may differ from the request in format and channels as well as rate; SampleOf
    // converts to what is read here.
    Mix().QuerySpec(&frequency_, &format_, &channels);
    outputChannels_ = channels;
    Mix().AllocateChannels(kChannels);
    open_ = true;
    return true;
}

int SdlAudio::ToMixVolume(float v) {
    // 0.5 becomes 64 of 128. The clamp matters below zero too, since Mix_Volume takes a negative
    // volume as a question and changes nothing.
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

SdlAudio::Sample* SdlAudio::SampleOf(const engine::ClipRef& clip) {
    if (!open_ || !clip || clip->samples.empty()) return nullptr;
    auto it = samples_.find(clip.get());
    // Sources keep pointers to these entries, so an entry must neither move nor be erased while
    // the device is open.
    if (it != samples_.end()) return &it->second;
    Sample sample;
    sample.clip = clip;
    sample.seconds = clip->Duration();
    SDL_AudioCVT cvt;
    // Clips are mono 16-bit samples at their own rate. A clip that fails here or below is not
    // remembered, so the next use tries again.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, Uint8(outputChannels_),
                          frequency_) < 0)
        return nullptr;
    std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
    cvt.len = int(bytes);
    // SDL converts in place, so the buffer must hold the largest step on the way. Going from 22050
    // Hz mono to 44100 Hz stereo in 16 bits alone makes 200 bytes into about 800; the buffer is
    // cut to the real length afterwards.
    sample.data.resize(std::max<std::size_t>(bytes * std::size_t(std::max(1, cvt.len_mult)), bytes));
    std::memcpy(sample.data.data(), clip->samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = sample.data.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        sample.data.resize(std::size_t(cvt.len_cvt));
    } else {
        sample.data.resize(bytes);
    }
    // The chunk plays straight from sample.data without a copy. The buffer must stay put when the
    // sample is moved into the map, as a vector's does.
    sample.chunk = Mix().QuickLoad_RAW(sample.data.data(), Uint32(sample.data.size()));
    if (!sample.chunk) return nullptr;
    return &samples_.emplace(clip.get(), std::move(sample)).first->second;
}

void SdlAudio::Prepare(const engine::ClipRef& clip) {
    SampleOf(clip);
}

void SdlAudio::Start(engine::AudioSourceId id, Source& s, const Sample& sample, bool loop) {
    // Only this source's own main sound is cut. Its old channel may since have been given to
    // another sound, which voices_ tells; its one-shots play on.
    if (s.channel >= 0 && voices_[std::size_t(s.channel)].source == id &&
        voices_[std::size_t(s.channel)].main)
        Mix().HaltChannel(s.channel);
    int channel = Mix().PlayChannel(-1, sample.chunk, loop ? -1 : 0);
    s.channel = channel;
    s.sample = &sample;
    s.loop = loop;
    s.startedMs = SDL_GetTicks64();
    if (channel < 0) return;  // every channel busy: this sound is dropped
    voices_[std::size_t(channel)] = {id, true, 1};
    Mix().Volume(channel, ToMixVolume(s.volume));
}

void SdlAudio::Flush() {
    if (!open_) return;
    for (auto& [id, s] : sources_) {
        // Of several Plays between two flushes only the last is heard, and a Stop after a Play
        // leaves nothing to start.
        if (s.pending) {
            s.pending = false;
            if (const Sample* sample = SampleOf(s.pendingClip)) Start(id, s, *sample, s.wantLoop);
            s.pendingClip.reset();
            continue;
        }
        // Looping was turned on after a single pass started: carry on when that pass ends.
        if (s.wantLoop && !s.loop && s.sample && s.channel >= 0) {
            const Voice& v = voices_[std::size_t(s.channel)];
            if (!(v.source == id && v.main && Mix().Playing(s.channel))) Start(id, s, *s.sample, true);
        }
    }
}

void SdlAudio::Play(engine::AudioSourceId source, const engine::ClipRef& clip, bool loop, float volume) {
    if (!open_) return;
    Source& s = SourceOf(source);
    s.pending = true;
    s.pendingClip = clip;
    s.wantLoop = loop;
    s.volume = volume;
    // Stop comes after the request is stored, so it clears that as well: playing no clip silences
    // the source.
    if (!clip) Stop(source);
}

void SdlAudio::Stop(engine::AudioSourceId source) {
    if (!open_) return;
    Source& s = SourceOf(source);
    s.pending = false;
    s.pendingClip.reset();
    s.sample = nullptr;
    s.channel = -1;
    s.loop = s.wantLoop = false;
    // One-shots are not recorded in the Source, so every channel is searched for sounds this
    // source started.
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[std::size_t(ch)].source == source && Mix().Playing(ch)) {
            Mix().HaltChannel(ch);
            voices_[std::size_t(ch)] = {};
        }
}

void SdlAudio::PlayOneShot(engine::AudioSourceId source, const engine::ClipRef& clip, float volume) {
    const Sample* sample = SampleOf(clip);
    if (!sample) return;
    int channel = Mix().PlayChannel(-1, sample->chunk, 0);
    if (channel < 0) return;
    Source& s = SourceOf(source);
    // The scale keeps a one-shot in proportion to its source: 0.25 on a source at 0.5 gives 0.5,
    // and a later SetVolume(1.0) plays it at 0.5. A source at zero gets 1, which avoids the
    // division.
    voices_[std::size_t(channel)] = {source, false, s.volume > 0 ? volume / s.volume : 1.0f};
    Mix().Volume(channel, ToMixVolume(volume));
}

void SdlAudio::SetVolume(engine::AudioSourceId source, float volume) {
    if (!open_) return;
    Source& s = SourceOf(source);
    s.volume = volume;
    for (int ch = 0; ch < kChannels; ++ch) {
        const Voice& v = voices_[std::size_t(ch)];
        if (v.source == source && Mix().Playing(ch))
            Mix().Volume(ch, ToMixVolume(v.main ? volume : volume * v.scale));
    }
}

void SdlAudio::SetLoop(engine::AudioSourceId source, bool loop) {
    if (!open_) return;
    Source& s = SourceOf(source);
    s.wantLoop = loop;
    // A pending request needs nothing more, as Flush starts it with wantLoop. Turning looping on
    // for a single pass is also left to Flush.
    if (s.pending || !s.sample || s.channel < 0) return;
    if (!loop && s.loop) {
        // Let the current pass finish, then stop.
        Uint64 elapsed = SDL_GetTicks64() - s.startedMs;
        Uint64 pass = std::max<Uint64>(1, Uint64(s.sample->seconds * 1000.0f));
        // With a pass of 2000 ms and 5300 ms elapsed, 1300 ms of the current pass are over and the
        // channel expires in 700. The minimum of 1 keeps the remainder from dividing by zero.
        Mix().ExpireChannel(s.channel, int(pass - elapsed % pass));
        s.loop = false;
    }
}

int SdlAudio::PlayingChannels() const {
    return open_ ? Mix().Playing(-1) : 0;
}

const engine::AudioClip* SdlAudio::PlayingClip(engine::AudioSourceId source) const {
    auto it = sources_.find(source);
    if (!open_ || it == sources_.end() || it->second.channel < 0 || !it->second.sample) return nullptr;
    const Voice& v = voices_[std::size_t(it->second.channel)];
    // Answers for the main sound only: a channel since taken by another source or by a one-shot
    // does not count, nor does a Play still waiting for Flush.
    if (v.source != source || !v.main || !Mix().Playing(it->second.channel)) return nullptr;
    return it->second.sample->clip.get();
}

}  // namespace sdl
