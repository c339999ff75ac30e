// The background build of clips: worker threads, the cache under its keys, stopping half-way.
#include "engine/audio/ClipBuild.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::ClipBuild;
using engine::ClipRecipe;
using engine::Signal;
using engine::Synth;
using engine::Tone;

constexpr int kRate = 22050;

// Small clips of different lengths and makings; `pitch` changes one parameter of the third.
std::vector<ClipRecipe> Recipes(float pitch = 660.0f) {
    // Gates grow from 0.05 s to 0.2 s, so the clips differ in length and workers need not finish
    // in recipe order. The sixth recipe wraps round to the first wave, since 5 % 5 is 0.
    std::vector<ClipRecipe> r;
    for (int i = 0; i < 6; ++i)
        r.push_back({"tone" + std::to_string(i), [i](const Synth& s) {
                         Tone t;
                         t.wave = engine::Wave(i % 5);
                         t.freq = 200.0f + 150.0f * float(i);
                         t.gate = 0.05f + 0.03f * float(i);
                         t.seed = std::uint32_t(i + 1);
                         Signal out = s.Render(t);
                         s.Normalize(out, 0.8f);
                         return out;
                     }});
    // Replaces the making of the third recipe but keeps its name, "tone2". The pitch therefore
    // reaches this clip alone, which lets tests change one clip out of six. The tone is mixed into
    // itself 0.1 s later at half strength, so mixing is covered as well.
    r[2].make = [pitch](const Synth& s) {
        Tone t;
        t.freq = pitch;
        t.gate = 0.2f;
        Signal out = s.Render(t);
        s.Mix(out, s.Render(t), 0.1f, 0.5f);
        return out;
    };
    return r;
}

// Runs one whole build and returns its clips in recipe order. The report is copied out after the
// clips have been fetched, and by then the build must also call itself done with full progress.
std::vector<engine::ClipRef> Build(const std::vector<ClipRecipe>& recipes, int threads,
                                   const std::filesystem::path& cache = {},
                                   ClipBuild::Report* report = nullptr) {
    ClipBuild::Options o;
    o.sampleRate = kRate;
    o.threads = threads;
    o.cacheFile = cache;
    ClipBuild build(recipes, o);
    std::vector<engine::ClipRef> clips = build.Clips();
    if (report) *report = build.Result();
    EXPECT_TRUE(build.Done());
    EXPECT_EQ(build.Progress(), 1.0f);
    return clips;
}

// The null check comes first because the lines after it look inside both clips. A failed assertion
// leaves this helper only, not the test that called it.
void ExpectSame(const std::vector<engine::ClipRef>& a, const std::vector<engine::ClipRef>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_TRUE(a[i] && b[i]);
        EXPECT_EQ(a[i]->name, b[i]->name);
        EXPECT_EQ(a[i]->samples, b[i]->samples) << a[i]->name;
    }
}

struct CacheFolder : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder. It is
    // emptied before each test as well as after, since a run that broke off may have left files
    // under the same id.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("clip_build-" + std::to_string(::getpid()));
    std::filesystem::path file = folder / "sounds.cache";
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST(ClipBuild, TheSamplesAreTheSameWhateverTheThreads) {
    const std::vector<ClipRecipe> recipes = Recipes();
    // One worker sets the reference. It is first compared with rendering by hand, so the later
    // comparisons cannot all agree on a wrong result.
    const std::vector<engine::ClipRef> one = Build(recipes, 1);
    // As rendered by hand, in the recipes' order.
    const Synth synth(kRate);
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        EXPECT_EQ(one[i]->samples, synth.MakeClip(recipes[i].name, recipes[i].make(synth))->samples);
        EXPECT_FALSE(one[i]->samples.empty());
    }
    // Eight threads are more than the six clips, which covers workers that find nothing to do.
    for (int threads : {2, 4, 8}) ExpectSame(Build(recipes, threads), one);
}

TEST(ClipBuild, AKeyFollowsEveryParameterOfItsRecipeAndNothingElse) {
    // Each call below builds its recipes anew, so equal keys cannot come from comparing one and
    // the same recipe object with itself.
    const auto key = [](const std::vector<ClipRecipe>& r, std::size_t i, int rate = kRate) {
        return ClipBuild::KeyOf(r[i], rate);
    };
    EXPECT_EQ(key(Recipes(), 2), key(Recipes(), 2));
    EXPECT_NE(key(Recipes(), 2), key(Recipes(661.0f), 2)) << "a changed pitch";
    EXPECT_EQ(key(Recipes(), 1), key(Recipes(661.0f), 1)) << "the other clips are not touched";
    EXPECT_NE(key(Recipes(), 2), key(Recipes(), 2, 44100)) << "another sample rate";
    std::vector<ClipRecipe> renamed = Recipes();
    // Only the name differs here; the function that makes the samples is the same, and the key
    // must still change.
    renamed[2].name = "other";
    EXPECT_NE(key(Recipes(), 2), key(renamed, 2));
    // A mix at another time is another clip, though its tones are the same.
    std::vector<ClipRecipe> later = Recipes();
    // The same tone and gate as the third recipe at its default pitch, with the copy mixed in at
    // 0.11 s instead of 0.1 s.
    later[2].make = [](const Synth& s) {
        Tone t;
        t.freq = 660.0f;
        t.gate = 0.2f;
        Signal out = s.Render(t);
        s.Mix(out, s.Render(t), 0.11f, 0.5f);
        return out;
    };
    EXPECT_NE(key(Recipes(), 2), key(later, 2));
}

TEST_F(CacheFolder, ASecondStartReadsTheClipsBackAndRendersOnlyWhatChanged) {
    ClipBuild::Report first, second, third;
    // The three builds share one cache file and must run in this order: the first fills it, the
    // second finds all 6 clips, and the third finds 5 and renders the one whose pitch changed.
    const auto made = Build(Recipes(), 4, file, &first);
    EXPECT_EQ(first.rendered, 6);
    EXPECT_EQ(first.fromCache, 0);
    EXPECT_TRUE(first.cacheWritten);
    ASSERT_TRUE(std::filesystem::exists(file));

    ExpectSame(Build(Recipes(), 4, file, &second), made);
    EXPECT_EQ(second.fromCache, 6);
    EXPECT_EQ(second.rendered, 0);
    EXPECT_FALSE(second.cacheWritten) << "nothing new to keep";

    const auto changed = Build(Recipes(700.0f), 4, file, &third);
    EXPECT_EQ(third.fromCache, 5);
    EXPECT_EQ(third.rendered, 1);
    EXPECT_TRUE(third.cacheWritten);
    EXPECT_NE(changed[2]->samples, made[2]->samples);
    const Synth synth(kRate);
    // Compared with a rendering by hand, so the old clip kept under the same name cannot pass for
    // the new one.
    EXPECT_EQ(changed[2]->samples, synth.MakeClip("tone2", Recipes(700.0f)[2].make(synth))->samples);
}

TEST_F(CacheFolder, ADamagedCacheIsRenderedAgainAndReplaced) {
    const auto made = Build(Recipes(), 4, file);
    const auto size = std::filesystem::file_size(file);
    // Cuts the file to nothing, to half, and to one byte short. Each round ends with the file
    // written whole again, so the next cut starts from a full cache.
    for (const std::uintmax_t keep : {std::uintmax_t(0), size / 2, size - 1}) {
        std::filesystem::resize_file(file, keep);
        ClipBuild::Report r;
        ExpectSame(Build(Recipes(), 4, file, &r), made);
        EXPECT_EQ(r.fromCache, 0) << keep;
        EXPECT_EQ(r.rendered, 6) << keep;
        EXPECT_TRUE(r.cacheWritten) << keep;
        EXPECT_EQ(std::filesystem::file_size(file), size) << "written whole again";
    }
    // A sample changed in place: the checksum no longer matches.
    {
        // Opened for reading and writing, because opening for output alone would empty the file.
        // The block closes the stream, so the changed byte is on disk before the build reads it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // The checksum takes the last 8 bytes, so 20 bytes from the end falls 12 bytes before it,
        // among the samples of the last clip.
        f.seekp(std::streamoff(size - 20));
        f.put('\x55');
    }
    ClipBuild::Report r;
    ExpectSame(Build(Recipes(), 4, file, &r), made);
    EXPECT_EQ(r.fromCache, 0);
}

TEST_F(CacheFolder, AnUnwritableFolderStillGivesTheClips) {
    std::filesystem::create_directories(folder);
    // A plain file where a folder is needed makes the path unusable whatever rights the tests run
    // with; read-only permissions would not stop an administrator.
    std::ofstream(folder / "blocker") << "a file where the cache folder would be";
    ClipBuild::Report r;
    const auto clips = Build(Recipes(), 2, folder / "blocker" / "sounds.cache", &r);
    EXPECT_EQ(r.rendered, 6);
    EXPECT_FALSE(r.cacheWritten);
    EXPECT_FALSE(r.cacheNote.empty());
    // The failed write shows in the report alone: the clips equal those of a build that was given
    // no cache path.
    ExpectSame(clips, Build(Recipes(), 1));
}

TEST_F(CacheFolder, ABuildDroppedHalfWayStopsAndKeepsNothing) {
    // Far more work than the moment between starting and dropping it: the destructor waits for the
    // clips being rendered, starts no other, and writes no cache of a half-made set.
    std::vector<ClipRecipe> slow;
    for (int i = 0; i < 64; ++i)
        slow.push_back({"long" + std::to_string(i), [](const Synth& s) {
                            Tone t;
                            t.gate = 10.0f;
                            return s.Render(t);
                        }});
    ClipBuild::Options o;
    o.threads = 2;
    o.cacheFile = file;
    {
        // The inner block ends the build's life right after the progress check, so its destructor
        // has run before the file is looked for.
        ClipBuild build(slow, o);
        EXPECT_LT(build.Progress(), 1.0f);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
