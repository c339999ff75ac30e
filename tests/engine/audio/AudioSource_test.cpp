/*
 * Drives an audio source and compares what it reports about itself with what its backend was told.
 * The fixture joins a world, a recording backend and one source on an object; a test sets fields
 * or calls methods, runs frames to let time pass, then reads the events in the recorder and the
 * clip it takes to be sounding. Source and recorder both follow the world's clock, so the two must
 * agree on when a clip runs out. The last three tests build worlds of their own, to go without a
 * backend, to compare ids between worlds and to look at event times.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "platform/headless/RecordingAudio.h"

namespace {

using engine::AudioSource;
using engine::ClipRef;
using headless::AudioEvent;
using Kind = headless::AudioEvent::Kind;

// At 1000 samples a second the length in seconds is the sample count over 1000, so 0.2 s becomes
// 200 silent samples. Only the length matters to these tests.
ClipRef MakeClip(std::string name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 1000;
    clip->samples.assign(std::size_t(seconds * 1000), 0);
    return clip;
}

class Audio : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the recorder already exists when its
    // address is handed to the world.
    Audio() {
        world.SetAudioBackend(&recorder);
        source = &world.CreateObject("Speaker").AddComponent<AudioSource>();
    }
    // Frames of 0.1 real seconds.
    void Run(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest whole frame: Run(2.3) makes 23
        // frames even if the product falls a hair below 23.
        for (int i = 0, n = int(seconds * 10 + 0.5); i < n; ++i) world.Frame(0.1);
    }

    engine::World world;
    // Must stay declared after the world, because members are built in order and this one takes
    // the address of the world's clock.
    headless::RecordingAudio recorder{&world.Time()};
    AudioSource* source = nullptr;
    ClipRef music = MakeClip("music", 1.0f);
    ClipRef blip = MakeClip("blip", 0.2f);
};

// Loop and volume are set before Play, so the play event itself has to carry them.
TEST_F(Audio, PlayAndStopReachTheBackendWithClipLoopAndVolume) {
    source->clip = music;
    source->loop = true;
    source->SetVolume(0.5f);
    source->Play();
    // Last gives a pointer that may be null; the ASSERT ends the test here rather than let the
    // lines below read through it.
    ASSERT_NE(recorder.Last(Kind::Play), nullptr);
    EXPECT_EQ(recorder.Last(Kind::Play)->ClipName(), "music");
    EXPECT_TRUE(recorder.Last(Kind::Play)->loop);
    EXPECT_EQ(recorder.Last(Kind::Play)->volume, 0.5f);
    EXPECT_EQ(recorder.Last(Kind::Play)->source, source->Id());
    EXPECT_EQ(recorder.PlayingClip(source->Id()), music);
    EXPECT_TRUE(source->IsPlaying());

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.Count(Kind::Stop), 1);
    EXPECT_EQ(recorder.PlayingClip(source->Id()), nullptr);
    // Stopping leaves the count of plays as it was.
    EXPECT_EQ(source->PlayCount(), 1);
}

TEST_F(Audio, ANonLoopingClipStopsAfterItsDurationInRealTime) {
    world.Time().SetTimeScale(0);  // paused game: sounds still run out
    source->clip = music;
    source->Play();
    Run(0.9);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(recorder.PlayingClip(source->Id()), music);
    // The tenth frame brings the total to the clip's 1.0 s, and source and recorder must both call
    // it ended on that frame.
    Run(0.1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.PlayingClip(source->Id()), nullptr);
}

// The two runs add up to 1.4 s, more than the 1.0 s clip. Only a second Play that starts the count
// again leaves it playing.
TEST_F(Audio, PlayRestartsTheClipFromItsBeginning) {
    source->clip = music;
    source->Play();
    Run(0.7);
    source->Play();
    Run(0.7);
    EXPECT_TRUE(source->IsPlaying());  // 0.7 s into the second start
    EXPECT_EQ(source->PlayCount(), 2);
}

TEST_F(Audio, LoopingTurnedOnAfterPlayKeepsTheClipGoing) {
    // "clip, play, looping on": the backend hears the loop after the start.
    source->clip = music;
    source->Play();
    source->SetLoop(true);
    // The play event keeps the value it was sent with; the later change arrives as a Loop event of
    // its own.
    EXPECT_FALSE(recorder.Last(Kind::Play)->loop);
    ASSERT_NE(recorder.Last(Kind::Loop), nullptr);
    EXPECT_TRUE(recorder.Last(Kind::Loop)->loop);
    // Three clip lengths, so the sound would have run out had the loop not taken hold.
    Run(3.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(recorder.PlayingClip(source->Id()), music);
}

TEST_F(Audio, LoopingTurnedOffLetsTheCurrentPassFinish) {
    source->clip = music;
    source->loop = true;
    source->Play();
    Run(2.3);
    source->SetLoop(false);  // 0.3 s into the third pass
    // 2.3 + 0.6 = 2.9 s, just inside the third pass, which ends at 3.0 s. The next 0.2 s goes past
    // that end, so the sound must stop there and not at the moment looping was turned off.
    Run(0.6);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(recorder.PlayingClip(source->Id()), music);
    Run(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.PlayingClip(source->Id()), nullptr);
}

TEST_F(Audio, LoopingAfterTheClipEndedDoesNotBringItBack) {
    source->clip = blip;
    source->Play();
    // 0.5 s is well past the 0.2 s clip, so it has ended before looping is asked for.
    Run(0.5);
    source->SetLoop(true);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.Count(Kind::Loop), 0);  // nothing plays, nothing to tell
}

TEST_F(Audio, ALoopFieldWrittenDirectlyReachesTheBackendAtTheNextFrame) {
    world.Frame(0.1);  // the source has started
    source->clip = music;
    source->Play();
    // A plain field write runs no code, so the backend can't hear of it yet; the source passes it
    // on during the next frame, and just once.
    source->loop = true;
    EXPECT_EQ(recorder.Count(Kind::Loop), 0);
    EXPECT_TRUE(source->IsPlaying());
    world.Frame(0.1);
    ASSERT_EQ(recorder.Count(Kind::Loop), 1);
    EXPECT_TRUE(recorder.Last(Kind::Loop)->loop);
    // Twice the clip's length: still playing means the loop written to the field really took
    // effect.
    Run(2.0);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(Audio, OneShotsOverlapWithoutTouchingTheClip) {
    source->clip = music;
    source->loop = true;
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(blip, 0.5f);
    // With no scale given; this is the last event, which puts the blip second from the end for the
    // volume check below.
    source->PlayOneShot(MakeClip("coin", 0.1f));

    EXPECT_EQ(source->clip, music);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayCount(), 1);
    EXPECT_EQ(source->OneShotCount(), 2);
    EXPECT_EQ(source->LastOneShotName(), "coin");
    EXPECT_EQ(recorder.Count(Kind::OneShot), 2);
    EXPECT_EQ(recorder.Count(Kind::OneShot, "blip"), 1);
    // 0.8 x 0.5 = 0.4. The one-shot's event carries the product, while the source's own volume is
    // left alone.
    EXPECT_FLOAT_EQ(recorder.Events()[recorder.Events().size() - 2].volume, 0.4f);  // source volume x scale
    EXPECT_EQ(recorder.PlayingClip(source->Id()), music);
    EXPECT_EQ(recorder.Count(Kind::Stop), 0);
}

TEST_F(Audio, AOneShotOnASilentSourceLeavesItSilent) {
    source->clip = music;
    source->PlayOneShot(blip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.Count(Kind::Play), 0);
    source->PlayOneShot(nullptr);  // a missing clip plays nothing
    // Still 1 from the blip: the null clip is not counted.
    EXPECT_EQ(source->OneShotCount(), 1);
}

TEST_F(Audio, VolumeChangesReachTheBackendAtOnceAndAreClamped) {
    source->clip = music;
    source->loop = true;
    source->Play();
    struct Case {
        // Values outside 0 to 1 are pulled to the nearer end: 1.5 gives 1 and -2 gives 0. Both the
        // source and the event must show the clamped value.
        float set, expect;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->Volume(), c.expect);
        ASSERT_NE(recorder.Last(Kind::Volume), nullptr);
        EXPECT_EQ(recorder.Last(Kind::Volume)->volume, c.expect);
        EXPECT_EQ(recorder.VolumeOf(source->Id()), c.expect);
    }
    // One event for each of the five SetVolume calls.
    EXPECT_EQ(recorder.Count(Kind::Volume), 5);
    EXPECT_TRUE(source->IsPlaying());  // muting is not stopping
}

TEST_F(Audio, PlayWithoutAClipFallsSilent) {
    source->clip = music;
    source->loop = true;
    source->Play();
    source->clip = nullptr;
    // Play with no clip ends the looping sound that was running, so a Stop is sent, and it does
    // not count as a play.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.Count(Kind::Stop), 1);
    EXPECT_EQ(source->PlayCount(), 1);
}

TEST_F(Audio, DeactivationStopsAndReactivationReplaysOnAwake) {
    source->clip = music;
    source->loop = true;
    source->playOnAwake = true;
    source->Play();
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.Count(Kind::Stop), 1);

    source->Play();  // inactive: nothing happens
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder.Count(Kind::Play), 1);

    // Nobody calls Play here: playOnAwake alone starts the clip again, which makes the second play
    // event.
    source->Object().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(recorder.Count(Kind::Play), 2);
}

// The clip ran out after 0.2 s, so there is no sound left to end and the backend must not get a
// Stop for it.
TEST_F(Audio, ASilentSourceGoingInactiveSendsNothing) {
    source->clip = blip;
    source->Play();
    Run(0.5);  // ended by itself
    source->Object().SetActive(false);
    EXPECT_EQ(recorder.Count(Kind::Stop), 0);
}

TEST_F(Audio, EachSourceHasItsOwnStableId) {
    auto& other = world.CreateObject("Other").AddComponent<AudioSource>();
    EXPECT_NE(source->Id(), other.Id());

    // Copies made by the pool or by Instantiate are sources of their own.
    auto& original = world.CreateTemplate("Gun");
    // The arguments are the clip and the loop flag; both copies must take them over from the
    // template, but not its id.
    original.AddComponent<AudioSource>(music, true);
    auto& a = world.Instantiate(original, {});
    auto& b = world.Instantiate(original, {});
    auto* sa = a.GetComponent<AudioSource>();
    auto* sb = b.GetComponent<AudioSource>();
    EXPECT_NE(sa->Id(), sb->Id());
    EXPECT_EQ(sa->clip, music);
    EXPECT_TRUE(sa->loop);
    sa->Play();
    EXPECT_EQ(recorder.Last(Kind::Play)->source, sa->Id());
    EXPECT_FALSE(sb->IsPlaying());
}

TEST_F(Audio, APooledSourceComesBackSilentWithTheTemplatesSettings) {
    auto& original = world.CreateTemplate("Chicken");
    original.AddComponent<AudioSource>(blip);
    auto& first = world.Spawn(original, {});
    auto* s = first.GetComponent<AudioSource>();
    auto id = s->Id();
    s->clip = music;
    s->SetVolume(0.2f);
    s->Play();
    world.Recycle(first);
    // Recycling an object whose source is still sounding has to silence it.
    EXPECT_EQ(recorder.Count(Kind::Stop), 1);

    auto& again = world.Spawn(original, {});
    // The pointer s was taken from the first object, so the checks below hold for the respawned
    // one only if it is the same object.
    ASSERT_EQ(&again, &first);  // the same memory, handed out again
    // The id survives the reuse, while clip, volume and play count go back to the template's: blip
    // instead of music, 1 instead of 0.2, and 0 plays.
    EXPECT_EQ(s->Id(), id);
    EXPECT_EQ(s->clip, blip);
    EXPECT_EQ(s->Volume(), 1.0f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->PlayCount(), 0);
}

// No backend is set on this world, so the state read back can come only from the source itself.
TEST(AudioWithoutBackend, SourcesKeepTheirStateSilently) {
    engine::World world;
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = MakeClip("music", 1.0f);
    source.Play();
    source.PlayOneShot(MakeClip("blip", 0.1f));
    source.SetVolume(0.3f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.LastOneShotName(), "blip");
    EXPECT_EQ(source.Volume(), 0.3f);
}

TEST(AudioIds, EveryWorldCountsFromOne) {
    engine::AudioSourceId first = 0;
    for (int run = 0; run < 2; ++run) {
        // A new world for each pass. The first pass stores its id and the second must get the same
        // one, which a counter shared by the whole process would not give.
        engine::World world;
        auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
        if (run == 0) first = source.Id();
        EXPECT_EQ(source.Id(), first);  // replays record the same ids
    }
}

TEST(RecordingAudioClock, EventsCarryRealTimeAndFrame) {
    engine::World world;
    headless::RecordingAudio recorder(&world.Time());
    world.SetAudioBackend(&recorder);
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    world.Time().SetTimeScale(0.5f);
    world.Frame(0.25);
    world.Frame(0.25);
    source.PlayOneShot(MakeClip("blip", 0.1f));
    ASSERT_EQ(recorder.Events().size(), 1u);
    // Two frames of 0.25 real seconds make 0.5; at half time scale the game clock would show 0.25.
    // Both values are exact in binary.
    EXPECT_DOUBLE_EQ(recorder.Events()[0].time, 0.5);
    EXPECT_EQ(recorder.Events()[0].frame, 2);
    EXPECT_EQ(recorder.Events()[0].ClipName(), "blip");
    recorder.ClearEvents();
    EXPECT_TRUE(recorder.Events().empty());
}

}  // namespace
