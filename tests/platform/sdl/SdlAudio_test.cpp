/*
 * Drives the SDL mixer by source number and checks both its bookkeeping and the samples it writes.
 * Play is held back until Flush, the end-of-frame call, while one-shots, Stop and volume changes
 * need no Flush. Generated tones stand in for sound files, and real delays let the mixer's thread
 * get through them.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// The length follows from the rate: 0.1 s gives 2205 samples. Level 0.8 peaks at 25600, and even
// level 1 stays at 32000, within the 16-bit range.
engine::ClipRef Tone(const char* name, float seconds, float hz, float level = 0.8f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    clip->samples.resize(std::size_t(seconds * 22050));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = std::int16_t(level * 32000 * std::sin(6.2831853 * hz * double(i) / 22050.0));
    return clip;
}

// The mixer on SDL's disk driver: real mixing, written to a file instead of a sound card.
struct Mixer : ::testing::Test {
    std::filesystem::path file;
    std::unique_ptr<sdl::SdlAudio> audio;
    void SetUp() override {
        file = std::filesystem::temp_directory_path() /
               ("vexmoor-audio-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        // SDL picks its driver when audio is initialised, so both variables must be set before
        // Open.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        audio = std::make_unique<sdl::SdlAudio>();
        std::string error;
        ASSERT_TRUE(audio->Open(error)) << error;
    }
    void TearDown() override {
        // The device is closed before its output file is removed.
        audio.reset();
        std::filesystem::remove(file);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Peak level of the samples written from byte `from` on (after the device is closed).
    double PeakAfter(std::uintmax_t from) {
        // Closing the device ends the writing, but leaves audio null: a test that wants to play
        // more must call SetUp again.
        audio.reset();
        std::ifstream in(file, std::ios::binary);
        in.seekg(std::streamoff(from));
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        int peak = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Samples are little-endian pairs: bytes 0x00 0x40 give 0x4000, or 16384, which is a
            // level of 0.5.
            auto s = std::int16_t(std::uint16_t(std::uint8_t(bytes[i])) |
                                  (std::uint16_t(std::uint8_t(bytes[i + 1])) << 8));
            peak = std::max(peak, std::abs(int(s)));
        }
        return peak / 32768.0;
    }
};

TEST_F(Mixer, APlayStartsAtTheFrameFlushAndStopSilencesTheClipAndItsOneShots) {
    auto music = Tone("music", 2.0f, 220), blip = Tone("blip", 1.0f, 880);
    audio->Play(1, music, true, 1.0f);
    EXPECT_EQ(audio->PlayingChannels(), 0) << "starts wait for the end of the frame";
    audio->Flush();
    EXPECT_EQ(audio->PlayingClip(1), music.get());
    audio->PlayOneShot(1, blip, 0.5f);
    audio->PlayOneShot(2, blip, 0.5f);
    // The looping music and one one-shot on each source make three; stopping source 1 takes away
    // two of them.
    EXPECT_EQ(audio->PlayingChannels(), 3);
    audio->Stop(1);
    EXPECT_EQ(audio->PlayingClip(1), nullptr);
    EXPECT_EQ(audio->PlayingChannels(), 1) << "another source's one-shot plays on";
    audio->Play(1, music, false, 1.0f);
    audio->Stop(1);  // stopped in the same frame: never starts
    audio->Flush();
    EXPECT_EQ(audio->PlayingClip(1), nullptr);
}

TEST_F(Mixer, ClipPlayThenLoopingOnInOneFrameLoopsAndLoopingOffEndsAfterThePass) {
    auto gun = Tone("gun", 0.1f, 440), once = Tone("once", 0.1f, 330);
    audio->Play(1, gun, false, 1.0f);
    // Looping is switched on while the start is still pending, and must apply to it all the same.
    audio->SetLoop(1, true);
    audio->Play(2, once, false, 1.0f);
    audio->Flush();
    SDL_Delay(400);
    audio->Flush();
    EXPECT_EQ(audio->PlayingClip(1), gun.get()) << "still looping after four passes";
    EXPECT_EQ(audio->PlayingClip(2), nullptr) << "a single pass is over";
    audio->SetLoop(1, false);
    // The clip lasts 100 ms, so 250 ms is ample for the current pass to finish.
    SDL_Delay(250);
    audio->Flush();
    EXPECT_EQ(audio->PlayingClip(1), nullptr) << "looping off: the pass under way was the last";
}

TEST_F(Mixer, TheMixedOutputCarriesTheSoundAndFollowsTheVolume) {
    auto tone = Tone("tone", 3.0f, 440, 0.9f);
    audio->Play(1, tone, true, 1.0f);
    audio->Flush();
    SDL_Delay(300);
    audio->SetVolume(1, 0.0f);
    SDL_Delay(150);  // let the buffers written before the mute drain
    // Only bytes past this size are measured, so the loud start doesn't count.
    std::uintmax_t muted = std::filesystem::file_size(file);
    SDL_Delay(300);
    EXPECT_LT(PeakAfter(muted), 0.01) << "silent once muted";

    // A fresh device: the loud part is in the file.
    SetUp();
    audio->Play(1, tone, true, 1.0f);
    audio->Flush();
    SDL_Delay(300);
    // The tone peaks near 0.88 (0.9 * 32000 / 32768), well above the limit.
    EXPECT_GT(PeakAfter(0), 0.5);
}

TEST(MixerWithoutDevice, OpeningFailsWithAReasonAndEveryCallIsHarmless) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sdl::SdlAudio audio;
    std::string error;
    EXPECT_FALSE(audio.Open(error));
    EXPECT_FALSE(error.empty());
    auto clip = Tone("x", 0.1f, 440);
    audio.Play(1, clip, true, 1);
    audio.PlayOneShot(1, clip, 1);
    audio.SetVolume(1, 0.5f);
    audio.SetLoop(1, false);
    audio.Flush();
    audio.Stop(1);
    EXPECT_EQ(audio.PlayingChannels(), 0);
    EXPECT_EQ(audio.PlayingClip(1), nullptr);
    // The checks above are EXPECTs, so the driver setting is restored even when one fails.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
