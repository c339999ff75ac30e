/*
 * Logs each backend call as a time-stamped event and, for all but one-shots, updates the channel
 * of that source. Nothing runs between calls: whether a clip still plays is worked out on request
 * from its start time, length and loop flag. Without a clock time stands at 0, so a clip of
 * ordinary length never runs out.
 */
#include "platform/headless/RecordingAudio.h"

#include <cmath>

#include "engine/time/Clock.h"

namespace headless {

double RecordingAudio::Now() const {
    return clock_ ? clock_->RealTime() : 0.0;
}

namespace {
// A microsecond of slack, as the sources allow, so both agree on when a clip ran out.
bool Ended(const engine::ClipRef& clip, double elapsed) {
    return elapsed + 1e-6 >= double(clip->Duration());
}
}  // namespace

RecordingAudio::Channel& RecordingAudio::ChannelOf(engine::AudioSourceId source) {
    // Ids index the vector directly: source 5 with two channels present grows it to six, the new
    // ones silent at volume 1. Growing can move the channels, so a reference from an earlier call
    // may dangle.
    if (source >= channels_.size()) channels_.resize(std::size_t(source) + 1);
    return channels_[source];
}

AudioEvent& RecordingAudio::Record(AudioEvent::Kind kind, engine::AudioSourceId source) {
    // Callers fill in the other fields through this reference before recording again, as a later
    // event can move the vector's storage.
    AudioEvent& e = events_.emplace_back();
    e.kind = kind;
    e.source = source;
    e.time = Now();
    e.frame = clock_ ? clock_->FrameCount() : 0;
    return e;
}

void RecordingAudio::Play(engine::AudioSourceId source, const engine::ClipRef& clip, bool loop,
                          float volume) {
    AudioEvent& e = Record(AudioEvent::Kind::Play, source);
    e.clip = clip;
    e.loop = loop;
    e.volume = volume;
    Channel& c = ChannelOf(source);
    c.clip = clip;
    c.loop = loop;
    c.volume = volume;
    c.startedAt = Now();
}

void RecordingAudio::Stop(engine::AudioSourceId source) {
    Record(AudioEvent::Kind::Stop, source);
    ChannelOf(source).clip.reset();
}

void RecordingAudio::PlayOneShot(engine::AudioSourceId source, const engine::ClipRef& clip, float volume) {
    AudioEvent& e = Record(AudioEvent::Kind::OneShot, source);
    e.clip = clip;
    e.volume = volume;
}

void RecordingAudio::SetVolume(engine::AudioSourceId source, float volume) {
    Record(AudioEvent::Kind::Volume, source).volume = volume;
    ChannelOf(source).volume = volume;
}

void RecordingAudio::SetLoop(engine::AudioSourceId source, bool loop) {
    Record(AudioEvent::Kind::Loop, source).loop = loop;
    Channel& c = ChannelOf(source);
    if (c.clip && c.loop && !loop) {  // the pass under way finishes
        double length = double(c.clip->Duration());
        // A 3-second clip started at 10 and unlooped at 17.5 is 1.5 seconds into its pass, so its
        // start moves to 16 and it ends at 19.
        if (length > 0) c.startedAt = Now() - std::fmod(Now() - c.startedAt, length);
    } else if (c.clip && !c.loop && loop && Ended(c.clip, Now() - c.startedAt)) {
        c.clip.reset();  // it had already ended: looping does not bring it back
    }
    // Set last, because both branches above need the old flag.
    c.loop = loop;
}

int RecordingAudio::Count(AudioEvent::Kind kind, std::string_view clip) const {
    int n = 0;
    for (const AudioEvent& e : events_)
        if (e.kind == kind && (clip.empty() || e.ClipName() == clip)) ++n;
    return n;
}

const AudioEvent* RecordingAudio::Last(AudioEvent::Kind kind) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == kind) return &*it;
    return nullptr;
}

engine::ClipRef RecordingAudio::PlayingClip(engine::AudioSourceId source) const {
    if (source >= channels_.size()) return {};
    const Channel& c = channels_[source];
    if (!c.clip) return {};
    // A clip that ran out stays in its channel; only the answer is empty.
    if (!c.loop && Ended(c.clip, Now() - c.startedAt)) return {};
    return c.clip;
}

float RecordingAudio::VolumeOf(engine::AudioSourceId source) const {
    return source < channels_.size() ? channels_[source].volume : 1.0f;
}

}  // namespace headless
