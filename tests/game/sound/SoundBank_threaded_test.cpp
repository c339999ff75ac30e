// The game's clips are made on worker threads: the samples may not depend on how many.
#include <gtest/gtest.h>

#include "game/sound/SoundBank.h"

namespace {

TEST(SoundBankThreads, OneThreadAndManyMakeTheSameSamples) {
    const SoundBank one = BuildSoundBank(kSoundRate, 1);
    const SoundBank many = BuildSoundBank(kSoundRate, 6);
    const auto a = one.AllClips(), b = many.AllClips();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_TRUE(*a[i] && *b[i]);
        EXPECT_EQ((*a[i])->name, (*b[i])->name);
        EXPECT_FALSE((*a[i])->samples.empty()) << (*a[i])->name;
        EXPECT_EQ((*a[i])->samples, (*b[i])->samples) << (*a[i])->name;
    }
}

}  // namespace
