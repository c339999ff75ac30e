/*
 * Builds a full sound bank once and measures its raw samples, so a change to the synthesis that
 * makes a clip silent, clipped, clicking or too like another fails without anybody listening. The
 * tests flatten the bank into entries tagged with how each clip is played, and that tag picks the
 * length limits and the edge checks. Small measuring functions for loudness, peak, pitch and hits
 * supply the numbers compared with fixed bounds. The last test builds further banks, to compare
 * samples between runs and durations between sample rates.
 */
#include "game/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::ClipRef;

enum class Kind { OneShot, ShortLoop, Music };

// Keeps a ClipRef of its own, because the determinism test passes temporary banks that are gone
// before their entries are compared.
struct Entry {
    ClipRef clip;
    Kind kind;
};

// Every clip of a bank with how it is played: the gun loops and the count-up repeat, the music loops.
std::vector<Entry> Entries(const SoundBank& b) {
    // Clips are classed by address, not by name, so renaming one cannot change the limits it is
    // held to.
    const std::set<const AudioClip*> loops{b.PlayerGun1.get(), b.PlayerGun2.get(), b.PlayerGun3.get(),
                                           b.FinishCountCoins.get()};
    std::set<const AudioClip*> music;
    for (const ClipRef& c : b.music) music.insert(c.get());
    std::vector<Entry> out;
    for (const ClipRef* c : b.AllClips())
        out.push_back({*c, music.count(c->get())   ? Kind::Music
                           : loops.count(c->get()) ? Kind::ShortLoop
                                                   : Kind::OneShot});
    return out;
}

// Sums in double because a few full-scale squares, about 1.07e9 apiece, would overflow a 32-bit
// int. Samples 3 and -4 give sqrt(25 / 2), about 3.54; an empty clip gives 0.
double Rms(const AudioClip& c) {
    double sum = 0.0;
    for (std::int16_t s : c.samples) sum += double(s) * double(s);
    return c.samples.empty() ? 0.0 : std::sqrt(sum / double(c.samples.size()));
}

// Works in int, so a sample of -32768 yields 32768, which 16 bits could not hold.
int Peak(const AudioClip& c) {
    int p = 0;
    for (std::int16_t s : c.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

// A cycle crosses zero twice, hence the half: 880 crossings in one second read as 440 Hz. Zero
// counts as positive, and the clip must not be empty, since the count is divided by its duration.
float ZeroCrossingHz(const AudioClip& c) {
    int crossings = 0;
    for (size_t i = 1; i < c.samples.size(); ++i)
        if ((c.samples[i - 1] >= 0) != (c.samples[i] >= 0)) ++crossings;
    return float(crossings) * 0.5f / c.Duration();
}

// Rising edges of the loudness in 5 ms frames, counted around the loop.
int Onsets(const AudioClip& c) {
    // At 22050 Hz this is 110 samples. A partial frame at the end is dropped, and the clip must
    // fill at least one frame for the maximum below to exist.
    const size_t frame = size_t(c.sampleRate / 200);
    std::vector<double> level;
    for (size_t i = 0; i + frame <= c.samples.size(); i += frame) {
        double sum = 0.0;
        for (size_t k = i; k < i + frame; ++k) sum += double(c.samples[k]) * double(c.samples[k]);
        level.push_back(std::sqrt(sum / double(frame)));
    }
    const double top = *std::max_element(level.begin(), level.end());
    int onsets = 0;
    // Starting from the last frame's state keeps a hit that rings across the loop point from being
    // counted again at the start.
    bool loud = level.back() > 0.5 * top;
    for (double l : level) {
        // Two thresholds stop a wavering hit from counting twice: it counts above half the top and
        // rearms only below a quarter. Levels 60, 40, 70, 20, 100 give one onset, the 100, as the
        // loop starts out loud.
        if (!loud && l > 0.5 * top) ++onsets;
        if (l > 0.5 * top) loud = true;
        if (l < 0.25 * top) loud = false;
    }
    return onsets;
}

// One bank serves the whole suite and is handed out const, so no test can alter what the next one
// measures.
class SoundBankTest : public testing::Test {
protected:
    static void SetUpTestSuite() { bank_ = new SoundBank(BuildSoundBank()); }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    static const SoundBank& Bank() { return *bank_; }

private:
    static SoundBank* bank_;
};

SoundBank* SoundBankTest::bank_ = nullptr;

TEST_F(SoundBankTest, ArraysHoldWhatThePlayersDrawFrom) {
    const SoundBank& b = Bank();
    EXPECT_EQ(b.ChickenDie.size(), 3u);
    EXPECT_EQ(b.PlayerDie.size(), 3u);
    EXPECT_EQ(b.coinPickup.size(), 2u);
    EXPECT_EQ(b.BossDie.size(), 4u);
    EXPECT_EQ(b.RandomCoins.size(), 5u);
    // Fatal on a mismatch, because the loop below indexes six tracks.
    ASSERT_EQ(b.music.size(), 6u);
    const char* tracks[] = {"music0_home",   "music1_map",    "music2_battle",
                            "music3_battle", "music4_battle", "music5_boss"};
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(b.music[i]);
        EXPECT_EQ(b.music[i]->name, tracks[i]);
    }
    std::set<std::string> names;
    for (const Entry& e : Entries(b)) {
        ASSERT_TRUE(e.clip);
        EXPECT_FALSE(e.clip->name.empty());
        EXPECT_TRUE(names.insert(e.clip->name).second) << "duplicate name " << e.clip->name;
        EXPECT_EQ(e.clip->sampleRate, 22050) << e.clip->name;
    }
    // The 18 clips held singly plus the six arrays, 41 in all; adding a clip to the bank means
    // updating this sum.
    EXPECT_EQ(names.size(), 18u + 3 + 3 + 2 + 4 + 5 + 6);
}

TEST_F(SoundBankTest, EveryClipIsAudibleUnclippedAndSensiblyLong) {
    for (const Entry& e : Entries(Bank())) {
        const AudioClip& c = *e.clip;
        ASSERT_FALSE(c.samples.empty()) << c.name;
        const int peak = Peak(c);
        EXPECT_GE(peak, int(0.25 * 32767)) << c.name;
        EXPECT_LE(peak, int(0.95 * 32767)) << c.name << " runs into the ceiling";
        EXPECT_GE(Rms(c), 0.03 * 32767) << c.name;
        const float seconds = c.Duration();
        switch (e.kind) {
            case Kind::OneShot:
                EXPECT_GE(seconds, 0.03f) << c.name;
                EXPECT_LE(seconds, 3.5f) << c.name;
                break;
            case Kind::ShortLoop:
                EXPECT_GE(seconds, 0.2f) << c.name;
                EXPECT_LE(seconds, 1.5f) << c.name;
                break;
            case Kind::Music:
                EXPECT_GE(seconds, 16.0f) << c.name;
                EXPECT_LE(seconds, 32.0f) << c.name;
                break;
        }
    }
}

TEST_F(SoundBankTest, LoopsJoinWithoutAClickAndOneShotsStartAndEndQuietly) {
    for (const Entry& e : Entries(Bank())) {
        const auto& s = e.clip->samples;
        if (e.kind == Kind::OneShot) {
            EXPECT_LT(std::abs(int(s.front())), 600) << e.clip->name;
            EXPECT_LT(std::abs(int(s.back())), 600) << e.clip->name;
            continue;
        }
        // The wrap from the last sample to the first must look like any other step of the neighbourhood.
        int local = 0;
        // Takes the largest of 31 steps at either end, so a loop needs at least 32 samples.
        for (size_t i = 1; i < 32; ++i) {
            local = std::max(local, std::abs(int(s[i]) - int(s[i - 1])));
            local = std::max(local, std::abs(int(s[s.size() - i]) - int(s[s.size() - i - 1])));
        }
        const int jump = std::abs(int(s.front()) - int(s.back()));
        // A local step of 400 allows a jump of 664; the constant 64 leaves room where the ends are
        // nearly silent.
        EXPECT_LE(jump, local * 3 / 2 + 64) << e.clip->name << " local step " << local;
    }
}

TEST_F(SoundBankTest, ClipsAreDistinct) {
    const std::vector<Entry> all = Entries(Bank());
    std::set<std::uint64_t> hashes;
    for (const Entry& e : all) {
        std::uint64_t h = 1469598103934665603ull;
        // The cast to unsigned stops a negative sample from sign-extending into the upper bits of
        // the hash.
        for (std::int16_t s : e.clip->samples) h = (h ^ std::uint16_t(s)) * 1099511628211ull;
        EXPECT_TRUE(hashes.insert(h).second) << e.clip->name << " repeats another clip";
    }
    // Not merely different bits: no two clips are near-copies of each other over their first second.
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            const auto& a = all[i].clip->samples;
            const auto& b = all[j].clip->samples;
            const size_t n = std::min({a.size(), b.size(), size_t(22050)});
            double ab = 0.0, aa = 0.0, bb = 0.0;
            for (size_t k = 0; k < n; ++k) {
                ab += double(a[k]) * b[k];
                aa += double(a[k]) * a[k];
                bb += double(b[k]) * b[k];
            }
            // Normalised correlation ignores loudness, and fabs also catches an inverted copy:
            // {100, 200} against {-200, -400} scores about 1. Adding 1.0 avoids dividing by zero
            // on silence. Clips are compared from their first samples only, so a delayed copy may
            // pass.
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb + 1.0), 0.9)
                << all[i].clip->name << " vs " << all[j].clip->name;
        }
    }
}

TEST_F(SoundBankTest, ClipsHaveTheirCharacter) {
    const SoundBank& b = Bank();
    // The refusal is a low buzz; pickups and coin clinks are bright.
    EXPECT_LT(ZeroCrossingHz(*b.DisActiveBtn), 300.0f);
    for (const ClipRef& c : b.coinPickup) EXPECT_GT(ZeroCrossingHz(*c), 800.0f) << c->name;
    for (const ClipRef& c : b.RandomCoins) EXPECT_GT(ZeroCrossingHz(*c), 1000.0f) << c->name;
    // Gun loops and the count-up are trains of separate hits, not one long sound.
    EXPECT_GE(Onsets(*b.PlayerGun1), 6);
    EXPECT_GE(Onsets(*b.PlayerGun2), 5);
    EXPECT_GE(Onsets(*b.FinishCountCoins), 8);
    // Deaths are long, full explosions; the interface sounds are short.
    for (const auto* list : {&b.PlayerDie, &b.BossDie})
        for (const ClipRef& c : *list) {
            EXPECT_GE(c->Duration(), 0.8f) << c->name;
            EXPECT_GE(Rms(*c), 0.15 * 32767) << c->name;
        }
    for (const ClipRef& c : {b.ButtonClick, b.Camera, b.DisActiveBtn})
        EXPECT_LE(c->Duration(), 0.4f) << c->name;
    // The boss fight is the most intense of the tracks.
    for (size_t i = 0; i < 5; ++i) EXPECT_GT(Rms(*b.music[5]), Rms(*b.music[i])) << b.music[i]->name;
}

TEST_F(SoundBankTest, BuildIsDeterministicAndKeepsTimeInSeconds) {
    const std::vector<Entry> first = Entries(Bank());
    const std::vector<Entry> again = Entries(BuildSoundBank());
    const std::vector<Entry> low = Entries(BuildSoundBank(11025));
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), low.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].clip->samples, again[i].clip->samples) << first[i].clip->name;
        EXPECT_EQ(low[i].clip->sampleRate, 11025);
        // The tolerance grows with length: 0.05 s for a 2 s clip, 0.41 s for a 20 s track.
        EXPECT_NEAR(low[i].clip->Duration(), first[i].clip->Duration(),
                    0.01f + 0.02f * first[i].clip->Duration())
            << first[i].clip->name;
    }
}

}  // namespace
