/*
 * Checks the byte format and the file handling of the clip cache. A list of clips with their keys
 * is encoded into one string, decoded again and compared field by field, then damaged in various
 * ways that decoding has to refuse. The last test sends the same list through a real file. The
 * clips are shared by all tests and are never changed.
 */
#include "engine/audio/ClipCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>


namespace {

using engine::ClipCache;
using engine::KeptClip;

KeptClip Clip(std::uint64_t key, std::string name, std::vector<std::int16_t> samples, int rate = 22050) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = std::move(name);
    c->sampleRate = rate;
    c->samples = std::move(samples);
    return {key, c};
}

// Chosen for the edges of the format: the lowest and highest sample values, a clip with no
// samples, a key with all bits set, and two different sample rates.
const std::vector<KeptClip> kClips = {Clip(0x1234567890abcdefull, "ButtonClick", {0, 1, -1, 32767, -32768}),
                                      Clip(7, "silence", {}), Clip(~0ull, "music0_home", {5, -5}, 44100)};

// The checksum recomputed over a changed body, so only the layout checks can catch the change.
std::string Resealed(std::string bytes) {
    // Drops the old 8-byte checksum and appends the new one lowest byte first, the order in which
    // the cache stores it. With any other order each resealed case would fail on its checksum and
    // not on its layout.
    bytes.resize(bytes.size() - 8);
    const std::uint64_t sum = ClipCache::Checksum(bytes);
    for (int i = 0; i < 8; ++i) bytes.push_back(char((sum >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(ClipCache, KeepsEveryClipWithItsKeyBitForBit) {
    std::vector<KeptClip> back;
    std::string why;
    ASSERT_TRUE(ClipCache::Decode(ClipCache::Encode(kClips), back, why)) << why;
    ASSERT_EQ(back.size(), kClips.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].key, kClips[i].key);
        EXPECT_EQ(back[i].clip->name, kClips[i].clip->name);
        EXPECT_EQ(back[i].clip->sampleRate, kClips[i].clip->sampleRate);
        EXPECT_EQ(back[i].clip->samples, kClips[i].clip->samples);
    }
}

TEST(ClipCache, ADamagedFileGivesNoClipAtAll) {
    const std::string good = ClipCache::Encode(kClips);
    std::string flipped = good;
    // The first name starts at byte 32, so byte 40 lies inside "ButtonClick". The layout stays
    // valid, and only the checksum can tell.
    flipped[40] ^= 0x10;
    // A sample count far beyond the file, under a valid checksum: the count of the first clip's
    // samples sits after its key, rate, name length and the 11 bytes of its name.
    std::string hugeCount = good;
    // The sum reaches the count at byte 43, and 7 more its highest byte, which turns it into a
    // huge number.
    hugeCount[8 + 8 + 8 + 4 + 4 + 11 + 7] = char(0x7f);
    std::string hugeClips = good;
    // The clip count follows the 8 bytes of the magic, so its highest byte is byte 15.
    hugeClips[8 + 7] = char(0x7f);
    // In the last case the 8 bytes after "junk" are filler for the resealing to cut off, which
    // leaves the junk itself in the body.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"one byte flipped", flipped},
        {"wrong magic", Resealed("XXCLIPS1" + good.substr(8))},
        {"sample count beyond the file", Resealed(hugeCount)},
        {"clip count beyond the file", Resealed(hugeClips)},
        {"bytes after the last clip", Resealed(good.substr(0, good.size() - 8) + "junk" + good.substr(0, 8))},
    };
    for (const auto& c : cases) {
        // Starts with a clip in it, to show that a failed decode empties the list and does not
        // leave old entries behind.
        std::vector<KeptClip> back = {Clip(1, "left over", {1})};
        std::string why;
        EXPECT_FALSE(ClipCache::Decode(c.bytes, back, why)) << c.what;
        EXPECT_TRUE(back.empty()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(ClipCache, SavesAtomicallyAndReadsBack) {
    const auto folder = std::filesystem::temp_directory_path() / ("clip_cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Neither the folder nor "sub" exists yet, so saving has to create both.
    const ClipCache cache(folder / "sub" / "sounds.cache");
    std::string why;
    EXPECT_TRUE(cache.Load(why).empty());
    EXPECT_FALSE(why.empty()) << "a missing cache says so";
    ASSERT_TRUE(cache.Save(kClips, why)) << why;
    // Clears the message of the failed load above, so that a text printed below belongs to this
    // load.
    why.clear();
    const std::vector<KeptClip> back = cache.Load(why);
    EXPECT_EQ(back.size(), kClips.size()) << why;
    // No temporary or lock left looking like a cache of its own.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "sub"))
        files += e.path().filename().string().find(".tmp") == std::string::npos;
    EXPECT_LE(files, 2);  // the cache and its lock
    std::filesystem::remove_all(folder);
}

}  // namespace
